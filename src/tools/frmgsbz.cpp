/*
 * Shows one stored formula worked out draw by draw over the cached history of the formula
 * database, in a five-column grid with one header row. mnuCulate_Click reads the formula with the
 * right-clicked index from the Gongshi table into the two file-level strings and checks that a
 * history can be opened. It then either refills an open window through Form_Load or creates one,
 * whose constructor calls Form_Load itself. Form_Load compiles strGongshi once and hands the
 * program, or nullptr when it does not compile, to stepRow for each history row. A double click
 * exports the grid to kStepsExportFile.
 */
#include "tools/frmgsbz.h"

#include <QVBoxLayout>

#include "app/databases.h"
#include "app/forms.h"
#include "app/frmmain.h"
#include "app/uifonts.h"
#include "calc/run_opening.h"
#include "grids/grid_export.h"
#include "platform/db.h"
#include "platform/flexgrid.h"
#include "tools/calc_steps.h"
#include "verify/formula_engine.h"
#include "verify/history_cache.h"

namespace tools {

QString strGongshi;
QString strGongshiCN;
const QString kStepsTitle = QStringLiteral("公式计算步骤");

namespace {

// A function-local guarded pointer: QPointer drops to null when the window is destroyed, so
// existing() then reports no window.
QPointer<frmGsbz>& slot()
{
    static QPointer<frmGsbz> s;
    return s;
}

}  // namespace

frmGsbz::frmGsbz(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGsbz"));
    setWindowTitle(kStepsTitle);
    MSFlexGrid1 = new platform::FlexGrid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setFont(app::songti(10.5));
    // Two rows and five columns only until Form_Load sizes the rows to the history.
    MSFlexGrid1->setRows(2);
    MSFlexGrid1->setCols(5);
    MSFlexGrid1->setToolTip(QStringLiteral("双击该表可以导出到Excel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(MSFlexGrid1);
    resize(1213, 611);
    connect(MSFlexGrid1, &platform::FlexGrid::dblClick, this, &frmGsbz::MSFlexGrid1_DblClick);
    Form_Load();
}

frmGsbz* frmGsbz::instance() { return app::formInstance(slot()); }

frmGsbz* frmGsbz::existing() { return slot().data(); }

void frmGsbz::Form_Load()
{
    platform::FlexGrid& g = *MSFlexGrid1;
    static constexpr int kWidths[] = {1000, 2400, 2400, 10310, 1600};
    for (int c = 0; c < 5; ++c) {
        g.setColWidth(c, kWidths[c]);
        g.setColAlignment(c, c == 0 ? platform::FlexGrid::AlignLeftCenter : platform::FlexGrid::AlignRightTop);
    }
    platform::Database& db = app::dbFormula();   // 平位: the current position's database
    // A closed database or one with no cached history falls back to the empty history, leaving
    // only the header row.
    const verify::History* loaded = db.isOpen() ? verify::cachedHistory(db.handle()) : nullptr;
    // Static, so the reference h below has a target that outlives this call.
    static const verify::History empty;
    const verify::History& h = loaded ? *loaded : empty;

    g.setVisible(false);
    // One header row plus one row per draw: a history of 300 draws gives 301 grid rows.
    g.setRows(h.rowCount() + 1);
    g.setTextMatrix(0, 0, QStringLiteral("期号"));
    g.setTextMatrix(0, 1, QStringLiteral("历史当期号码(落地码）"));
    g.setTextMatrix(0, 2, QStringLiteral("历史当期号码(顺序码）"));
    g.setTextMatrix(0, 3, strGongshiCN);
    g.setTextMatrix(0, 4, QStringLiteral("计算值(算下期)"));
    // Compiled once for the whole loop; a nullopt is passed on as nullptr and stepRow decides what
    // that row's text and value become.
    const std::optional<verify::Program> program = verify::Program::compile(strGongshi);
    for (int row = 0; row < h.rowCount(); ++row) {
        // History row i is shown in grid row i + 1, under the header.
        const int r = row + 1;
        const std::optional<double> issue = h.value(verify::SQQH, row);
        const StepRow step = stepRow(strGongshi, program ? &*program : nullptr, h, row);
        // A draw with no issue number leaves the first cell empty.
        g.setTextMatrix(r, 0, issue ? valueText(*issue) : QString());
        g.setTextMatrix(r, 1, drawNumbersText(h, row, false));
        g.setTextMatrix(r, 2, drawNumbersText(h, row, true));
        g.setTextMatrix(r, 3, step.text);
        g.setTextMatrix(r, 4, step.value);
    }
    g.setVisible(true);
}

void frmGsbz::MSFlexGrid1_DblClick() { grids::DaochuExcel(*MSFlexGrid1, kStepsExportFile); }

void mnuCulate_Click(app::frmMain& w)
{
    if (w.intGsIdxSel <= 0) return;   // the right click was on no formula
    platform::Database& db = app::dbFormula();
    // The index is bound as a parameter; a failed query or no matching row ends the command with
    // nothing changed.
    std::optional<QSqlQuery> q = db.select(QStringLiteral("SELECT * FROM [Gongshi] WHERE [Idx] = ?"), {int(w.intGsIdxSel)});
    if (!q || !q->next()) return;
    // The steps are worked on the stored draws: with none there is nothing to show.
    if (!calc::openHistory(db, 1, kStepsTitle)) return;
    // Set only after the history check passes, so a failed check leaves an open window's formula
    // as it was.
    strGongshi = platform::field(*q, QStringLiteral("gongshi")).toString();
    strGongshiCN = platform::field(*q, QStringLiteral("gongshiCN")).toString();
    // An open window is refilled in place for the new formula rather than created again.
    if (frmGsbz* open = frmGsbz::existing()) {
        open->Form_Load();
        app::showModeless(open);
        return;
    }
    // A new window is centred on the main window, as a dialog is on its owner.
    app::showModeless(frmGsbz::instance());
}

}  // namespace tools
