#pragma once
// The formula text parser JiexiGongshi: one line of formula text (GongshiWenjian) to the parts of a
// stored formula. A line, left to right:
//   header GongshiBiaotou   "[" + order letter ShunxuZimu + category word + "]"   [L生肖类]
//   expression              parameter words of CanshuCibiao, numbers, + - * / ( )
//   kill/keep tail          XiaqiHouzhui: "=下期" + 杀|生|留 + optional 一 + category word
//   statistics tail         LianzhunHouzhui: everything from "连准" on, as the export writes it
// A line is accepted only when its expression is one the formula engine can evaluate
// (verify::isValidFormula); anything else is refused, never stored. An expression longer than the
// longest one the engine compiles (verify::kMaxFormulaLength) is refused before its words are
// converted, and so is a whole line longer than kMaxFormulaLineLength, whatever part of it is long.
#include <QString>

#include <cstdint>

#include "app/edition.h"
#include "verify/formula_engine.h"

namespace formulas {

// The longest line of formula text read, by every reader (file, online update, typed box): the
// longest expression with room to spare for the rest of a line the program writes. The header
// takes at most 8 characters, the kill/keep tail 9 (=下期杀一 and a category word of 3), and the
// export adds to the Chinese text at most 11 ideographic spaces of fill and a statistics tail of
// some 30 characters and four numbers. A line beyond it is refused, however short its expression:
// nothing of it is stored.
constexpr int kMaxFormulaLineLength = verify::kMaxFormulaLength + 1000;

// Who reads the text; each reads the kill/keep tail by its own rule.
enum class ParseVariant {
    // A formula text file (Command10). 特码/平特/平码: 生 or 留 after 下期 keeps, any other
    // character kills, and a category word may follow 下期 directly. 平位: only 杀 kills, and the
    // character after 下期 is always taken for the kill/keep word.
    FileImport,
    // The formula typed into the main window (Command1), in every edition: only 杀 kills, the
    // character after 下期 is the kill/keep word, nothing is cut at 连准, and a text that does not
    // begin with "[" is an expression in column codes, taken as it stands.
    TypedFormula,
    // The formula file of the update server, in every edition: the tail as the typed formula reads
    // it; a line "</STYLE>" is dropped. Lines that are not accepted are dropped silently.
    OnlineUpdate,
};

enum class ParseStatus {
    Accepted,   // store it
    Rejected,   // not recognised: the file import writes rejectedText to 无法识别公式.txt
    Blank,      // nothing but blanks: no formula and nothing to report (the typed formula treats
                // it as an empty box)
};

// What the parse reads of the program's state; fromModule1() takes it from app::m1().
struct ParseSettings {
    app::Banben banben = app::BanbenTema;
    bool bolYear = false;       // YEAR
    bool bolDqkj = false;       // Dqkj
    bool bolKillMode = true;    // the kill/keep choice in force before this line
    int16_t intZhonglei = 0;    // the current category, for a line whose category word is unknown

    static ParseSettings fromModule1();
};

struct ParseResult {
    ParseStatus status = ParseStatus::Rejected;
    bool accepted() const { return status == ParseStatus::Accepted; }

    // gongshiCN: the line cut before 连准 and trimmed (file import, online update); for a typed
    // formula with a header, the text without its kill/keep tail. Empty for a typed expression
    // without a header, whose Chinese text the caller makes with the reverse word table.
    QString gongshiCN;
    QString gongshi;            // the expression: the converted text, trimmed
    QString convertedText;      // the expression part after CanshuCibiao, before trimming
    QString orderLetter;        // ShunxuZimu: the second character ("" when there is none)
    QString statisticsTail;     // LianzhunHouzhui, from 连准 on ("" when none); ignored
    bool hasHeader = true;      // false only for a typed text that does not begin with "["
    bool hasKillTail = false;   // a 下期 tail was read: bolKill is its flag, and the caller's
                                // kill/keep choice bolKillMode takes that value for later lines
    bool bolKill = true;        // the formula's kill/keep flag (bolKillMode as the line leaves it)
    QString categoryWord;       // as looked up
    int16_t category = 88;      // 0..15 from the word, or 88 (not in the edition's list)
    int16_t maType = 0;         // the category to store: category, or intZhonglei for 88
    bool setsZhonglei = false;  // typed formula with a known header category: intZhonglei := category
    QString rejectedText;       // the line for 无法识别公式.txt: the converted text (an over-long
                                // expression as it stands), or the Chinese text when the line has
                                // no expression to convert or is longer than kMaxFormulaLineLength
};

// Trims blanks (U+0020) and ideographic spaces (U+3000), which the export pads formula lines with,
// at both ends; nothing else.
QString trimFormulaText(const QString& text);

// The parse of one line as the variant reads it, with the given state; changes nothing.
// Lines are parsed one by one in file order: a line depends on the lines before it only through
// bolKillMode, which the caller sets from the result (or use JiexiGongshi below).
ParseResult parseFormulaLine(const QString& line, ParseVariant variant, const ParseSettings& settings);

// The parse with the program's state (app::m1()): reads the settings and the kill/keep choice,
// and leaves bolKillMode at the flag of a kill/keep tail and, for a typed formula with a known
// header category, intZhonglei at that category, as the main window's parse does.
ParseResult JiexiGongshi(const QString& line, ParseVariant variant);

// The file of rejected lines of a formula file import, in the program's folder.
QString rejectedFormulaFile();

}  // namespace formulas
