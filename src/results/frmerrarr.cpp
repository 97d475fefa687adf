/*
 * The number ranking window. FormActivate first writes the number tallies to table Errarr.
 * XianshiErrarr then reads them back into rows_, sorts them and fills the ranking and statistics
 * grids. FenxiangJisuan fills the sixteen breakdown grids for the draw in question. A double click
 * re-sorts rows_ by the clicked column and flips a direction shared by every window. Command3 adds
 * the recent-draw counts to rows_ and to Errarr, and only after the write succeeds.
 */
#include "results/frmerrarr.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

#include "app/categories.h"
#include "app/databases.h"
#include "app/forms.h"
#include "app/frmmain.h"
#include "calc/draw_in_question.h"
#include "app/module1.h"
#include "app/uifonts.h"
#include "grids/grid_export.h"
#include "platform/flexgrid.h"
#include "platform/ui.h"
#include "platform/workbook.h"
#include "results/breakdown.h"
#include "results/frmxxlb.h"
#include "results/result_windows.h"
#include "verify/gongshi_table.h"
#include "verify/history_cache.h"
#include "verify/verification.h"

namespace results {

namespace {

// QPointer turns null once the window is destroyed. existing() returns it as it stands.
QPointer<frmErrarr>& slot()
{
    static QPointer<frmErrarr> s;
    return s;
}

// Index of the 保留/滤杀 column among the nine ranking columns. The breakdown grids pass 5 for the
// same column among their six.
constexpr int kVerdict = 8;

const QStringList& rankingHeadings()
{
    static const QStringList h = {
        QStringLiteral("排序序号"), QStringLiteral("号码"), QStringLiteral("杀留Err值（公式排除值）"),
        QStringLiteral("杀码Err值（公式排除值）"), QStringLiteral("留码Err值（公式排除值）"),
        QStringLiteral("每码杀留Err值（公式排除值）"), QStringLiteral("每码杀码Err值（公式排除值）"),
        QStringLiteral("每码留码Err值（公式排除值）"), QStringLiteral("保留/滤杀")};
    return h;
}
const std::vector<int> kRankingWidths = {600, 600, 1000, 1000, 1000, 1000, 1000, 1000, 800};

const QStringList& breakdownHeadings()
{
    static const QStringList h = {QStringLiteral("排序序号"), QStringLiteral("排序结果"), QStringLiteral("杀留Err值"),
                                  QStringLiteral("杀码Err值"), QStringLiteral("留码Err值"), QStringLiteral("保留/滤杀")};
    return h;
}
const std::vector<int> kBreakdownWidths = {600, 600, 1000, 1000, 1000, 1000};


const QString kTooltip = QStringLiteral(
    "注意:如果公式比较多难免有误杀可能甚至导致49个号码被杀光,而本列表按照被杀(不保留)的次数从小到大自动排序,"
    "所以前面的若干号码就是可能性最大的,可根据自身情况买前面若干号码.");

platform::FlexGrid* grid(QWidget* parent, const QString& name, int rows, int cols)
{
    auto* g = new platform::FlexGrid(parent);
    g->setObjectName(name);
    g->setRows(rows);
    g->setCols(cols);
    return g;
}

// Only these editions also store and show the sum of the comparison count and the ETrr value.
bool fullComparison()
{
    const app::Banben b = app::m1().intBanben;
    return b == app::BanbenTema || b == app::BanbenPingwei;
}

}  // namespace

// A static outside the window, so the chosen direction survives reopening the window and is read
// by the ranking and breakdown sorts alike.
bool& frmErrarr::bolFanxiang()
{
    static bool fanxiang = false;
    return fanxiang;
}

frmErrarr* frmErrarr::instance() { return app::formInstance(slot()); }
frmErrarr* frmErrarr::existing() { return slot(); }

frmErrarr::frmErrarr(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmErrarr"));
    setWindowTitle(QStringLiteral("杀留值排序(鼠标双击列表反向排序)"));
    setFont(app::songti(10.5));
    // The designed 18570 x 10650 twips include the caption and borders; the client area holds the
    // frames (the statistics frame reaches 18615).
    setFixedSize(18630 / 15, 10275 / 15);

    const app::Banben b = app::m1().intBanben;
    const bool tema = b == app::BanbenTema;
    const int left = tema ? 120 : 0;

    Frame2_1 = new QGroupBox(QStringLiteral("公式总计算综合结果"), this);
    Frame2_1->setObjectName(QStringLiteral("Frame2_1"));
    placeTwips(Frame2_1, 0, 0, 8775, 10215);
    MSFlexGrid1 = grid(Frame2_1, QStringLiteral("MSFlexGrid1"), 50, 9);
    MSFlexGrid1->setToolTip(kTooltip);
    comparison = makeComparisonFrame(Frame2_1, left);
    // Designed 8775 wide like its frame; kept inside the frame so that its scroll bar stays in view.
    placeRankingGrid(MSFlexGrid1, Frame2_1, left, 8775 - left - 60, comparison);
    const ListButtons buttons = makeListButtons(Frame2_1, 6960);
    Command1 = buttons.Command1;
    Command2 = buttons.Command2;

    Frame1 = new QGroupBox(QStringLiteral("各类公式分项计算列表"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    placeTwips(Frame1, 8880, 0, 9615, 4455);
    TabStrip1 = new QTabBar(Frame1);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->setExpanding(false);
    TabStrip1->setUsesScrollButtons(true);
    for (int i = 0; i < 16; ++i)
        TabStrip1->addTab(app::categoryCaption(b, i, app::CaptionPlace::BreakdownTabs));
    // The tabs under the frame's caption, the grids under the tabs, down to the frame's bottom.
    const int tabTop = std::max(240 / 15, belowCaption(Frame1));
    const int tabHeight = std::max(375 / 15, TabStrip1->sizeHint().height());
    TabStrip1->setGeometry(0, tabTop, 9615 / 15, tabHeight);
    const int gridsTop = tabTop + tabHeight;
    // All sixteen grids share one place. TabStrip1_Click leaves only the chosen one visible.
    for (int i = 1; i <= 16; ++i) {
        MSFlexGrid2[size_t(i)] = grid(Frame1, QStringLiteral("MSFlexGrid2_%1").arg(i), 50, 6);
        MSFlexGrid2[size_t(i)]->setGeometry(0, gridsTop, 9615 / 15, Frame1->height() - gridsTop);
    }

    Frame3 = new QGroupBox(QStringLiteral("公式总计算结果情况统计"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    MSFlexGrid3 = grid(Frame3, QStringLiteral("MSFlexGrid3"), 2, 4);
    // The statistics frame starts under the breakdown frame; its grid under its caption.
    const int statsTop = tema ? 4440 : b == app::BanbenPingte ? 4320 : 4560;
    const int statsLeft = b == app::BanbenTema || b == app::BanbenPingte ? 120 : 0;
    // The top is at least 4455, where the breakdown frame ends. So both the 特码 value 4440 and the
    // 平特 value 4320 become 4455, while the other editions use 4560.
    placeTwips(Frame3, 8880, std::max(statsTop, 4455), 9735, 10215 - std::max(statsTop, 4455));
    const int statsGridTop = std::max(240 / 15, belowCaption(Frame3));
    MSFlexGrid3->setGeometry(statsLeft / 15, statsGridTop, (9735 - 60 - statsLeft) / 15,
                             Frame3->contentsRect().bottom() + 1 - statsGridTop);

    connect(MSFlexGrid1, &platform::FlexGrid::dblClick, this, &frmErrarr::MSFlexGrid1_DblClick);
    connect(TabStrip1, &QTabBar::currentChanged, this, [this](int) { TabStrip1_Click(); });
    connect(Command1, &QPushButton::clicked, this, &frmErrarr::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmErrarr::Command2_Click);
    connect(comparison.Command3, &QPushButton::clicked, this, &frmErrarr::Command3_Click);
    if (tema) comparison.Text1->installEventFilter(this);
    TabStrip1_Click();
}

bool frmErrarr::eventFilter(QObject* watched, QEvent* event)
{
    // The draw count takes digits only: any other character typed, Backspace included, is dropped.
    if (watched == comparison.Text1 && event->type() == QEvent::KeyPress) {
        const QString t = static_cast<QKeyEvent*>(event)->text();
        // Keys that give no text, such as the arrow keys, pass through.
        if (!t.isEmpty() && !(t.size() == 1 && t[0] >= QLatin1Char('0') && t[0] <= QLatin1Char('9'))) return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmErrarr::FormActivate()
{
    // When the tallies cannot be written, the ranking and statistics grids are shown empty and the
    // breakdown is left as it was.
    if (const auto error = writeNumberTallies(app::dbFormula(), app::m1())) {
        rows_.clear();
        fillRanking();
        fillStatisticsGrid(*MSFlexGrid3, rows_, true);
        reportTableFailure(QStringLiteral("Errarr"), *error);
        return;
    }
    XianshiErrarr();
    FenxiangJisuan();
}

void frmErrarr::XianshiErrarr()
{
    QString error;
    auto rows = readNumberRows(app::dbFormula(), &error);
    // A failed read still refills both grids, empty, before the failure is reported.
    rows_ = rows ? std::move(*rows) : std::vector<RankRow>{};
    sortRows(rows_, 2, bolFanxiang());
    fillRanking();
    fillStatisticsGrid(*MSFlexGrid3, rows_, true);
    if (!rows) reportTableFailure(QStringLiteral("Errarr"), error);
}

void frmErrarr::fillRanking() { fillRankingGrid(*MSFlexGrid1, rows_, rankingHeadings(), kRankingWidths, kVerdict); }

void frmErrarr::PaixuErrarr()
{
    // A column with no sort key (0 or less) keeps the order, but the grid is refilled either way.
    const int key = keyOfColumn(MSFlexGrid1->col(), kVerdict);
    if (key > 0) sortRows(rows_, key, bolFanxiang());
    fillRanking();
}

void frmErrarr::FenxiangJisuan()
{
    app::Module1& m = app::m1();
    platform::Database& db = app::dbFormula();
    QString error;
    const verify::History* h = verify::cachedHistory(db.handle(), &error);
    std::optional<std::vector<verify::Formula>> formulas;
    // Formulas are read only when the history was. The report then names Lishi or Gongshi,
    // whichever read failed.
    if (h) formulas = verify::loadFormulas(db.handle(), nullptr, &error);
    std::array<std::vector<RankRow>, 16> rows;
    if (h && formulas) {
        const app::frmMain* main = app::mainWindow();
        const calc::DrawInQuestion d = calc::drawInQuestion(*h, m.lastCalcCase, main ? main->Text1->text() : QString(),
                                                            main ? main->Text3->text() : QString());
        // A draw in question whose status is not Ok gives row −1, so every breakdown count is 0.
        rows = breakdownRows(*h, d.status == calc::DrawStatus::Ok ? d.row : -1, d.zodiacYear, *formulas, m.bolGsXz(), m);
    }
    for (int cat = 0; cat < 16; ++cat) {
        std::vector<RankRow>& r = rows[size_t(cat)];
        sortRows(r, 2, bolFanxiang());
        // Category cat goes to grid cat + 1. When loading failed, the grids are still filled, with
        // no rows.
        fillRankingGrid(*MSFlexGrid2[size_t(cat + 1)], r, breakdownHeadings(), kBreakdownWidths, 5, true);
    }
    TabStrip1_Click();
    if (!h || !formulas) reportTableFailure(h ? QStringLiteral("Gongshi") : QStringLiteral("Lishi"), error);
}

void frmErrarr::MSFlexGrid1_DblClick()
{
    // Only the ranking grid is re-sorted here. The breakdown grids take the new direction the next
    // time FenxiangJisuan runs.
    bolFanxiang() = !bolFanxiang();
    PaixuErrarr();
}

void frmErrarr::TabStrip1_Click()
{
    // Tab 0 shows grid 1. With no current tab the index is −1, and every grid is hidden.
    const int shown = TabStrip1->currentIndex() + 1;
    for (int i = 1; i <= 16; ++i) MSFlexGrid2[size_t(i)]->setVisible(i == shown);
}

void frmErrarr::Command1_Click()
{
    platform::Workbook book(QStringLiteral("Sheet1"));
    {
        // The busy cursor covers only the copy and ends before the workbook is saved and opened.
        platform::BusyCursor busy;
        grids::copyGridToSheet(*MSFlexGrid1, book.sheet(), false);
    }
    grids::saveAndOpenWorkbook(book, QStringLiteral("ErrArr.xls"));
}

void frmErrarr::Command2_Click() { frmXxlb::openList(); }

void frmErrarr::Command3_Click()
{
    const auto in = comparisonInput(comparison);
    if (!in) return;
    const std::array<int16_t, 50> counts = countRecent(*in->history, in->draws, comparison.balls(), 'A', false, app::m1());
    const bool full = fullComparison();

    std::vector<KjWrite> writes;
    // Works on a copy, so a failed write leaves rows_ and the grid as they were. Example in the
    // full editions: a count of 3 and an ETrr of 40 store 43.
    std::vector<RankRow> rows = rows_;
    for (RankRow& row : rows) {
        const int kj = row.num >= 0 && row.num <= 49 ? counts[size_t(row.num)] : 0;
        KjWrite w{row.num, kj, std::nullopt};
        if (full) {
            const int sum = kj + row.etrr();
            // A sum beyond the 16-bit range leaves the row's stored values, and what it shows, as they were.
            if (sum > 32767) continue;
            w.etrrKj = sum;
            row.fields[kNumberEtrrKj - 1] = sum;
        }
        row.fields[kNumberKj - 1] = kj;
        writes.push_back(w);
    }
    if (const auto failed = writeComparison(app::dbFormula(), QStringLiteral("Errarr"), writes)) {
        reportTableFailure(QStringLiteral("Errarr"), *failed);
        return;
    }
    rows_ = std::move(rows);

    showComparisonColumns(*MSFlexGrid1, rows_, 9, kNumberKj,
                          full ? std::optional<int>(kNumberEtrrKj) : std::nullopt);
}

void showNumberRanking(bool detailList)
{
    frmErrarr* w = frmErrarr::instance();
    // The tallies are written and the grids refilled before the window is shown.
    w->FormActivate();
    app::showModeless(w);
    w->Command2->setVisible(detailList);
}

}  // namespace results
