#pragma once
// YansuanTmp: the per-number figures of formulas as they stood before a past issue, written into
// the five "Tmp" columns of table Gongshi for the best-formula method of a past issue to sort by.
//
// It is the verification over the draws before the issue: the same engine, prediction shift,
// readings, edition hit test, window, weights and per-number figures (verify::Verifier over
// history.rowsBefore(issue)), with the zodiac year of the 生肖 test that of the last draw before
// the issue. The verification's entries, the other statistic columns and the formula grid stay
// as they are; the work columns of Lishi are not written.
#include <QSqlDatabase>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "verify/history.h"
#include "verify/verification.h"

namespace calc {

struct AsOfThenRun {
    std::vector<verify::Entry> entries;   // each formula with its figures, in list order
    int rows = 0;                         // draws before the issue
    int zodiacYear = 0;                   // zodiac year of the last of them (0: none)
};

// The figures of each formula over the draws of `history` before `issue`.
AsOfThenRun asOfThenStatistics(const verify::History& history, const std::vector<verify::Formula>& formulas,
                               int32_t issue, const verify::Settings& settings);

// Computes the figures on the history of `db` and writes them into the Tmp columns of the rows
// that still hold each formula, in one transaction; the history in hand is kept for the next
// calculation. Leaves lngSxYear, strSxHaoma and intSx at the zodiac year of the last draw before
// the issue. Without an issue, or when the history cannot be read or the write fails, nothing
// changes and the reason is in `error`: false.
bool YansuanTmp(QSqlDatabase db, const std::vector<verify::Formula>& formulas, std::optional<int32_t> issue,
                QString* error = nullptr);

// The main window's call: the formulas on the edition's database (平位: the position's), the
// issue typed in Text3. A failure is reported in a message box; false then, and the caller
// calculates nothing.
bool YansuanTmp(const std::vector<verify::Formula>& formulas, const QString& text3);

// The same for the formulas a past-issue best-formula calculation ranks: with `oneCategory` the
// current category's (CalcVerifyBestLei), else every formula of the table (CalcVerifyBestAll).
bool YansuanTmp(bool oneCategory, const QString& text3);

}  // namespace calc
