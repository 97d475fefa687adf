// The main window's handlers of the formula library: the typed formula, the formula text file,
// the online formula update, the export, ticking and the formula grid's pop-up menu. Each handler
// reads its controls, calls the logic of src/formulas and shows the result.
#include <QAction>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

#include "app/frmmain.h"
#include "app/module1.h"
#include "formulas/cibiao.h"
#include "formulas/formula_export.h"
#include "formulas/formula_file.h"
#include "formulas/formula_ticks.h"
#include "formulas/online_update.h"
#include "formulas/typed_formula.h"
#include "grids/grid_handlers.h"
#include "platform/colours.h"
#include "platform/flexgrid.h"
#include "tools/frmgsbz.h"

namespace app {

namespace {

constexpr quint32 kTickedColour = platform::kBlueMark;
constexpr quint32 kUntickedColour = platform::FlexGrid::kButtonFace;
constexpr quint32 kMarkedColour = platform::kGreenMark;
constexpr quint32 kUnmarkedColour = platform::kWhiteBack;
constexpr int kIdxColumn = 16;

// The idx that a formula grid row carries in its hidden column 16 (0 when it carries none).
int rowIdx(platform::FlexGrid* g, int r)
{
    return static_cast<int>(std::lround(g->textMatrix(r, kIdxColumn).toDouble()));
}

// The idx of every formula row shown, in grid order.
QList<int> shownIdx(platform::FlexGrid* g)
{
    QList<int> idx;
    for (int r = 1; r < g->rows(); ++r) idx << rowIdx(g, r);
    return idx;
}

void paintTick(platform::FlexGrid* g, int r)
{
    g->setRow(r);
    g->setCol(0);
    g->setCellBackColor(formulas::isTicked(rowIdx(g, r)) ? kTickedColour : kUntickedColour);
}

void paintTicks(platform::FlexGrid* g)
{
    const int row = g->row(), col = g->col();
    for (int r = 1; r < g->rows(); ++r) paintTick(g, r);
    g->setRow(row);
    g->setCol(col);
}

// The refresh after the readers of formula text: the whole library, whatever view was shown.
void refreshWholeLibrary(frmMain& f)
{
    f.MSFlexGrid1->setVisible(false);
    f.AddGongshi();
    f.AddHaoma();
    f.Yansuan();
    f.MSFlexGrid1->setVisible(true);
}

// The refresh after a deletion: the category view while Option3 is pressed, else the whole list.
void refreshAfterDeletion(frmMain& f)
{
    f.MSFlexGrid1->setVisible(false);
    f.MSFlexGrid2->setVisible(false);
    if (f.bolXsLei) {
        f.AddGongshiZhonglei();
        f.AddGongshiCsZhonglei();
    } else {
        f.AddGongshi();
    }
    f.AddHaoma();
    f.Yansuan();
    f.MSFlexGrid1->setVisible(true);
    f.MSFlexGrid2->setVisible(true);
}

// Command1 "添加所输公式(&A)".
void addTypedFormula(frmMain& f)
{
    int selected = -1;
    for (int i = 0; i < 16 && selected < 0; ++i)
        if (f.Option1[i] && f.Option1[i]->isChecked()) selected = i;
    const formulas::TypedFormulaResult r = formulas::addTypedFormula(f.Text2->text(), selected, [&f] {
        f.Text2->setText(QString());
        refreshWholeLibrary(f);
    });
    f.strGsText = r.gongshi;
    f.strGsTextCN = r.gongshiCN;
    if (r.outcome == formulas::TypedOutcome::Empty) f.Text2->setFocus();
}

// Command10 "读取公式文本(N)".
void readFormulaFile(frmMain& f)
{
    const formulas::FormulaFileCommand c = formulas::readFormulaTextFile(
        {f.CommonDialog1.InitDir, f.CommonDialog1.Filter, f.CommonDialog1.FileName}, [&f] { refreshWholeLibrary(f); });
    if (c.clearTypedBox()) f.Text2->setText(QString());
}

// cmdGsgx "公式在线更新（&W)".
void updateOnline(frmMain& f)
{
    // The refresh runs only when formulas were stored, and then the typed-formula box is emptied.
    formulas::onlineFormulaUpdate([&f] {
        f.Text2->setText(QString());
        refreshWholeLibrary(f);
    });
}

// Command20 "公式中文导出": the grid switched to the Chinese texts first (and left so), then
// every row in the grid's order.
void exportFormulaText(frmMain& f)
{
    // The display switch's own handler: the tab shows the Chinese texts that column 1 then holds.
    if (!m1().bolGsCN) grids::TabStrip1_Click(f);
    platform::FlexGrid* g = f.MSFlexGrid2;
    QList<formulas::ExportRow> rows;
    for (int r = 1; r < g->rows(); ++r) {
        if (rowIdx(g, r) <= 0) continue;   // not a formula row
        rows << formulas::ExportRow{g->textMatrix(r, 1), g->textMatrix(r, 6), g->textMatrix(r, 7), g->textMatrix(r, 8),
                                    g->textMatrix(r, 10)};
    }
    formulas::exportFormulaText(rows);
}

// The mouse button released over the formula grid. The press has made the cell under the pointer
// the current cell, so a right click chooses the formula of the row it was made on.
void formulaGridMouseUp(frmMain& f, int button)
{
    platform::FlexGrid* g = f.MSFlexGrid2;
    const int r = g->row();
    if (button == platform::FlexGrid::RightButton) {
        f.intGsIdxSel = static_cast<int16_t>(r >= 1 ? rowIdx(g, r) : 0);
        f.mnuMang->popup(QCursor::pos());
        return;
    }
    if (r < 1 || r >= g->rows() || rowIdx(g, r) <= 0) return;
    if (g->col() == 1) {
        // A click on the formula's text toggles its tick.
        formulas::toggleTick(rowIdx(g, r));
        paintTick(g, r);
        g->setCol(1);
    } else if (g->col() == 4) {
        // A click on a value marks every row of the same category with the same value.
        const QString category = g->textMatrix(r, 2), value = g->textMatrix(r, 4);
        for (int k = 1; k < g->rows(); ++k) {
            g->setRow(k);
            g->setCol(4);
            const bool same = g->textMatrix(k, 2) == category && g->textMatrix(k, 4) == value;
            g->setCellBackColor(same ? kMarkedColour : kUnmarkedColour);
        }
        g->setRow(r);
    }
}

// "删除该公式(&D)" and "删除最后公式(&E)": the formula of the row right-clicked last.
void deleteChosen(frmMain& f, formulas::TickRule rule)
{
    if (f.intGsIdxSel <= 0) return;   // the right click was not on a formula
    formulas::deleteChosenFormula(f.intGsIdxSel, rule, [&f] { refreshAfterDeletion(f); });
}

void deleteShown(frmMain& f, bool ticked)
{
    formulas::deleteShownFormulas(shownIdx(f.MSFlexGrid2), ticked, [&f] { refreshAfterDeletion(f); });
}

}  // namespace

void frmMain::wireFormulas()
{
    connect(Command1, &QPushButton::clicked, this, [this] { addTypedFormula(*this); });
    connect(Command10, &QPushButton::clicked, this, [this] { readFormulaFile(*this); });
    if (cmdGsgx) connect(cmdGsgx, &QPushButton::clicked, this, [this] { updateOnline(*this); });
    connect(Command20, &QPushButton::clicked, this, [this] { exportFormulaText(*this); });
    connect(Command8, &QPushButton::clicked, this, [this] {
        formulas::tickShown(shownIdx(MSFlexGrid2));
        paintTicks(MSFlexGrid2);
    });
    connect(Command5, &QPushButton::clicked, this, [this] {
        formulas::invertShown(shownIdx(MSFlexGrid2));
        paintTicks(MSFlexGrid2);
    });
    connect(MSFlexGrid2, &platform::FlexGrid::mouseUp, this,
            [this](int button, int, int, int) { formulaGridMouseUp(*this, button); });
    connect(mnuDelGS, &QAction::triggered, this, [this] { deleteChosen(*this, formulas::TickRule::FollowFormulas); });
    connect(mnuDelLst, &QAction::triggered, this, [this] { deleteChosen(*this, formulas::TickRule::StayAtNumbers); });
    connect(mnuDelXzGS, &QAction::triggered, this, [this] { deleteShown(*this, true); });
    connect(mnuDelNXzGS, &QAction::triggered, this, [this] { deleteShown(*this, false); });
    connect(mnuCulate, &QAction::triggered, this, [this] { tools::mnuCulate_Click(*this); });
}

}  // namespace app
