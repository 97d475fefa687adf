// The main window's grids: the formula grid (full list, category views, sort), the history grid
// with its formula columns and their pages, the issue boxes, and the spreadsheet exports of both
// grids.
#include <QAction>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>

#include <functional>

#include "app/databases.h"
#include "app/frmmain.h"
#include "app/lookup.h"
#include "app/module1.h"
#include "app/startup_steps.h"
#include "grids/formula_grid.h"
#include "grids/grid_export.h"
#include "grids/grid_handlers.h"
#include "grids/grid_layout.h"
#include "platform/choice.h"
#include "platform/colours.h"
#include "platform/flexgrid.h"
#include "platform/ui.h"
#include "platform/workbook.h"

namespace app {

namespace {

bool isTema() { return m1().intBanben == BanbenTema; }

// The issue column is as wide as seven digits in the grid's font need, and never narrower
// than its designed width.
int issueColumnTwips(const platform::FlexGrid& g)
{
    const QFontMetrics fm(g.font());
    const int pixels = fm.horizontalAdvance(QStringLiteral("0000000")) + 12;
    return std::max(grids::kIssueWidth, pixels * platform::FlexGrid::kTwipsPerPixel);
}

void setCaptionColour(QRadioButton* button, uint32_t colour) { platform::setTextColour(button, colour); }

void hideGrids(frmMain& w)
{
    w.MSFlexGrid1->setVisible(false);
    w.MSFlexGrid2->setVisible(false);
}

void showGrids(frmMain& w)
{
    w.MSFlexGrid1->setVisible(true);
    w.MSFlexGrid2->setVisible(true);
}

// The view button answers the release of any mouse button over it; the left button arrives as
// its click, the others through this filter.
class OtherButtonRelease : public QObject {
public:
    OtherButtonRelease(QWidget* button, std::function<void()> handler)
        : QObject(button), button_(button), handler_(std::move(handler))
    {
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == button_ && event->type() == QEvent::MouseButtonRelease) {
            const auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() != Qt::LeftButton && button_->isEnabled() && button_->rect().contains(e->position().toPoint())) {
                handler_();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* button_;
    std::function<void()> handler_;
};

}  // namespace

void frmMain::wireGrids()
{
    grids::resetGrids();
    // The grids as the window lays them out before their first fill.
    MSFlexGrid2->setCols(grids::kFormulaGridCols);
    MSFlexGrid1->setCols(grids::kHistoryFixedCols);
    // A click in the scroll bar's trough turns a whole page, like its arrows.
    HScroll1->setPageStep(grids::kPageSize);

    for (int k = 0; k < 16; ++k)
        platform::onChosen(Option1[static_cast<size_t>(k)], this, [this, k] { grids::Option1_Click(*this, k); });
    connect(Option3, &QPushButton::clicked, this, [this] { grids::Option3_MouseUp(*this); });
    new OtherButtonRelease(Option3, [this] { grids::Option3_MouseUp(*this); });
    connect(TabStrip1, &QTabBar::currentChanged, this, [this](int index) {
        // The tab shows which text column 1 holds; a change of tab by the user switches it.
        if ((index == 0) != m1().bolGsCN) grids::TabStrip1_Click(*this);
    });
    if (TabStrip2) connect(TabStrip2, &QTabBar::currentChanged, this, [this] { grids::TabStrip2_Click(*this); });
    if (Command27) connect(Command27, &QPushButton::clicked, this, [this] { grids::Command27_Click(*this); });
    connect(Check1, &QCheckBox::clicked, this, [this] { grids::Check1_Click(*this); });
    connect(HScroll1, &QScrollBar::valueChanged, this, [this] { grids::HScroll1_Change(*this); });
    connect(MSFlexGrid2, &platform::FlexGrid::dblClick, this, [this] { grids::MSFlexGrid2_DblClick(*this); });
    connect(cmdDcexl, &QPushButton::clicked, this, [this] { grids::cmdDcexl_Click(*this); });
    connect(mnuDcls, &QAction::triggered, this, [this] { grids::mnuDcls_Click(*this); });
    connect(mnuExl, &QAction::triggered, this, [this] { grids::mnuExl_Click(*this); });
}

// ---- formula grid ----

void frmMain::AddGongshi()
{
    grids::GridsState& st = grids::gridsState();
    const grids::FormulaView all;
    auto list = grids::loadFormulas(dbFormula(), all);
    if (!list && dbFormula().isOpen())
        platform::ui().messageBox(QStringLiteral("无法读取公式：%1").arg(dbFormula().lastError()), QStringLiteral("公式"),
                                  platform::MsgButtons::OkOnly, platform::MsgIcon::Exclamation);
    MSFlexGrid2->setVisible(false);
    // A list that cannot be read leaves the previous one, which the rows then show.
    grids::fillFormulaGrid(*MSFlexGrid2, list ? *list : st.list, list ? all : st.shownView, false);
    if (!st.list.empty()) {
        strGsText = st.list.back().gongshi;
        strGsTextCN = st.list.back().gongshiCN;
    }
    MSFlexGrid2->setVisible(true);
}

void frmMain::AddGongshiZhonglei()
{
    grids::GridsState& st = grids::gridsState();
    const grids::FormulaView view = grids::categoryView();
    auto list = grids::loadFormulas(dbFormula(), view);
    // The 平位 edition's callers hide and show the grid themselves.
    const bool ownVisibility = m1().intBanben != BanbenPingwei;
    if (ownVisibility) MSFlexGrid2->setVisible(false);
    grids::fillFormulaGrid(*MSFlexGrid2, list ? *list : st.list, list ? view : st.shownView, true);
    if (!st.list.empty()) {
        strGsText = st.list.back().gongshi;
        strGsTextCN = st.list.back().gongshiCN;
    }
    if (ownVisibility) MSFlexGrid2->setVisible(true);
}

void frmMain::AddGongshiCsZhonglei()
{
    XianshiLei();
    MSFlexGrid2->setVisible(true);
}

void frmMain::XianshiLei()
{
    Module1& m = m1();
    platform::FlexGrid* g = MSFlexGrid2;
    // The formulas of the view as it stands now; each writes into the row that shows it.
    auto loaded = grids::loadFormulas(dbFormula(), grids::categoryView());
    if (!loaded || loaded->empty()) return;
    const std::vector<grids::FormulaRow>& list = *loaded;

    g->setVisible(false);
    // Statistics of the last verification of each formula.
    for (const grids::FormulaRow& f : list)
        if (const int r = grids::formulaGridRowOf(f); r > 0) grids::writeStatisticsCells(*g, r, f);
    m.intGsCount = static_cast<int16_t>(std::min<size_t>(list.size(), 32767));

    // The value for the next draw of each ticked formula; an unticked formula shows no value and
    // keeps its own earlier number list.
    std::vector<grids::FormulaRow> ticked;
    for (const grids::FormulaRow& f : list) {
        grids::formulaResults().clearValueText(f);
        const auto& flags = m.bolGsXz();
        if (f.idx >= 0 && f.idx < static_cast<int>(flags.size()) && flags[static_cast<size_t>(f.idx)]) ticked.push_back(f);
    }
    const std::vector<grids::ValueTexts> texts = grids::nextDrawTexts(dbFormula(), ticked, Text1->text());
    for (size_t i = 0; i < ticked.size(); ++i) grids::formulaResults().setValueTexts(ticked[i], texts[i]);
    for (const grids::FormulaRow& f : list) {
        strGsJs = f.gongshi;
        if (const int r = grids::formulaGridRowOf(f); r > 0) grids::writeValueCells(*g, r, f);
    }

    g->setVisible(true);
    if (list.size() >= size_t(grids::kFormulaScrollRows)) g->setTopRow(g->rows() - 1);
}

// ---- history grid ----

void frmMain::AddHaoma()
{
    Module1& m = m1();
    platform::FlexGrid* g = MSFlexGrid1;
    grids::GridsState& st = grids::gridsState();
    const bool pingwei = m.intBanben == BanbenPingwei;
    const int p = std::clamp<int>(m.intPingWei, 1, 6);   // the position that columns 8 to 10 describe
    const int ball = pingwei ? p : 7;

    QString readError;
    if (!dbFormula().isOpen() || !rsLishi.open(dbFormula(), &readError)) rsLishi.clear();
    if (!readError.isEmpty())
        platform::ui().messageBox(QStringLiteral("无法读取历史号码：%1").arg(readError), QStringLiteral("历史号码"),
                                  platform::MsgButtons::OkOnly, platform::MsgIcon::Exclamation);
    g->setVisible(false);
    const int previousCols = g->cols();
    const int n = rsLishi.count();
    // A history that moved the next issue into another zodiac year takes the zodiac tables along.
    if (n > 0) followNextIssueZodiacYear(rsLishi.QQH.back());
    intLsCount = static_cast<int16_t>(std::min(n, 32767));
    const bool withFormulas = Check1->isChecked();
    st.historyPageStart = 1;
    if (withFormulas) grids::verificationFormulas(Option3->isChecked());

    // A refill starts from empty cells: no draw, verdict or heading of an earlier fill stays.
    g->setRows(1);
    g->setCols(grids::kHistoryFixedCols);
    g->setRows(n + 1);
    if (withFormulas) {
        const int err = g->setCols(m.intGsCount + grids::kHistoryFixedCols);
        // A grid that cannot hold a column per formula keeps 512 formula columns; in the 平特
        // edition it keeps as many columns as it had (their cells start empty all the same).
        if (err == platform::FlexGrid::ErrOutOfMemory)
            g->setCols(m.intBanben == BanbenPingte ? previousCols : grids::kRefillFallbackCols);
    }

    // Headings.
    for (int c = 0; c < grids::kHistoryFixedCols; ++c) g->setTextMatrix(0, c, grids::historyHeading(c, m.intBanben, p));
    if (pingwei) {
        g->setRow(0);
        for (int c = 1; c <= 6; ++c) {
            g->setCol(c);
            g->setCellForeColor(c == p ? grids::kMagenta : grids::kBlack);
        }
    }
    if (withFormulas)
        for (int i = 1; i <= m.intGsCount && 10 + i < g->cols(); ++i)
            g->setTextMatrix(0, 10 + i, grids::formulaColumnHeading(i));

    // One row per draw.
    for (int r = 1; r <= n; ++r) {
        const size_t k = static_cast<size_t>(r - 1);
        g->setRow(r);
        g->setTextMatrix(r, 0, QString::number(rsLishi.SQQH[k]));
        for (int j = 1; j <= 7; ++j) {
            const int number = rsLishi.LA[static_cast<size_t>(j)][k];
            g->setCol(j);
            if (pingwei) {
                g->setCellFontName(QStringLiteral("宋体"));
                g->setCellFontBold(false);
            }
            g->setText(QString::number(number));
            g->setCellForeColor(grids::numberColour(number));
        }
        g->setCol(7);
        g->setCellFontName(QStringLiteral("Modern No. 20"));
        g->setCellFontBold(!pingwei);
        if (pingwei) {
            g->setCol(p);
            g->setCellFontName(QStringLiteral("Book Antiqua"));
            g->setCellFontBold(true);
        }
        // Zodiac of the number in the draw's lunar year, whatever the zodiac value settings; the
        // active values intSx follow the draw's year all the same.
        if (const auto y = grids::drawZodiacYear(rsLishi.SQQH[k], rsLishi.QQH[k])) {
            buildSx(*y);
            const QString name = grids::zodiacNameInYear(rsLishi.LA[static_cast<size_t>(ball)][k], *y);
            if (!name.isEmpty()) g->setTextMatrix(r, 8, name);
        }
        if (const auto colour = grids::colourWord(rsLishi.LC[static_cast<size_t>(ball)][k])) {
            g->setCol(9);
            g->setText(colour->first);
            g->setCellForeColor(colour->second);
        }
        const QString element = grids::elementWord(rsLishi.LD[static_cast<size_t>(ball)][k]);
        if (!element.isEmpty()) g->setTextMatrix(r, 10, element);
    }

    if (g->rows() >= grids::historyScrollRows(m.intBanben)) g->setTopRow(g->rows() - 1);

    g->setColWidth(0, issueColumnTwips(*g));
    for (int c = 1; c <= 10; ++c) g->setColWidth(c, grids::kNumberWidth);
    if (withFormulas)
        for (int i = 1; i <= m.intGsCount && 10 + i < g->cols(); ++i) g->setColWidth(10 + i, grids::kFormulaColumnWidth);
    g->setVisible(true);
}

void frmMain::QihaoXianshi()
{
    Module1& m = m1();
    if (!rsLishi.empty()) {
        m.lngQihao = rsLishi.QQH.back();
        Text3->setText(QString::number(rsLishi.SQQH.back()));
    }
    Text1->setText(QString::number(m.lngQihao));
}

}  // namespace app

// ---- handlers ----

namespace grids {

using app::frmMain;
using app::m1;

void Option1_Click(frmMain& w, int index)
{
    if (index < 0 || index > 15) return;
    app::Module1& m = m1();
    if (app::isTema()) {
        m.bolZhongleiXz[static_cast<size_t>(index)] = true;
        app::setCaptionColour(w.Option1[static_cast<size_t>(index)], kBlue);
    }
    m.intZhonglei = static_cast<int16_t>(index);
    app::hideGrids(w);
    if (w.Option3->isChecked()) {
        w.AddGongshiZhonglei();
        w.AddGongshiCsZhonglei();
        w.AddHaoma();
        w.Yansuan();
    }
    app::showGrids(w);
}

void Option3_MouseUp(frmMain& w)
{
    w.bolXsLei = !w.bolXsLei;
    w.Option3->setChecked(w.bolXsLei);
    app::hideGrids(w);
    if (w.bolXsLei) {
        w.AddGongshiZhonglei();
        w.AddGongshiCsZhonglei();
    } else {
        w.AddGongshi();
    }
    w.AddHaoma();
    w.Yansuan();
    app::showGrids(w);
}

void TabStrip1_Click(frmMain& w)
{
    app::Module1& m = m1();
    m.bolGsCN = !m.bolGsCN;
    {
        // The tab follows the text that column 1 holds.
        const QSignalBlocker quiet(w.TabStrip1);
        w.TabStrip1->setCurrentIndex(m.bolGsCN ? 0 : 1);
    }
    if (w.Option3->isChecked()) w.AddGongshiZhonglei();
    else w.AddGongshi();
}

void TabStrip2_Click(frmMain& w)
{
    if (!w.TabStrip2) return;
    m1().bolDuoxuan = w.TabStrip2->currentIndex() == 1;
}

void Command27_Click(frmMain& w)
{
    app::Module1& m = m1();
    for (int k = 0; k < 16; ++k) {
        m.bolZhongleiXz[static_cast<size_t>(k)] = false;
        app::setCaptionColour(w.Option1[static_cast<size_t>(k)], kBlack);
    }
}

void Check1_Click(frmMain& w)
{
    platform::BusyCursor busy;
    app::Module1& m = m1();
    platform::FlexGrid* g = w.MSFlexGrid1;
    const int total = formulaTableCount(app::dbFormula());
    {
        const QSignalBlocker quiet(w.HScroll1);
        w.HScroll1->setRange(1, pageMaximum(total));
    }
    g->setVisible(false);
    w.AddHaoma();
    if (w.Check1->isChecked()) {
        if (g->setCols(m.intGsCount + kHistoryFixedCols) == platform::FlexGrid::ErrOutOfMemory) {
            g->setCols(kPageFallbackCols);
            // The page of formula columns that fits is headed like a refill heads it (the 平特
            // edition's refill leaves a grid that refuses them without formula columns).
            for (int i = 1; i <= m.intGsCount && 10 + i < g->cols(); ++i) {
                g->setTextMatrix(0, 10 + i, formulaColumnHeading(i));
                g->setColWidth(10 + i, kFormulaColumnWidth);
            }
        }
    } else {
        if (app::isTema()) {
            const QSignalBlocker quiet(w.HScroll1);
            w.HScroll1->setMaximum(0);
        }
        g->setCols(kHistoryFixedCols);
    }
    w.Yansuan();
    g->setVisible(true);
}

void HScroll1_Change(frmMain& w)
{
    platform::BusyCursor busy;
    platform::FlexGrid* g = w.MSFlexGrid1;
    GridsState& st = gridsState();
    const int total = formulaTableCount(app::dbFormula());
    // Pages start at ordinals 1, 501, 1001 ...: a value inside a page (the thumb dragged, the
    // trough clicked) shows the page that holds it.
    int s = w.HScroll1->value();
    if (s >= 1 && pageStartOf(s) != s) {
        s = pageStartOf(s);
        const QSignalBlocker quiet(w.HScroll1);
        w.HScroll1->setValue(s);
    }
    if (s < 1) s = 1;
    const int n = total - s;

    g->setVisible(false);
    // The columns of the previous page go; the new ones start empty.
    g->setCols(kHistoryFixedCols);
    const int want = std::max(kHistoryFixedCols, kHistoryFixedCols + n + 1);
    if (g->setCols(want) == platform::FlexGrid::ErrOutOfMemory) g->setCols(kPageFallbackCols);
    for (int c = kFirstFormulaColumn; c < g->cols(); ++c) g->setColWidth(c, kFormulaColumnWidth);
    st.historyPageStart = s;
    verificationFormulas(w.Option3->isChecked());
    w.YansuanA();
    for (int i = 0; i <= n && kFirstFormulaColumn + i < g->cols(); ++i)
        g->setTextMatrix(0, kFirstFormulaColumn + i, pagedColumnHeading(s + i));
    g->setVisible(true);
}

void MSFlexGrid2_DblClick(frmMain& w)
{
    platform::FlexGrid* g = w.MSFlexGrid2;
    GridsState& st = gridsState();
    const int col = g->col();
    g->setVisible(false);
    if (col >= kFirstStatColumn) {
        // The formulas that the grid shows, ordered by the statistic of the column.
        if (auto sorted = loadSortedFormulas(app::dbFormula(), st.shownView, col)) st.list = std::move(*sorted);
    }
    redrawFormulaRows(*g, st.list, true);
    if (!st.list.empty()) {
        w.strGsText = st.list.back().gongshi;
        w.strGsTextCN = st.list.back().gongshiCN;
    }
    g->setVisible(true);
    if (g->rows() >= kFormulaScrollRows) g->setTopRow(g->rows() - 1);
}

void cmdDcexl_Click(frmMain& w)
{
    const bool withFormulas = w.Check1->isChecked();
    if (withFormulas) {
        const platform::MsgResult answer = platform::ui().messageBox(
            QStringLiteral("将本表导出到EXCEL，因为公式每一期验证数据较多可能需要数分钟，确认需要执行并等待吗？"),
            QStringLiteral("查询等待确认"), platform::MsgButtons::OkCancel, platform::MsgIcon::Question);
        if (answer != platform::MsgResult::Ok) return;
    }
    platform::FlexGrid* g = w.MSFlexGrid1;
    platform::Workbook book(QStringLiteral("Sheet1"));
    {
        platform::BusyCursor busy;
        g->setVisible(false);
        platform::Worksheet& sheet = book.sheet();
        copyGridToSheet(*g, sheet, true);
        if (withFormulas) {
            // Each formula column gets its formula's Chinese text in the row below the headings
            // (the first draw's row), also when the history holds no draw.
            const GridsState& st = gridsState();
            for (int c = kFirstFormulaColumn; c < g->cols(); ++c) {
                const int ordinal = st.historyPageStart + (c - kFirstFormulaColumn);
                if (ordinal < 1 || ordinal > static_cast<int>(st.historyFormulas.size())) continue;
                sheet.setText(1, c, st.historyFormulas[static_cast<size_t>(ordinal - 1)].gongshiCN);
            }
        }
        g->setVisible(true);
    }
    saveAndOpenWorkbook(book, QStringLiteral("lishi.xls"));
}

void mnuDcls_Click(frmMain& w) { cmdDcexl_Click(w); }

void mnuExl_Click(frmMain& w) { DaochuExcel(*w.MSFlexGrid2, QStringLiteral("gongshi.xls")); }

}  // namespace grids
