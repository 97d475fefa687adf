/*
 * Checks the per-edition data in app::edition: the settings name each program stores under, its
 * database files, and the captions that differ by edition. Also checks categoryCaption's sixteen
 * category captions in every caption place, which match a shared list except at categories 0, 1
 * and 14.
 */
#include <gtest/gtest.h>

#include "app/categories.h"
#include "app/edition.h"

TEST(Edition, EachProgramHasItsOwnSettingsAndDatabase)
{
    using namespace app;
    // Each edition has its own appName. Stored settings are written under that name, so the four
    // programs do not share settings.
    EXPECT_EQ(edition(BanbenTema).appName, "ZRVTKQTM");
    EXPECT_EQ(edition(BanbenPingte).appName, "ZRVTKQPT");
    EXPECT_EQ(edition(BanbenPingwei).appName, "ZRVTKQPM");
    EXPECT_EQ(edition(BanbenPingma).appName, "ZRVTKQPL");
    // 平位 has six database files, one for each of its positions.
    EXPECT_EQ(edition(BanbenPingwei).dbFiles.size(), 6);
    EXPECT_EQ(edition(BanbenPingma).dbFiles.front(), "vandrel.mdb");
}

TEST(Edition, CaptionsThatCarryTheEdition)
{
    using namespace app;
    // Each row gives one edition's tag and the caption that comes first in each of five places.
    // The places are the main and search windows, the condition search, the position-value list
    // and the search window's plans.
    const struct {
        Banben banben;
        const char* tag;
        const char* main0;   // first two category buttons of the main window and the search window
        const char* main1;
        const char* gscsss0;  // first category button of the parameter-condition search
        const char* lslb0;    // first category button of the position-value list
        const char* gsgl0;    // first plan label of the search window
    } cases[] = {
        {BanbenTema, "[特码版]", "特码", "生肖", "特码", "特码", "特码"},
        {BanbenPingte, "[平特版]", "平特码", "平特肖", "平特码", "平特码", "平特码"},
        {BanbenPingwei, "[平位版]", "平位码", "平位肖", "号码", "号码", "平码"},
        {BanbenPingma, "[平码版]", "平码", "平肖", "平码", "号码", "平码"},
    };
    for (const auto& c : cases) {
        const Edition& e = edition(c.banben);
        SCOPED_TRACE(e.program.toStdString());
        EXPECT_EQ(e.tag, QString::fromUtf8(c.tag));
        EXPECT_EQ(e.option1Caption0, QString::fromUtf8(c.main0));
        EXPECT_EQ(e.option1Caption1, QString::fromUtf8(c.main1));
        EXPECT_EQ(e.gscsssOption1Caption0, QString::fromUtf8(c.gscsss0));
        EXPECT_EQ(e.lslbOption1Caption0, QString::fromUtf8(c.lslb0));
        EXPECT_EQ(e.gsglLabel4Caption0, QString::fromUtf8(c.gsgl0));
    }
}

// The sixteen captions of each place in each edition: the main window's and the search window's
// category buttons, the search window's plan labels and the condition search's category buttons.
TEST(Edition, CategoryCaptionsOfEveryPlace)
{
    using namespace app;
    // The sixteen category captions by category index 0..15. Only indices 0, 1 and 14 differ
    // between editions and places.
    const QStringList common = QStringLiteral("特码 生肖 数头 数尾 数合 码单双 合单双 畜兽 半波 段数 大小 波色 五行 肖位 大小双 半头")
                                   .split(u' ');
    const struct {
        Banben banben;
        CaptionPlace place;
        // Categories 0, 1 and 14 are the only ones that change. For example, 14 is 大小双 on buttons
        // but 半单双 in plan labels and breakdown tabs.
        const char* first;    // categories 0, 1 and 14, where the places and editions differ
        const char* second;
        const char* fifteenth;
    } cases[] = {
        {BanbenTema, CaptionPlace::CategoryButtons, "特码", "生肖", "大小双"},
        {BanbenPingte, CaptionPlace::CategoryButtons, "平特码", "平特肖", "大小双"},
        {BanbenPingwei, CaptionPlace::CategoryButtons, "平位码", "平位肖", "大小双"},
        {BanbenPingma, CaptionPlace::CategoryButtons, "平码", "平肖", "大小双"},
        {BanbenTema, CaptionPlace::PlanLabels, "特码", "生肖", "半单双"},
        {BanbenPingte, CaptionPlace::PlanLabels, "平特码", "生肖", "半单双"},
        {BanbenPingwei, CaptionPlace::PlanLabels, "平码", "生肖", "半单双"},
        {BanbenPingma, CaptionPlace::PlanLabels, "平码", "生肖", "半单双"},
        {BanbenTema, CaptionPlace::ConditionSearch, "特码", "生肖", "大小双"},
        {BanbenPingte, CaptionPlace::ConditionSearch, "平特码", "生肖", "大小双"},
        {BanbenPingwei, CaptionPlace::ConditionSearch, "号码", "生肖", "大小双"},
        {BanbenPingma, CaptionPlace::ConditionSearch, "平码", "生肖", "大小双"},
        {BanbenTema, CaptionPlace::BreakdownTabs, "特码", "生肖", "半单双"},
        {BanbenPingte, CaptionPlace::BreakdownTabs, "特码", "生肖", "半单双"},
        {BanbenPingwei, CaptionPlace::BreakdownTabs, "特码", "生肖", "半单双"},
        {BanbenPingma, CaptionPlace::BreakdownTabs, "平码", "生肖", "半单双"},
        {BanbenTema, CaptionPlace::PositionList, "特码", "生肖", "大小双"},
        {BanbenPingte, CaptionPlace::PositionList, "平特码", "生肖", "大小双"},
        {BanbenPingwei, CaptionPlace::PositionList, "号码", "生肖", "大小双"},
        {BanbenPingma, CaptionPlace::PositionList, "号码", "生肖", "大小双"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << edition(c.banben).program.toStdString() << " place " << int(c.place));
        // Starts from the shared list and overwrites only the three captions that change, so each
        // row shows all sixteen.
        QStringList expected = common;
        expected[0] = QString::fromUtf8(c.first);
        expected[1] = QString::fromUtf8(c.second);
        expected[14] = QString::fromUtf8(c.fifteenth);
        QStringList shown;
        for (int k = 0; k < kCategoryCount; ++k) shown << categoryCaption(c.banben, k, c.place);
        // Compared as one joined string, so a mismatch prints the whole row of captions at once.
        EXPECT_EQ(shown.join(u' ').toStdString(), expected.join(u' ').toStdString());
        // Category indices outside 0..kCategoryCount−1 give an empty caption rather than a
        // neighbour's.
        EXPECT_EQ(categoryCaption(c.banben, -1, c.place), QString());
        EXPECT_EQ(categoryCaption(c.banben, kCategoryCount, c.place), QString());
    }
}
