// The draw-record builder: the worked draws 2007001 and 2014122 under the settings that change
// them, the editions, the zodiac year at the lunar New Year, and numbers the line rule can give
// outside 1 to 49.
#include <functional>
#include <map>
#include <set>

#include "history/history_fixture.h"
#include "history/lishi_record.h"

using history::BuildLishiRecord;
using history::LishiRecord;
using history::LishiWriterKind;

namespace {

// Tests the builder that turns the shared module's issue and numbers into one history record of
// named columns. Each table case resets the program-wide state for an edition, applies its
// settings, puts its issue and numbers on `app::m1()`, builds with one writer kind and compares
// only the columns it lists. The other tests check the column list, that a draw in range fills
// every column, the zodiac and sorted values the builder leaves on the module, the yearly shift of
// elements, and columns left empty when no rule applies. The builder reads everything from the
// shared module, so reset, settings and draw must be set in that order before each build.
struct BuilderCase {
    const char* name;
    app::Banben banben;
    std::function<void(app::Module1&)> settings;
    int32_t issue;
    // Index 0 stays 0 in every case; positions 1 to 7 are the draw, and position 7 is the one the
    // sorted-column test treats as unsorted.
    std::array<int16_t, 8> numbers;   // 1..7 used
    LishiWriterKind writer;
    // Only these columns are compared, so a case lists just the columns its settings or draw
    // change.
    std::map<QString, int> expected;
};

// On failure gtest prints the case name instead of the raw bytes of the struct.
void PrintTo(const BuilderCase& c, std::ostream* os) { *os << c.name; }

const std::array<int16_t, 8> k2007001 = {0, 10, 20, 30, 40, 45, 49, 7};
const std::array<int16_t, 8> k2014122 = {0, 25, 3, 48, 12, 7, 36, 49};
// Leaves every setting as `resetState` left it.
auto defaults = [](app::Module1&) {};

std::vector<BuilderCase> builderCases()
{
    return {
        {"2007001 draw-level values", app::BanbenTema, defaults, 2007001, k2007001, LishiWriterKind::WholeFile,
         {{"SQQH", 2007001}, {"SQHH", 1}, {"QQH", 2007002}, {"QHH", 2}, {"PF", 194}, {"PFW", 4}, {"PH", 32},
          {"PHW", 2}, {"PFH", 5}, {"PFHW", 5}, {"ZF", 201}, {"ZFW", 1}, {"ZH", 39}, {"ZHW", 9}, {"ZFH", 3},
          {"ZFHW", 3}, {"SQQW", 1}, {"SQHW", 1}, {"QHHW", 2}, {"QHW", 2}}},
        {"2007001 with YEAR and Dqkj", app::BanbenTema,
         [](app::Module1& m) { m.bolYear = true; m.bolDqkj = true; }, 2007001, k2007001, LishiWriterKind::WholeFile,
         {{"SQHH", 10}, {"QHH", 11}, {"QHHW", 0}, {"QHW", 1}}},
        {"2014122 defaults", app::BanbenTema, defaults, 2014122, k2014122, LishiWriterKind::WholeFile,
         {{"D1A", 3}, {"D2A", 7}, {"D3A", 12}, {"D4A", 25}, {"D5A", 36}, {"D6A", 48}, {"D7A", 49},
          {"L1A", 25}, {"L1B", 1}, {"L1C", 1}, {"L1E", 2}, {"L1F", 5}, {"L1G", 7}, {"L1H", 4}, {"L1I", 7},
          {"L1J", 7}, {"L1K", 1}, {"L1L", 1}, {"L1M", 1}, {"L1N", 3}, {"L1P", 3}, {"L1Q", 5},
          {"L2B", 3}, {"L2I", 5}, {"L4B", 12}, {"L4C", 0}, {"L4I", 8}, {"D3I", 12}, {"L7I", 7}, {"D7I", 1},
          {"PH", 41}, {"PF", 131}, {"PFH", 5}, {"ZH", 54}, {"ZF", 180}, {"ZFH", 9}, {"SQHH", 5}, {"QHH", 6},
          {"QHHW", 6}, {"QHW", 3}}},
        {"2014122 XwSetup off", app::BanbenTema, [](app::Module1& m) { m.bolXwSetup = false; }, 2014122, k2014122,
         LishiWriterKind::WholeFile, {{"L4I", 12}, {"L1I", 1}}},
        {"2014122 SxSetup on", app::BanbenTema, [](app::Module1& m) { m.bolSxSetup = true; }, 2014122, k2014122,
         LishiWriterKind::WholeFile, {{"D4I", 7}, {"D3I", 8}, {"L4B", 8}, {"L1B", 7}, {"L2B", 5}, {"L1I", 7}}},
        {"2014122 DasSetup on, special-number edition", app::BanbenTema,
         [](app::Module1& m) { m.bolDasSetup = true; }, 2014122, k2014122, LishiWriterKind::WholeFile,
         {{"L1K", 0}, {"L4K", 1}, {"D1K", 0}, {"L1L", 0}, {"D1L", 0}}},
        {"2014122 DasSetup on, 平特 edition", app::BanbenPingte, [](app::Module1& m) { m.bolDasSetup = true; },
         2014122, k2014122, LishiWriterKind::WholeFile, {{"L1K", 0}, {"L4K", 1}, {"D1K", 1}, {"D1L", 1}, {"L7K", 0},
                                                          {"D7K", 1}}},
        {"2014122 bases", app::BanbenTema,
         [](app::Module1& m) {
             // Every other setting keeps its reset value, so the expected columns of this case
             // follow from these base values alone.
             m.intSxIni = 0;
             m.intDsIni = 0;
             m.intBsIni = 1;
             m.intBsHong = 1, m.intBsLan = 2, m.intBsLv = 3;
         },
         2014122, k2014122, LishiWriterKind::WholeFile,
         {{"L1B", 0}, {"L1I", 6}, {"L1H", 3}, {"L1C", 2}, {"L1P", 5}, {"L4C", 1}, {"L4P", 2}, {"D7C", 3}}},
        {"2014013: serial at the New Year entry is the year before", app::BanbenTema, defaults, 2014013, k2014122,
         LishiWriterKind::WholeFile, {{"L1B", 1}, {"L1I", 6}}},
        {"numbers 0 and 50 to 60", app::BanbenTema, defaults, 2014122, {0, 0, 55, 60, 12, 7, 36, 50},
         LishiWriterKind::WholeFile,
         {{"L1B", 8 /* intSx(11) in 2014 */}, {"L1C", 2}, {"L1D", 0}, {"L1E", 0}, {"L1F", 0}, {"L1G", 0},
          {"L1H", 1}, {"L1J", 0}, {"L1K", 0}, {"L1L", 0}, {"L1M", 0}, {"L1N", 0}, {"L1Q", 0}, {"L2D", 0},
          {"L2C", 2}, {"L7D", 0}, {"D1A", 0}, {"D6A", 60}}},
    };
}

class BuilderTable : public ::testing::TestWithParam<BuilderCase> {};

TEST_P(BuilderTable, ColumnsAsWorkedOut)
{
    // Reset comes first so the settings applied next are not wiped, and the draw goes on the
    // module last because the builder reads it from there.
    const BuilderCase& c = GetParam();
    history_test::resetState(c.banben);
    app::Module1& m = app::m1();
    c.settings(m);
    m.lngQihao = c.issue;
    m.intLuoHaoma = c.numbers;
    const LishiRecord rec = BuildLishiRecord(c.writer);
    for (const auto& [column, value] : c.expected) {
        const auto got = rec.value(column);
        // ASSERT stops the case before the empty optional would be dereferenced.
        ASSERT_TRUE(got.has_value()) << column.toStdString();
        EXPECT_EQ(*got, value) << column.toStdString();
    }
}

// Cases are named by index because their names hold spaces and other characters that gtest does
// not allow in a test name.
INSTANTIATE_TEST_SUITE_P(Draws, BuilderTable, ::testing::ValuesIn(builderCases()),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(Builder, ColumnSetIsTheDerivedColumnsOfLishi)
{
    const QStringList& names = LishiRecord::columnNames();
    // The set having the same size as the list shows the 244 names are all distinct.
    ASSERT_EQ(names.size(), 244);
    EXPECT_EQ(std::set<QString>(names.begin(), names.end()).size(), 244u);
    EXPECT_EQ(names.first(), "L1A");
    EXPECT_EQ(names[12], "D1A");
    EXPECT_EQ(names.mid(24, 8), QStringList({"L1N", "D1N", "L1M", "D1M", "L1P", "D1P", "L1Q", "D1Q"}));
    EXPECT_EQ(names[224], "SQQH");
    EXPECT_EQ(names.last(), "QHW");
    // Lookup ignores case, so "l7q" finds the drawn column of position 7 for attribute Q; a name
    // not in the list gives -1.
    EXPECT_EQ(LishiRecord::columnIndex("l7q"), LishiRecord::attributeIndex(false, 7, 'Q'));
    EXPECT_EQ(LishiRecord::columnIndex("canshu"), -1);
}

TEST(Builder, EveryColumnHasAValueForADrawInRange)
{
    history_test::resetState();
    app::m1().lngQihao = 2014122;
    app::m1().intLuoHaoma = k2014122;
    const LishiRecord rec = BuildLishiRecord(LishiWriterKind::WholeFile);
    // With every number in 1 to 49 each column holds a value, unlike the out-of-range draws below.
    for (int c = 0; c < LishiRecord::kColumnCount; ++c)
        EXPECT_TRUE(rec.values[c].has_value()) << LishiRecord::columnNames()[c].toStdString();
    // The special number is not sorted: its sorted columns equal its drawn ones but for I.
    for (char x : history::kShuxing) {
        if (x != 'I') {
            EXPECT_EQ(rec.D(7, x), rec.L(7, x)) << x;
        }
    }
}

TEST(Builder, LeavesTheDrawsZodiacYearBehind)
{
    history_test::resetState();
    app::Module1& m = app::m1();
    m.lngQihao = 2014122;
    m.intLuoHaoma = k2014122;
    // The record is dropped; only what the build leaves on the module is checked. The sorted
    // numbers show the first six ascending, 25 3 48 12 7 36 becoming 3 7 12 25 36 48, with the
    // special number 49 kept last.
    BuildLishiRecord(LishiWriterKind::WholeFile);
    EXPECT_EQ(m.lngSxYear, 2014);
    EXPECT_EQ(m.strSxHaoma[6], "01、13、25、37、49");   // 马, the zodiac of 2014
    EXPECT_EQ(m.intSx[6], 1);
    EXPECT_EQ((std::array<int16_t, 8>{0, 3, 7, 12, 25, 36, 48, 49}), m.intShunHaoma);
}

// Every writer in every edition takes the zodiac values of the draw's own zodiac year, whatever
// values it finds.
TEST(Builder, EveryWriterTakesTheZodiacValuesOfTheDrawsYear)
{
    for (LishiWriterKind writer : {LishiWriterKind::Online, LishiWriterKind::WholeFile, LishiWriterKind::Newer,
                                   LishiWriterKind::Typed, LishiWriterKind::Backup}) {
        for (app::Banben banben : {app::BanbenTema, app::BanbenPingte, app::BanbenPingwei, app::BanbenPingma}) {
            history_test::resetState(banben);
            app::Module1& m = app::m1();
            // Values of 100 and up cannot be a zodiac value, so the expected 1 proves each writer
            // recomputed them for the draw's year.
            for (int k = 0; k < 12; ++k) m.intSx[k] = static_cast<int16_t>(100 + k);
            m.lngQihao = 2014122;
            m.intLuoHaoma = k2014122;
            const LishiRecord rec = BuildLishiRecord(writer);
            // 25 belongs to zodiac 6 (马) in 2014, the year's own zodiac: value 1.
            EXPECT_EQ(*rec.L(1, 'B'), 1) << int(writer) << " " << banben;
            EXPECT_EQ(m.strSxHaoma[6], "01、13、25、37、49");
        }
    }
}

// A year outside the lunar New Year table has the calendar year as its zodiac year.
TEST(Builder, ZodiacYearOutsideTheLunarTableIsTheCalendarYear)
{
    history_test::resetState();
    app::Module1& m = app::m1();
    m.intLuoHaoma = k2014122;
    // Issue 2014013 comes before the 2014 New Year entry and so counts as 2013; 3000 and 2097 lie
    // outside the table and keep their calendar year.
    for (const auto& [issue, year] : {std::pair{3000001, 3000}, std::pair{2097050, 2097}, std::pair{2014013, 2013}}) {
        m.lngQihao = issue;
        BuildLishiRecord(LishiWriterKind::WholeFile);
        EXPECT_EQ(m.lngSxYear, year) << issue;
        EXPECT_EQ(m.lngSxYear, app::zodiacYear(issue)) << issue;
    }
}

TEST(Builder, ElementsMoveOneNumberUpEachYearAfterTheTablesYear)
{
    history_test::resetState();
    app::Module1& m = app::m1();
    m.intWxYear = 2014;
    // With each marker equal to its number, the result names the number whose element was taken.
    for (int n = 1; n <= 49; ++n) m.intHmWx[n] = static_cast<int16_t>(n);   // a marker per number
    m.lngQihao = 2015100;
    m.intLuoHaoma = {0, 2, 1, 49, 10, 20, 30, 40};
    const LishiRecord rec = BuildLishiRecord(LishiWriterKind::WholeFile);
    // One year after 2014 each number takes the element of the number one below: 2 gives 1, 1
    // wraps to 49, and 49 gives 48.
    EXPECT_EQ(*rec.L(1, 'D'), 1);
    EXPECT_EQ(*rec.L(2, 'D'), 49);
    EXPECT_EQ(*rec.L(3, 'D'), 48);
    m.lngQihao = 2014100;
    // In the table's own year, 2014, number 2 keeps its own marker.
    EXPECT_EQ(*BuildLishiRecord(LishiWriterKind::WholeFile).L(1, 'D'), 2);
}

// What the rules cannot give stays empty (NULL in the row), never a value of another draw.
TEST(Builder, ValuesWithoutARuleStayEmpty)
{
    history_test::resetState();
    app::Module1& m = app::m1();
    // A six-digit issue gets no serial, so SQHH, QHH and QHHW stay empty, while QQH is still the
    // issue plus one, 200702.
    m.lngQihao = 200701;   // six digits
    // 99 lies outside 1 to 49, so L1D has no value and D6D, 99 sorted into sixth place, has none
    // either; L1A still keeps the raw 99.
    m.intLuoHaoma = {0, 99, 2, 3, 4, 5, 6, 7};
    const LishiRecord rec = BuildLishiRecord(LishiWriterKind::WholeFile);
    EXPECT_FALSE(rec.L(1, 'D').has_value());
    EXPECT_FALSE(rec.D(6, 'D').has_value());
    EXPECT_EQ(*rec.L(1, 'A'), 99);
    EXPECT_FALSE(rec.value("SQHH").has_value());
    EXPECT_FALSE(rec.value("QHH").has_value());
    EXPECT_FALSE(rec.value("QHHW").has_value());
    EXPECT_EQ(*rec.value("QQH"), 200702);
}

}  // namespace
