#pragma once
// The history text file: one draw per line, the issue and the seven numbers. The line rule
// JiexiLishiHang reads a line into the issue counter and the number array that it carries
// from line to line; lishiLine writes the form that every writer of the file uses; and the
// checked reader turns the lines of a file into draws that the history may store.
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace history {

// What one line gave, besides the values it set.
struct LishiLineInfo {
    bool hasIssue = false;   // the line began with an issue (else the counter went on by one)
    int numberCount = 0;     // pairs of digits found, the eighth and later ones included
    int strayDigits = 0;     // digits that went into no number: a lone digit (the last one of a
                             // run of odd length) or a digit right after the issue
};

// The line rule. Updates the issue counter lngQihao and the numbers intLuoHaoma(1..7) from one
// line: a leading issue (seven digits, or six digits and a blank) sets the counter, else the
// counter goes on by one; the digits after it are taken in pairs from the left, the first seven
// pairs being the numbers; elements that the line does not reach keep their values.
LishiLineInfo JiexiLishiHang(const QString& line, int32_t& lngQihao, std::array<int16_t, 8>& intLuoHaoma);
// The same on the program-wide app::m1().lngQihao and app::m1().intLuoHaoma.
LishiLineInfo JiexiLishiHang(const QString& line);

// The written form of a draw: the issue, a blank, then the seven numbers (1..7 of the array),
// each with two digits and followed by a blank. The line end is the file writer's.
QString lishiLine(int32_t issue, const std::array<int16_t, 8>& numbers);

// A draw read from a history text file.
struct HistoryDraw {
    int32_t issue = 0;
    std::array<int16_t, 8> numbers{};   // 1..7 used
    int line = 0;                       // line number in the file, from 1
};

// The draws of a history text file, checked.
struct HistoryDraws {
    bool ok = false;
    QString error;             // why the file was refused (a message for the user)
    QList<HistoryDraw> draws;  // in the order of the file, each issue once
    int repeated = 0;          // lines whose issue an earlier line of the file already gave
    int32_t firstRepeated = 0; // the issue of the first such line (0 when there is none)
    int passedOver = 0;        // lines passed over unread for an issue at or below passOverUpTo
    // The line rule's carried state after the last line, for the caller to keep on success.
    int32_t lngQihao = 0;
    std::array<int16_t, 8> intLuoHaoma{};
};

// Applies the line rule to every line, starting from the carried state given, and keeps a line
// as a draw only when it begins with a seven-digit issue and gives exactly seven numbers from 1
// to 49, none repeated, with no digit left over ("100" is no number 10). Every character that is
// no digit separates numbers: blanks, commas, a 期 or any other word. A blank line is passed over,
// and so is a line whose seven-digit issue is at or below passOverUpTo, whatever follows it (the
// import of newer draws stores nothing there). Any other line refuses the whole file, with a
// message that names the line. A later line repeating an issue of the file is passed over, and
// counted. A file without a single draw or passed-over line is refused too.
HistoryDraws checkHistoryLines(const QStringList& lines, int32_t lngQihao, const std::array<int16_t, 8>& intLuoHaoma,
                               int32_t passOverUpTo = 0);

}  // namespace history
