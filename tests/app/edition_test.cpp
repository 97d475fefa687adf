#include <gtest/gtest.h>

#include "app/edition.h"

TEST(Edition, EachProgramHasItsOwnSettingsAndDatabase)
{
    using namespace app;
    EXPECT_EQ(edition(BanbenTema).appName, "ZRVTKQTM");
    EXPECT_EQ(edition(BanbenPingte).appName, "ZRVTKQPT");
    EXPECT_EQ(edition(BanbenPingwei).appName, "ZRVTKQPM");
    EXPECT_EQ(edition(BanbenPingma).appName, "ZRVTKQPL");
    EXPECT_EQ(edition(BanbenPingwei).dbFiles.size(), 6);
    EXPECT_EQ(edition(BanbenPingma).dbFiles.front(), "vandrel.mdb");
}

TEST(Edition, CaptionsThatCarryTheEdition)
{
    using namespace app;
    const struct {
        Banben banben;
        const char* tag;
        const char* main0;   // first two category buttons of the main window and the search window
        const char* main1;
        const char* gscsss0;  // first category button of the parameter-condition search
        const char* lslb0;    // first category button of the position-value list
    } cases[] = {
        {BanbenTema, "[特码版]", "特码", "生肖", "特码", "特码"},
        {BanbenPingte, "[平特版]", "平特码", "平特肖", "平特码", "平特码"},
        {BanbenPingwei, "[平位版]", "平位码", "平位肖", "号码", "号码"},
        {BanbenPingma, "[平码版]", "平码", "平肖", "平码", "号码"},
    };
    for (const auto& c : cases) {
        const Edition& e = edition(c.banben);
        SCOPED_TRACE(e.program.toStdString());
        EXPECT_EQ(e.tag, QString::fromUtf8(c.tag));
        EXPECT_EQ(e.option1Caption0, QString::fromUtf8(c.main0));
        EXPECT_EQ(e.option1Caption1, QString::fromUtf8(c.main1));
        EXPECT_EQ(e.gscsssOption1Caption0, QString::fromUtf8(c.gscsss0));
        EXPECT_EQ(e.lslbOption1Caption0, QString::fromUtf8(c.lslb0));
    }
}
