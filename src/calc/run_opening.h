#pragma once
// The opening of the eight calculations and the messages of their failures.
//
// Before a calculation changes anything (tallies, grid, tables, windows) it checks, in this
// order, that the history can be read, that it holds the draws the case needs, and for a past
// issue that the issue typed in Text3 is stored with a draw before it. The first check that fails
// is told in one message box and the run stops. Every failure has one text, the same whichever
// calculation meets it.
#include <QString>

#include <cstdint>
#include <optional>

#include "calc/draw_in_question.h"

namespace platform {
class Database;
}
namespace verify {
class History;
}

namespace calc {

// Title of the calculations' message boxes: the calculate button's caption.
extern const QString kCalcTitle;

// The formula library could not be read (`reason` says why).
QString libraryUnreadableText(const QString& reason);
// The issue typed in Text3 is no stored issue (an empty box or a text that is no issue too).
QString issueNotStoredText(const QString& text3);
// The issue is the first stored one: no draw before it to read the formulas on.
QString noDrawBeforeIssueText(int32_t issue);
// The sort dialog's keep limit lies outside 0..valueCount.
QString keepLimitOutOfRangeText(const QString& text, int valueCount);

// Shows `text` in one OK box titled `title`.
void tellCalc(const QString& text, const QString& title = kCalcTitle);

// The history of `db` for a run that needs `needed` stored draws: nothing, after the message
// titled `title` (app::refuseWithoutHistory: the history cannot be read, or holds too few draws),
// when the run cannot go on. Every run that reads the history of a database opens it here.
const verify::History* openHistory(platform::Database& db, int needed, const QString& title);

// Stored draws a case needs: the next draw's run reads the newest draw (one); a past issue's run
// reads the draw before the issue (the issue and one before it: two).
int drawsNeeded(int calcCase);

// The history a calculation reads and the draw it reads the formulas on (status Ok).
struct Opening {
    const verify::History* history = nullptr;
    DrawInQuestion draw;
};

// The checks above on the history of `db` (平位: the position's database) for case `calcCase`,
// with the issue boxes Text1 and Text3 of the main window. Nothing, after the failure's message,
// when one fails.
std::optional<Opening> openCalculation(platform::Database& db, int calcCase, const QString& text1,
                                       const QString& text3);

}  // namespace calc
