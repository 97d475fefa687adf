/*
 * Runs the one-category ranking window. FormActivate writes Module1's value tallies for
 * intJsZhonglei into table ErrarrLei, then XianshiErrarrLei reads the rows back, sorts them by
 * field 2 (ETrrcount) and fills the ranking grid and the statistics grid. The order lives in rows_
 * and in the static sort direction, so a double click flips the direction and re-sorts rows_ in
 * memory without reading the table again. The comparison button adds recent-draw counts to each
 * row and writes them to the table before it replaces rows_. The export button reads the table
 * itself, ordered by Errcount.
 */
#include "results/frmerrarrlei.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "app/databases.h"
#include "app/forms.h"
#include "app/module1.h"
#include "app/uifonts.h"
#include "calc/category_reading.h"
#include "grids/grid_export.h"
#include "platform/flexgrid.h"
#include "platform/ui.h"
#include "platform/workbook.h"
#include "results/frmxxlb.h"
#include "results/result_windows.h"
#include "results/value_slots.h"

namespace results {

namespace {

// QPointer clears itself when the dialog is destroyed, so existing() then returns null.
QPointer<frmErrarrLei>& slot()
{
    static QPointer<frmErrarrLei> s;
    return s;
}

// Column 5 holds the keep/kill verdict rather than a stored field, so keyOfColumn skips it when it
// turns a clicked column into a sort field.
constexpr int kVerdict = 5;
const std::vector<int> kWidths = {600, 600, 1000, 1000, 1000, 1000};

// Only a re-sort by the user (fillRanking(true)) adds the suffix to the three value headings; the
// fill after activation shows them bare.
QStringList headings(bool resorted)
{
    const QString tail = resorted ? QStringLiteral("（公式错误值）") : QString();
    return {QStringLiteral("排序序号"), QStringLiteral("排序结果"), QStringLiteral("杀留Err值") + tail,
            QStringLiteral("杀码Err值") + tail, QStringLiteral("留码Err值") + tail, QStringLiteral("保留/滤杀")};
}

}  // namespace

// A function-local static, so the direction outlives the dialog and every instance shares it.
bool& frmErrarrLei::bolFanxiang()
{
    static bool fanxiang = false;
    return fanxiang;
}

frmErrarrLei* frmErrarrLei::instance() { return app::formInstance(slot()); }
frmErrarrLei* frmErrarrLei::existing() { return slot(); }

frmErrarrLei::frmErrarrLei(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmErrarrLei"));
    setWindowTitle(QStringLiteral("杀留值排序(鼠标双击列表反向排序)"));
    setFont(app::songti(10.5));
    // The design size is in twips; at 15 twips per pixel, 18675 × 9555 becomes 1245 × 637 pixels.
    setFixedSize(18675 / 15, 9555 / 15);

    Frame2_0 = new QGroupBox(QStringLiteral("该类公式计算综合结果"), this);
    Frame2_0->setObjectName(QStringLiteral("Frame2_0"));
    placeTwips(Frame2_0, 0, 0, 8895, 9375);
    MSFlexGrid1 = new platform::FlexGrid(Frame2_0);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setRows(50);
    MSFlexGrid1->setCols(6);
    // The comparison frame is built first because placeRankingGrid takes it when it lays out the
    // grid.
    comparison = makeComparisonFrame(Frame2_0, 0);
    placeRankingGrid(MSFlexGrid1, Frame2_0, 0, 8775, comparison);
    const ListButtons buttons = makeListButtons(Frame2_0, 7080);
    Command1 = buttons.Command1;
    Command2 = buttons.Command2;

    Frame3 = new QGroupBox(QStringLiteral("公式总计算结果情况统计"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    placeTwips(Frame3, 8895, 0, 9720, 9375);   // beside the left frame, which ends at 8895
    MSFlexGrid3 = new platform::FlexGrid(Frame3);
    MSFlexGrid3->setObjectName(QStringLiteral("MSFlexGrid3"));
    MSFlexGrid3->setRows(2);
    MSFlexGrid3->setCols(3);
    // Under the frame's caption, which the grid would otherwise cover.
    const int statsTop = std::max(240 / 15, belowCaption(Frame3));
    // The grid is (9735 − 60) / 15 = 645 pixels wide and reaches down to the bottom of the frame's
    // contents rect.
    MSFlexGrid3->setGeometry(0, statsTop, (9735 - 60) / 15, Frame3->contentsRect().bottom() + 1 - statsTop);

    connect(MSFlexGrid1, &platform::FlexGrid::dblClick, this, &frmErrarrLei::MSFlexGrid1_DblClick);
    connect(Command1, &QPushButton::clicked, this, &frmErrarrLei::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmErrarrLei::Command2_Click);
    connect(comparison.Command3, &QPushButton::clicked, this, &frmErrarrLei::Command3_Click);
}

void frmErrarrLei::FormActivate()
{
    const app::Module1& m = app::m1();
    const auto error = writeValueTallies(app::dbFormula(), valueSlots(m.intJsZhonglei), m.intLeiETrrcount,
                                         m.intLeiErrcount, m.intLeiTrrcount);
    // If the tallies cannot be written, both grids are emptied instead of being filled from a
    // table that may not match Module1, and then the failure is reported.
    if (error) {
        rows_.clear();
        fillRanking(false);
        fillStatisticsGrid(*MSFlexGrid3, rows_, false);
        reportTableFailure(QStringLiteral("ErrarrLei"), *error);
        return;
    }
    XianshiErrarrLei();
}

void frmErrarrLei::XianshiErrarrLei()
{
    // Recorded so that Command3 names and counts the rows by the category they were filled for,
    // even if intJsZhonglei changes later.
    category_ = app::m1().intJsZhonglei;
    const int cat = category_;
    QString error;
    auto rows = readValueRows(app::dbFormula(), QStringLiteral("num"), [cat](int num) { return valueName(cat, num); },
                              &error);
    // A failed read leaves an empty list, so both grids are cleared before the error is reported.
    rows_ = rows ? std::move(*rows) : std::vector<RankRow>{};
    sortRows(rows_, 2, bolFanxiang());
    fillRanking(false);
    fillStatisticsGrid(*MSFlexGrid3, rows_, false);
    if (!rows) reportTableFailure(QStringLiteral("ErrarrLei"), error);
}

void frmErrarrLei::fillRanking(bool resorted)
{
    fillRankingGrid(*MSFlexGrid1, rows_, headings(resorted), kWidths, kVerdict);
}

void frmErrarrLei::PaixuErrarrLei()
{
    // With the verdict in column 5, clicking column 3 sorts by field 3 (Errcount) and column 6 by
    // field 5 (KJ). Column 0 or 5 gives 0, which keeps the order but still redraws with the
    // re-sorted headings.
    const int key = keyOfColumn(MSFlexGrid1->col(), kVerdict);
    if (key > 0) sortRows(rows_, key, bolFanxiang());
    fillRanking(true);
}

void frmErrarrLei::MSFlexGrid1_DblClick()
{
    // The direction flips before the sort, so every double click reverses it, even on a column
    // that gives no sort key.
    bolFanxiang() = !bolFanxiang();
    PaixuErrarrLei();
}

void frmErrarrLei::Command1_Click()
{
    const int cat = app::m1().intJsZhonglei;
    QString error;
    auto rows = readValueRows(app::dbFormula(), QStringLiteral("Errcount"),
                              [cat](int num) { return valueName(cat, num); }, &error);
    // An unreadable or empty table shows the message box and writes no workbook.
    if (!rows || rows->empty()) {
        platform::ui().messageBox(QStringLiteral("您的电脑没有安装Microsoft Excel表格软件，多参数列表无法显示"),
                                  QStringLiteral("列表显示错误"), platform::MsgButtons::OkOnly, platform::MsgIcon::None);
        return;
    }
    platform::Workbook book(QStringLiteral("Sheet1"));
    platform::Worksheet& sheet = book.sheet();
    sheet.setText(0, 0, QStringLiteral("排序序号"));
    sheet.setText(0, 1, QStringLiteral("排序结果"));
    sheet.setText(0, 2, QStringLiteral("杀留Err值（公式错误值）"));
    for (size_t k = 0; k < rows->size(); ++k) {
        const RankRow& row = (*rows)[k];
        // Row 0 of the sheet holds the headings, so data row k goes to sheet row k + 1, which is
        // also its ordinal.
        const int r = int(k) + 1;
        sheet.setNumber(r, 0, r);
        // A value named by its number goes as a number; a value without a name leaves the cell empty.
        if (calc::isCategory(cat) && calc::categoryEntry(cat).namedByNumber)
            sheet.setNumber(r, 1, row.num);
        else if (!row.name.isEmpty())
            sheet.setText(r, 1, row.name);
        sheet.setNumber(r, 2, row.etrr());
    }
    grids::saveAndOpenWorkbook(book, QStringLiteral("ErrarrLei.xls"));
}

void frmErrarrLei::Command2_Click() { frmXxlb::openList(); }

void frmErrarrLei::Command3_Click()
{
    const auto in = comparisonInput(comparison);
    if (!in) return;
    const app::Module1& m = app::m1();
    // The rows are those of the last fill, named by the category they were filled for.
    const int cat = category_;
    const std::array<int16_t, 50> counts =
        countRecent(*in->history, in->draws, comparison.balls(), comparisonLetter(cat), cat == 7, m);

    std::vector<KjWrite> writes;
    // The work is done on a copy, so a failed table write leaves rows_ and the grid as they were.
    std::vector<RankRow> rows = rows_;
    for (RankRow& row : rows) {
        const int counter = comparisonCounter(cat, row.num, m);
        // A counter of −1 means the row's value has no counted slot, so its recent-draw count is
        // 0.
        const int kj = counter >= 0 ? counts[size_t(counter)] : 0;
        const int sum = kj + row.etrr();
        // A sum beyond the 16-bit range leaves the row's stored values, and what it shows, as they were.
        if (sum > 32767) continue;
        // fields counts from 0 while kValueKj counts from 1, as sortRows' key does.
        row.fields[kValueKj - 1] = kj;
        row.fields[kValueEtrrKj - 1] = sum;
        writes.push_back({row.num, kj, sum});
    }
    if (const auto failed = writeComparison(app::dbFormula(), QStringLiteral("ErrarrLei"), writes)) {
        reportTableFailure(QStringLiteral("ErrarrLei"), *failed);
        return;
    }
    rows_ = std::move(rows);

    showComparisonColumns(*MSFlexGrid1, rows_, 6, kValueKj, kValueEtrrKj);
}

// The window is refreshed before it is shown, so each call displays the current tallies. The
// detail-list button appears only when detailList is true.
void showValueRanking(bool detailList)
{
    frmErrarrLei* w = frmErrarrLei::instance();
    w->FormActivate();
    app::showModeless(w);
    w->Command2->setVisible(detailList);
}

}  // namespace results
