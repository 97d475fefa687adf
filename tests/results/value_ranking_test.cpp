// The category-value ranking window: ErrarrLei rebuilt per category with its values' names, the
// re-sort, and the direction kept across closing.
#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>

#include "results/value_slots.h"
#include "results_fixture.h"

using namespace app;
using results::frmErrarrLei;

namespace {

// Signs valued 1 to 12 in order (鼠 = 1 ... 猪 = 12).
void zodiacInOrder()
{
    for (int k = 0; k < 12; ++k) m1().intSx[size_t(k)] = int16_t(k + 1);
}

QStringList numbers(int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i) out << QString::number(i);
    return out;
}

}  // namespace

TEST_F(ResultsTest, EveryCategoryNamesItsValuesByTheirTallies)
{
    struct Case {
        int cat;
        int dsIni;
        QStringList names;   // by ascending tally index
        QList<int> nums;     // ErrarrLei's num of each, in the same order
    };
    const QList<int> zeroToEleven = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    const Case cases[] = {
        {0, 1, numbers(1, 49), {}},
        {1, 1, {"猪", "鼠", "牛", "虎", "兔", "龙", "蛇", "马", "羊", "猴", "鸡", "狗"}, zeroToEleven},
        {2, 1, numbers(0, 4), {0, 1, 2, 3, 4}},
        {3, 1, numbers(0, 9), {}},
        {4, 1, numbers(1, 13), {}},
        {5, 1, {"码双", "码单"}, {0, 1}},
        {6, 1, {"和双", "和单"}, {0, 1}},
        {7, 1, {"牲畜", "野兽"}, {0, 1}},
        {8, 1, {"红双", "红单", "蓝双", "蓝单", "绿双", "绿单"}, {0, 1, 2, 3, 4, 5}},
        {9, 1, {"7", "1", "2", "3", "4", "5", "6"}, {7, 1, 2, 3, 4, 5, 6}},
        {9, 0, numbers(0, 6), {0, 1, 2, 3, 4, 5, 6}},
        {10, 1, {"码小", "码大"}, {0, 1}},
        {11, 1, {"红", "蓝", "绿"}, {1, 2, 3}},
        {12, 1, {"金", "木", "水", "火", "土"}, {1, 2, 3, 4, 5}},
        {13, 1, numbers(1, 12), {}},
        {14, 1, {"小双", "小单", "大双", "大单"}, {0, 1, 2, 3}},
        {15, 1, {"0头双", "0头单", "1头双", "1头单", "2头双", "2头单", "3头双", "3头单", "4头双", "4头单"}, {}},
    };
    start(BanbenTema);
    zodiacInOrder();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cat);
        Module1& m = m1();
        m.intDsIni = int16_t(c.dsIni);
        m.intJsZhonglei = int16_t(c.cat);
        // Distinct tallies rising with the index, so that the ranking lists the values by index.
        for (int i = 0; i < 50; ++i) {
            m.intLeiETrrcount[size_t(i)] = int16_t(i + 1);
            m.intLeiErrcount[size_t(i)] = int16_t(i + 1);
            m.intLeiTrrcount[size_t(i)] = 0;
        }
        results::showValueRanking(true);
        platform::FlexGrid& g = *frmErrarrLei::existing()->MSFlexGrid1;
        EXPECT_EQ(column(g, 1), c.names);
        QList<int> stored;
        auto q = dbFormula().select("SELECT num FROM ErrarrLei ORDER BY ETrrcount");
        while (q && q->next()) stored << q->value(0).toInt();
        EXPECT_EQ(stored.size(), c.names.size());
        if (!c.nums.isEmpty()) {
            EXPECT_EQ(stored, c.nums);
        }
    }
}

TEST_F(ResultsTest, ValueRankingVerdictsStatisticsAndReSort)
{
    start(BanbenTema);
    Module1& m = m1();
    m.intJsZhonglei = 11;   // 波色: 红 1, 蓝 2, 绿 3
    // One keep formula kept 蓝: the other two are excluded once.
    m.intLeiETrrcount = {};
    m.intLeiTrrcount = {};
    m.intLeiETrrcount[1] = m.intLeiTrrcount[1] = 1;
    m.intLeiETrrcount[3] = m.intLeiTrrcount[3] = 1;
    results::showValueRanking(false);
    frmErrarrLei* w = frmErrarrLei::existing();
    EXPECT_FALSE(w->Command2->isVisibleTo(w));
    platform::FlexGrid& g = *w->MSFlexGrid1;
    ASSERT_EQ(g.rows(), 4);
    EXPECT_EQ(column(g, 1), (QStringList{"蓝", "红", "绿"}));
    EXPECT_EQ(column(g, 5), (QStringList{"保留", "滤杀", "滤杀"}));
    EXPECT_EQ(column(g, 4), (QStringList{"0", "1", "1"}));
    EXPECT_EQ(foreColor(g, 1, 3), 0u);
    EXPECT_EQ(foreColor(g, 2, 5), 65280u);
    EXPECT_EQ(g.textMatrix(0, 2), QStringLiteral("杀留Err值"));
    platform::FlexGrid& s = *w->MSFlexGrid3;
    ASSERT_EQ(s.rows(), 3);
    EXPECT_EQ(s.textMatrix(2, 0), "1");
    EXPECT_EQ(s.textMatrix(2, 1), "2");
    EXPECT_EQ(s.textMatrix(2, 2), QStringLiteral("红 绿 "));

    // Column 1 sorts by num (descending after the first flip), with the re-sort's headings.
    g.setCol(1);
    w->MSFlexGrid1_DblClick();
    EXPECT_EQ(column(g, 1), (QStringList{"绿", "蓝", "红"}));
    EXPECT_EQ(g.textMatrix(0, 2), QStringLiteral("杀留Err值（公式错误值）"));
    EXPECT_EQ(g.textMatrix(0, 4), QStringLiteral("留码Err值（公式错误值）"));
    EXPECT_EQ(s.textMatrix(2, 2), QStringLiteral("红 绿 "));
    // The verdict column has no key: the order stays, the direction flips.
    g.setCol(5);
    w->MSFlexGrid1_DblClick();
    EXPECT_EQ(column(g, 1), (QStringList{"绿", "蓝", "红"}));
    EXPECT_FALSE(frmErrarrLei::bolFanxiang());

    // The direction survives closing the window: the next fill is descending.
    g.setCol(2);
    w->MSFlexGrid1_DblClick();
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(frmErrarrLei::existing(), nullptr);
    results::showValueRanking(true);
    EXPECT_EQ(column(*frmErrarrLei::existing()->MSFlexGrid1, 1), (QStringList{"红", "绿", "蓝"}));
}
