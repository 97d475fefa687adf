// The main window's verification procedures: every formula of the current list over the whole
// history (Yansuan), and one page of the history grid's formula columns (YansuanA).
//
// Both evaluate in memory (verify/verification.h) over the history of the current database,
// loaded once per change of the history; the work columns of Lishi are not written.
#include <QCheckBox>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>

#include "app/databases.h"
#include "app/frmmain.h"
#include "app/module1.h"
#include "grids/formula_grid.h"
#include "platform/flexgrid.h"
#include "verify/gongshi_table.h"
#include "verify/history_cache.h"
#include "verify/history_paint.h"
#include "verify/leizhi.h"
#include "verify/verification.h"

namespace app {

namespace {

bool isTicked(int idx)
{
    const std::vector<bool>& ticks = m1().bolGsXz();
    return idx >= 0 && idx < static_cast<int>(ticks.size()) && ticks[static_cast<size_t>(idx)];
}

// The history of the current database; nullptr when it cannot be read.
const verify::History* currentHistory()
{
    return dbFormula().isOpen() ? verify::cachedHistory(dbFormula().handle()) : nullptr;
}

const verify::History& emptyHistory()
{
    static const verify::History empty;
    return empty;
}

// Compiled expressions of one run, each text once.
class Programs {
public:
    const verify::Program* of(const QString& gongshi)
    {
        auto it = programs_.find(gongshi);
        if (it == programs_.end()) it = programs_.insert(gongshi, verify::Program::compile(gongshi));
        return it->has_value() ? &**it : nullptr;
    }

private:
    QHash<QString, std::optional<verify::Program>> programs_;
};

// Paints the history grid column of the formula with ordinal k, when the grid has one for it.
void paintColumn(platform::FlexGrid& g, int k, const verify::Verifier& verifier, Programs& programs,
                 const verify::Formula& f, verify::Evaluation& scratch)
{
    const int c = grids::historyColumnOf(g, k);
    if (c < 0) return;
    grids::paintHistoryColumn(g, c, verify::formulaColumnCells(verifier, programs.of(f.gongshi), f, scratch));
}

}  // namespace

void frmMain::Yansuan()
{
    Module1& m = m1();
    // 1. The formula list: the whole table, or the category view while Option3 is down.
    const std::vector<verify::Formula> list = grids::verificationFormulas(Option3->isChecked());

    // 2. The history, and both grids hidden while their cells are written. A history that cannot
    // be read is verified as an empty one, and its figures are not stored over the table's.
    const verify::History* loaded = currentHistory();
    const verify::History& history = loaded ? *loaded : emptyHistory();
    MSFlexGrid2->setVisible(false);
    MSFlexGrid1->setVisible(false);

    // 3. Every formula: value, prediction and verdict on every draw, window and per-number
    // statistics (the draws the window needs only), in list order.
    const verify::Settings settings = verify::Settings::fromModule1();
    const verify::VerificationRun run = verify::verifyFormulas(history, list, settings);
    const int slot = grids::resultsSlot();   // the current database's entries (平位: its position)
    verify::entries().store(run, slot);
    if (run.rows > 0 && !list.empty()) verify::leaveZodiacState(run.newestZodiacYear);
    const verify::NextDrawZodiac zodiac =
        run.rows > 0 ? verify::nextDrawZodiac(static_cast<int32_t>(history.value(verify::SQQH, run.rows - 1).value_or(0)),
                                              Text1->text())
                     : verify::NextDrawZodiac{};

    const bool withColumns = Check1->isChecked();
    std::optional<verify::Verifier> verifier;   // per-draw values and verdicts of the painted columns
    if (withColumns) verifier.emplace(history, settings);
    Programs programs;
    verify::Evaluation scratch;
    for (size_t i = 0; i < run.results.size(); ++i) {
        const verify::FormulaResult& res = run.results[i];
        const verify::Formula& f = res.formula;
        const int k = static_cast<int>(i) + 1;
        // The formula's column of the history grid.
        if (verifier) paintColumn(*MSFlexGrid1, k, *verifier, programs, f, scratch);
        // Columns 6 to 15 of its row.
        grids::showStatistics(*MSFlexGrid2, f, res.stat);
        // Columns 4 and 5: the next-draw value and its numbers, worked out for a ticked formula;
        // an unticked one shows what it was last given.
        if (isTicked(f.idx)) {
            const verify::NextDrawText t = verify::LeizhiHaoma(res.lastValue, f.maType, zodiac);
            grids::showValueTexts(*MSFlexGrid2, f, grids::ValueTexts{t.value, t.numbers});
        } else if (const int r = grids::formulaGridRowOf(grids::formulaRowOf(f)); r >= 1 && r < MSFlexGrid2->rows()) {
            grids::writeValueCells(*MSFlexGrid2, r, grids::formulaRowOf(f));
        }
    }
    // The zodiac year of the next issue in Text1 (a text that is no number leaves it as it was).
    if (!list.empty()) m.lngSxYear = verify::nextIssueZodiacYear(Text1->text(), m.lngSxYear);

    // 4. Both grids shown again.
    MSFlexGrid2->setVisible(true);
    MSFlexGrid1->setVisible(true);

    // 5. The statistics of every formula of this database verified so far into its row of
    // Gongshi, in one transaction: this run's figures, and the others' from their last
    // verification (never another 平位 position's figures).
    const std::vector<verify::Entry> all = verify::entries().all(slot);
    if (loaded && dbFormula().isOpen() && !all.empty()) {
        QString error;
        if (verify::writeStatistics(dbFormula().handle(), all, &error))
            verify::keepHistory(dbFormula().handle());
        else
            qWarning("statistics not stored: %s", qPrintable(error));
    }
}

void frmMain::YansuanA()
{
    Module1& m = m1();
    const bool pingwei = m.intBanben == BanbenPingwei;
    if (pingwei) MSFlexGrid2->setVisible(false);

    // The formulas of the page shown, evaluated with the paging run's element rule and painted.
    const std::vector<verify::Formula> list = grids::verificationFormulas(Option3->isChecked());
    const verify::History* loaded = currentHistory();
    const verify::History& history = loaded ? *loaded : emptyHistory();
    verify::Settings settings = verify::Settings::fromModule1();
    settings.elementRule = verify::ElementRule::Mapped;
    const verify::Verifier verifier(history, settings);
    Programs programs;
    verify::Evaluation scratch;
    bool evaluated = false;
    for (size_t i = 0; i < list.size(); ++i) {
        const int k = static_cast<int>(i) + 1;
        if (!grids::onHistoryPage(k)) continue;
        paintColumn(*MSFlexGrid1, k, verifier, programs, list[i], scratch);
        evaluated = true;
    }
    // Evaluation leaves the zodiac state of the newest draw's year behind.
    if (evaluated && verifier.rowCount() > 0) verify::leaveZodiacState(verifier.newestZodiacYear());

    if (pingwei) MSFlexGrid2->setVisible(true);
}

}  // namespace app
