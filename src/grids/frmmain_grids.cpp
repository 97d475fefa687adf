// The main window's grids: the formula grid (full list and category views), the history grid
// and the issue boxes, and the handlers of the category buttons, the view button Option3, the
// display tabs, the formula columns of the history grid, the sort and the spreadsheet exports.
#include <QLineEdit>

#include "app/categories.h"
#include "app/databases.h"
#include "app/frmmain.h"
#include "app/lookup.h"
#include "app/module1.h"
#include "platform/db.h"
#include "platform/flexgrid.h"

namespace app {

void frmMain::wireGrids() {}

void frmMain::AddGongshi()
{
    Module1& m = m1();
    platform::FlexGrid* g = MSFlexGrid2;
    g->setVisible(false);
    static const char* const headings[16] = {"序号", "公式", "种类", "生杀", "计算值", "对应号码", "", "最大连错",
                                             "最大连对", "最后连错", "最后连对", "码均正确率", "码均最大连错",
                                             "码均最大连对", "码均最后连错", "码均最后连对"};
    static const int widths[17] = {420, 4800, 0, 420, 600, 2000, 2800, 800, 800, 800, 800, 1000, 1200, 1200, 1200, 1200, 0};
    g->setCols(17);
    for (int c = 0; c < 16; ++c) g->setTextMatrix(0, c, QString::fromUtf8(headings[c]));
    g->setTextMatrix(0, 6, m.bolZqlJq ? QStringLiteral("正确率（加权算法）") : QStringLiteral("正确率"));
    for (int c = 0; c < 17; ++c) g->setColWidth(c, widths[c]);

    struct Row {
        int idx;
        int maType;
        bool kill;
        QString gongshi, gongshiCN;
    };
    std::vector<Row> list;
    if (dbFormula().isOpen()) {
        if (auto q = dbFormula().select(
                QStringLiteral("SELECT idx, MaType, bolKill, gongshi, gongshiCN FROM Gongshi ORDER BY Idx"))) {
            while (q->next())
                list.push_back({q->value(0).toInt(), q->value(1).toInt(), q->value(2).toInt() != 0,
                                q->value(3).toString(), q->value(4).toString()});
        }
    }
    m.intGsCount = static_cast<int16_t>(std::min<size_t>(list.size(), 32767));
    if (!list.empty()) {
        g->setRows(m.intGsCount + 1);
        for (int r = 1; r <= m.intGsCount; ++r) {
            const Row& f = list[static_cast<size_t>(r - 1)];
            g->setTextMatrix(r, 0, QString::number(r));
            g->setTextMatrix(r, 1, m.bolGsCN ? f.gongshiCN : f.gongshi);
            g->setTextMatrix(r, 2, categoryCaption(m.intBanben, f.maType));
            g->setTextMatrix(r, 3, f.kill ? QStringLiteral("杀") : QStringLiteral("生"));
            g->setTextMatrix(r, 16, QString::number(f.idx));
            g->setRow(r);
            g->setCol(0);
            const bool ticked = f.idx >= 0 && f.idx < 32768 && m.bolGsXz()[static_cast<size_t>(f.idx)];
            g->setCellBackColor(ticked ? 0xFF0000u : 0x8000000Fu);
            strGsText = f.gongshi;
            strGsTextCN = f.gongshiCN;
        }
        if (g->rows() >= 30) g->setTopRow(g->rows() - 1);
    }
    g->setVisible(true);
}

void frmMain::AddHaoma()
{
    Module1& m = m1();
    platform::FlexGrid* g = MSFlexGrid1;
    if (dbFormula().isOpen()) rsLishi.open(dbFormula());
    else rsLishi.clear();
    g->setVisible(false);
    const int n = std::min(rsLishi.count(), 32767);
    intLsCount = static_cast<int16_t>(n);
    g->setRows(n + 1);
    g->setCols(8);
    g->setTextMatrix(0, 0, QStringLiteral("期号"));
    g->setColWidth(0, 820);
    for (int i = 1; i <= 6; ++i) {
        g->setTextMatrix(0, i, QStringLiteral("落%1码").arg(i));
        g->setColWidth(i, 600);
    }
    g->setTextMatrix(0, 7, QStringLiteral("特码"));
    g->setColWidth(7, 600);
    for (int r = 1; r <= n; ++r) {
        const size_t k = static_cast<size_t>(r - 1);
        g->setTextMatrix(r, 0, QString::number(rsLishi.SQQH[k]));
        for (int i = 1; i <= 7; ++i) g->setTextMatrix(r, i, QString::number(rsLishi.LA[i][k]));
    }
    // The active zodiac values of the newest draw's zodiac year.
    if (n > 0) buildSx(zodiacYear(rsLishi.SQQH.back()));
    const int scrollFrom = m.intBanben == BanbenTema ? 30 : 40;
    if (g->rows() >= scrollFrom) g->setTopRow(g->rows() - 1);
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

void frmMain::AddGongshiZhonglei() {}

void frmMain::AddGongshiCsZhonglei() {}

void frmMain::XianshiLei() {}

}  // namespace app
