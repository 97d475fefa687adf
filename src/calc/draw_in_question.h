#pragma once
// The draw a calculation reads its formula values on, and the zodiac year of the issue it
// predicts: one rule for the eight calculations and the per-category breakdown.
//
//  - Next draw (cases 0..3): the newest stored draw; the zodiac year of the issue typed in Text1
//    (a text that is no whole number: the issue after the newest stored one).
//  - Past issue (cases 4..7): the draw before the stored issue typed in Text3; the zodiac year
//    of that issue.
#include <QString>

#include <cstdint>

namespace verify {
class History;
}

namespace calc {

enum class DrawStatus {
    Ok,        // row names the draw to read
    NoDraw,    // no draw to read (empty history, or Text3 is the first stored issue): the run goes
               // on and every formula has no value
    BadIssue,  // Text3 is no whole number or no stored issue: the caller names it and runs nothing
};

struct DrawInQuestion {
    DrawStatus status = DrawStatus::NoDraw;
    int row = -1;             // history row to read (Ok only)
    int32_t issue = 0;        // the predicted issue: Text3's for a past case, else the next issue
    int32_t zodiacYear = 0;   // zodiac year of the predicted issue
};

// Cases 4..7 verify a past issue.
inline bool isPastCase(int calcCase) { return calcCase >= 4 && calcCase <= 7; }

DrawInQuestion drawInQuestion(const verify::History& history, int calcCase, const QString& text1,
                              const QString& text3);

}  // namespace calc
