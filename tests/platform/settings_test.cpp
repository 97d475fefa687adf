/*
 * Tests the settings helpers, which keep text values by application name, section and key in the
 * user's INI store, with bool and int readers and writers built on that text. The fixture empties
 * the store before each test, so no result depends on an earlier run. Cases cover defaults for
 * absent or ill-typed text, the exact text written, and that reads and writes touch no other key.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QSettings>

#include "platform/settings.h"

using namespace platform;

namespace {

const QString kApp = QStringLiteral("PlatformSettingsTest");
const QString kSection = QStringLiteral("Section");

class SettingsStoreTest : public ::testing::Test {
protected:
    // Opens the store with the same format, scope and application name that the direct checks
    // below use.
    void SetUp() override { QSettings(QSettings::IniFormat, QSettings::UserScope, kApp).clear(); }
};

}  // namespace

TEST_F(SettingsStoreTest, AbsentKeyGivesDefaultAndWritesNothing)
{
    EXPECT_EQ(readSetting(kApp, kSection, "Key", "dflt"), "dflt");
    EXPECT_TRUE(readBool(kApp, kSection, "Flag", true));
    EXPECT_FALSE(readBool(kApp, kSection, "Flag", false));
    EXPECT_EQ(readInt(kApp, kSection, "Number", 42), 42);
    // An empty key list shows that falling back to a default does not store the default.
    EXPECT_TRUE(QSettings(QSettings::IniFormat, QSettings::UserScope, kApp).allKeys().isEmpty());
}

TEST_F(SettingsStoreTest, ValuesAreStoredAsTextAndReadBack)
{
    ASSERT_TRUE(writeBool(kApp, kSection, "Flag", true));
    ASSERT_TRUE(writeBool(kApp, kSection, "Other", false));
    ASSERT_TRUE(writeInt(kApp, kSection, "Number", 3));
    ASSERT_TRUE(writeInt(kApp, kSection, "Negative", -12));
    ASSERT_TRUE(writeSetting(kApp, kSection, "Text", QStringLiteral("2015001, 特码; a=b")));

    // Booleans are stored as the words True and False, which readSetting returns as they are.
    EXPECT_EQ(readSetting(kApp, kSection, "Flag", ""), "True");
    EXPECT_EQ(readSetting(kApp, kSection, "Other", ""), "False");
    EXPECT_EQ(readSetting(kApp, kSection, "Number", ""), "3");
    EXPECT_TRUE(readBool(kApp, kSection, "Flag", false));
    EXPECT_FALSE(readBool(kApp, kSection, "Other", true));
    EXPECT_EQ(readInt(kApp, kSection, "Number", 0), 3);
    EXPECT_EQ(readInt(kApp, kSection, "Negative", 0), -12);
    EXPECT_EQ(readSetting(kApp, kSection, "Text", ""), QStringLiteral("2015001, 特码; a=b"));

    // Another application name is another store; another section another group.
    EXPECT_EQ(readSetting(kApp + "X", kSection, "Flag", "?"), "?");
    // A section acts as a group, so the same key in another section is absent.
    EXPECT_EQ(readSetting(kApp, "OtherSection", "Flag", "?"), "?");
}

TEST_F(SettingsStoreTest, TextThatIsNotOfTheTypeGivesDefault)
{
    struct Case {
        const char* stored;
        int boolResult;  // readBool: 1 True, 0 False, -1 the default
        int intResult;   // readInt with default 77
    } cases[] = {
        {"True", 1, 77}, {"False", 0, 77}, {"true", 1, 77}, {"FALSE", 0, 77}, {" True ", 1, 77},
        {"1", -1, 1},    {"-1", -1, -1},   {"yes", -1, 77}, {"", -1, 77},     {"3", -1, 3},
        {" 9 ", -1, 9},  {"2.5", -1, 77},  {"3a", -1, 77},  {"99999999999", -1, 77},
    };
    // Bool text matches after trimming and ignoring case; only whole numbers that fit in an int
    // are read as ints, so " 9 " gives 9 while "2.5", "3a" and "99999999999" give 77.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(writeSetting(kApp, kSection, "K", QString::fromUtf8(c.stored)));
        if (c.boolResult < 0) {
            EXPECT_TRUE(readBool(kApp, kSection, "K", true));
            EXPECT_FALSE(readBool(kApp, kSection, "K", false));
        } else {
            // The default passed is the opposite of the expected value, so a match cannot come
            // from falling back: stored "FALSE" is read with default true and must still give
            // false.
            EXPECT_EQ(readBool(kApp, kSection, "K", !c.boolResult), c.boolResult == 1);
        }
        EXPECT_EQ(readInt(kApp, kSection, "K", 77), c.intResult);
        // Reading never rewrites the stored text.
        EXPECT_EQ(readSetting(kApp, kSection, "K", "?"), QString::fromUtf8(c.stored));
    }
}

TEST_F(SettingsStoreTest, WritingOneKeyLeavesTheOthers)
{
    writeSetting(kApp, kSection, "A", "1");
    writeSetting(kApp, kSection, "B", "2");
    writeSetting(kApp, kSection, "A", "5");
    EXPECT_EQ(readSetting(kApp, kSection, "A", ""), "5");
    EXPECT_EQ(readSetting(kApp, kSection, "B", ""), "2");
}
