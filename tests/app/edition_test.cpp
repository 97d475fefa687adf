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
