/*
 * Checks how loadSettings, setSetting and restoreDefaultSettings move values between an edition's
 * INI store and the Module1 state returned by m1(), once for each of the four editions. Each test
 * starts with the stores of every edition emptied and Module1 reset for the edition under test. It
 * then stores texts through platform::writeSetting, loads or changes settings, and compares both
 * the Module1 fields and the keys left in the store. The helpers read that same store directly
 * through QSettings, so a test can see exactly which keys were written.
 */
#include <gtest/gtest.h>

#include <QSettings>

#include "app/lookup.h"
#include "app/module1.h"
#include "app/settings.h"
#include "platform/settings.h"

using namespace app;

namespace {

// The tests read and clear this QSettings; store() below writes to the same INI file through
// platform::writeSetting under the same appName.
QSettings storeOf(Banben b) { return QSettings(QSettings::IniFormat, QSettings::UserScope, edition(b).appName); }

QStringList storedKeys(Banben b)
{
    QSettings s(storeOf(b));
    // childKeys lists only the keys directly inside the kIniSetting group, so counts and lists
    // below cover the settings alone.
    s.beginGroup(kIniSetting);
    return s.childKeys();
}

void store(Banben b, const QString& key, const QString& text)
{
    platform::writeSetting(edition(b).appName, kIniSetting, key, text);
}

class Settings : public ::testing::TestWithParam<Banben> {
protected:
    void SetUp() override
    {
        // Every edition's store is cleared, not only the parameter's, so the first test can show
        // that loading wrote to none of the four.
        for (int b = 0; b < 4; ++b) storeOf(static_cast<Banben>(b)).clear();
        resetModule1(GetParam());
    }
};

}  // namespace

TEST_P(Settings, FirstStartTakesEveryDefaultAndWritesNothing)
{
    // Values left over from a previous run of the program must not count.
    Module1& m = m1();
    // These fields start away from their defaults, so the checks below show that loadSettings
    // overwrites them even though no key is stored.
    m.bolSyBq = false;
    m.intJsqsIndex = 9;
    m.intSxIni = 0;
    loadSettings();
    EXPECT_FALSE(m.bolYear);
    EXPECT_EQ(m.intWxIni, 0);
    EXPECT_EQ(m.intBsIni, 0);
    EXPECT_EQ(m.intSxIni, 1);
    EXPECT_EQ(m.intDsIni, 1);
    EXPECT_FALSE(m.bolMaAddIni);
    EXPECT_FALSE(m.bolSxSetup);
    EXPECT_TRUE(m.bolXwSetup);
    EXPECT_TRUE(m.bolBsQzSetup);
    EXPECT_FALSE(m.bolWxQzSetup);
    EXPECT_FALSE(m.bolDasSetup);
    EXPECT_FALSE(m.bolDqjsSetup);
    EXPECT_FALSE(m.bolJsff);
    EXPECT_FALSE(m.bolGsfl);
    EXPECT_TRUE(m.bolRewDel);
    EXPECT_FALSE(m.bolLsXs);
    EXPECT_FALSE(m.bolDqkj);
    EXPECT_TRUE(m.bolSyBq);
    EXPECT_TRUE(m.bolZqlJq);
    // Index 3 gives a window of 300, the same pair as in jsqsWindow's table in LengthByIndex.
    EXPECT_EQ(m.intJsqsIndex, 3);
    EXPECT_EQ(m.intJsqs, 300);
    // The column name is derived, not stored; it becomes Canshu in the tests below that store YEAR
    // and LsXs as True.
    EXPECT_EQ(m.strCanshuCol, "PreCanshu");
    // With base 0 the colours count from 0; base 1 shifts them to 1..3 and the elements to 1..5,
    // as checked further down.
    EXPECT_EQ((std::array{m.intBsHong, m.intBsLan, m.intBsLv}), (std::array<int16_t, 3>{0, 1, 2}));
    EXPECT_EQ((std::array{m.intWxJin, m.intWxMu, m.intWxShui, m.intWxHuo, m.intWxTu}),
              (std::array<int16_t, 5>{0, 1, 2, 3, 4}));
    for (int b = 0; b < 4; ++b) EXPECT_TRUE(storeOf(static_cast<Banben>(b)).allKeys().isEmpty());
}

TEST_P(Settings, StoredValuesAreReadWithTheirDerivedValues)
{
    const Banben b = GetParam();
    store(b, "YEAR", "True");
    store(b, "WxIni", "1");
    store(b, "BsIni", "1");
    store(b, "SxIni", "0");
    store(b, "DsIni", "0");
    store(b, "LsXs", "True");
    store(b, "SyBq", "False");
    store(b, "JSFF", "True");
    // Index 0 gives a window of 0, which the check below marks as every draw.
    store(b, "JSQS", "0");
    store(b, "RewDel", "False");
    loadSettings();
    const Module1& m = m1();
    EXPECT_TRUE(m.bolYear);
    EXPECT_EQ(m.intSxIni, 0);
    EXPECT_EQ(m.intDsIni, 0);
    EXPECT_FALSE(m.bolSyBq);
    EXPECT_TRUE(m.bolJsff);
    EXPECT_EQ(m.intJsqs, 0);  // every draw
    EXPECT_EQ(m.strCanshuCol, "Canshu");
    EXPECT_EQ((std::array{m.intBsHong, m.intBsLan, m.intBsLv}), (std::array<int16_t, 3>{1, 2, 3}));
    EXPECT_EQ((std::array{m.intWxJin, m.intWxTu}), (std::array<int16_t, 2>{1, 5}));
    // The 平位 edition has no RewDel: its stored text is never read.
    EXPECT_EQ(m.bolRewDel, b == BanbenPingwei);
    // The key lists differ by one entry, and the comment above shows that entry is RewDel.
    EXPECT_EQ(static_cast<int>(iniKeys(b).size()), b == BanbenPingwei ? 19 : 20);
}

TEST_P(Settings, TextsOutsideTheKeysValuesGiveTheDefault)
{
    const Banben b = GetParam();
    const struct {
        const char* key;
        const char* text;
    } cases[] = {{"JSQS", "10"}, {"WxIni", "2"}, {"BsIni", "-1"}, {"SxIni", "abc"},
                 {"SyBq", "1"},  {"XwSetup", ""}, {"YEAR", "yes"}};
    for (const auto& c : cases) store(b, c.key, c.text);
    loadSettings();
    const Module1& m = m1();
    EXPECT_EQ(m.intJsqs, 300);
    EXPECT_EQ(m.intWxIni, 0);
    EXPECT_EQ(m.intBsIni, 0);
    EXPECT_EQ(m.intSxIni, 1);
    EXPECT_TRUE(m.bolSyBq);
    EXPECT_TRUE(m.bolXwSetup);
    EXPECT_FALSE(m.bolYear);
    // Nothing is written back.
    EXPECT_EQ(platform::readSetting(edition(b).appName, kIniSetting, "JSQS", ""), "10");
}

TEST_P(Settings, ChangingOneSettingStoresThatKeyAlone)
{
    const Banben b = GetParam();
    store(b, "YEAR", "True");
    loadSettings();
    Module1& m = m1();

    // For an on/off key the integer 1 is stored as the text True.
    ASSERT_TRUE(setSetting("LsXs", 1));
    EXPECT_TRUE(m.bolLsXs);
    EXPECT_EQ(m.strCanshuCol, "Canshu");
    // Only the changed key joins the YEAR text that was stored before loading.
    EXPECT_EQ((QStringList{"LsXs", "YEAR"}), storedKeys(b));
    EXPECT_EQ(platform::readSetting(edition(b).appName, kIniSetting, "LsXs", ""), "True");

    // Index 7 becomes a window of 1000, while the store keeps the index text 7.
    ASSERT_TRUE(setSetting("JSQS", 7));
    EXPECT_EQ(m.intJsqs, 1000);
    EXPECT_EQ(platform::readSetting(edition(b).appName, kIniSetting, "JSQS", ""), "7");
    ASSERT_TRUE(setSetting("BsIni", 1));
    EXPECT_EQ(m.intBsLv, 3);
    ASSERT_TRUE(setSetting("WxIni", 1));
    EXPECT_EQ(m.intWxTu, 5);
    ASSERT_TRUE(setSetting("YEAR", 0));
    EXPECT_EQ(platform::readSetting(edition(b).appName, kIniSetting, "YEAR", ""), "False");
    // Changing YEAR leaves the window index that was set earlier unchanged.
    EXPECT_EQ(m.intJsqsIndex, 7);
    EXPECT_FALSE(m.bolYear);

    // Out of range or unknown: nothing changes.
    EXPECT_FALSE(setSetting("JSQS", 10));
    EXPECT_EQ(m.intJsqs, 1000);
    EXPECT_FALSE(setSetting("NoSuchKey", 1));
    // The five keys are YEAR, LsXs, JSQS, BsIni and WxIni; the two rejected calls added none.
    EXPECT_EQ(storedKeys(b).size(), 5);

    // RewDel exists only outside the 平位 edition.
    EXPECT_EQ(setSetting("RewDel", 0), b != BanbenPingwei);
    EXPECT_EQ(storedKeys(b).contains("RewDel"), b != BanbenPingwei);
    if (b != BanbenPingwei) {
        EXPECT_FALSE(m.bolRewDel);
    }
}

TEST_P(Settings, ZodiacBaseRecomputesTheActiveValues)
{
    loadSettings();
    Module1& m = m1();
    m.lngSxYear = 2015;
    // setSetting recomputes intSx at once, without another loadSettings. For 2015 with base 0,
    // class 7 gets 0 and class 0 gets 7.
    ASSERT_TRUE(setSetting("SxIni", 0));
    EXPECT_EQ(m.intSx[7], 0);  // 羊 in its own year
    EXPECT_EQ(m.intSx[0], 7);  // 鼠
    m.bolSxSetup = true;
    // With bolSxSetup set, base 1 gives 1 for class 0 and 12 for class 11.
    ASSERT_TRUE(setSetting("SxIni", 1));
    EXPECT_EQ(m.intSx[0], 1);
    EXPECT_EQ(m.intSx[11], 12);
}

TEST_P(Settings, RestoreDefaultsLeavesTheCalculationPanelAlone)
{
    const Banben b = GetParam();
    store(b, "JSFF", "True");
    store(b, "GSFL", "True");
    store(b, "DasSetup", "True");
    store(b, "JSQS", "7");
    store(b, "DsIni", "0");
    loadSettings();
    // The reset writes every key of the edition (19 or 20) but keeps JSFF and GSFL; JSQS goes back
    // to index 3 and so to a window of 300.
    ASSERT_TRUE(restoreDefaultSettings());
    const Module1& m = m1();
    EXPECT_FALSE(m.bolDasSetup);
    EXPECT_EQ(m.intJsqs, 300);
    EXPECT_EQ(m.intDsIni, 1);
    EXPECT_TRUE(m.bolJsff);
    EXPECT_TRUE(m.bolGsfl);
    const QString app = edition(b).appName;
    EXPECT_EQ(platform::readSetting(app, kIniSetting, "DasSetup", ""), "False");
    EXPECT_EQ(platform::readSetting(app, kIniSetting, "JSQS", ""), "3");
    EXPECT_EQ(platform::readSetting(app, kIniSetting, "SxIni", ""), "1");
    EXPECT_EQ(platform::readSetting(app, kIniSetting, "JSFF", ""), "True");
    EXPECT_EQ(storedKeys(b).size(), b == BanbenPingwei ? 19 : 20);
    EXPECT_EQ(storedKeys(b).contains("RewDel"), b != BanbenPingwei);
}

TEST(SettingsWindow, LengthByIndex)
{
    // Window lengths for indexes 0..9; no other index is checked here.
    const int16_t expected[10] = {0, 100, 200, 300, 500, 600, 800, 1000, 1500, 3000};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(jsqsWindow(i), expected[i]);
}

INSTANTIATE_TEST_SUITE_P(EveryEdition, Settings,
                         ::testing::Values(BanbenTema, BanbenPingte, BanbenPingwei, BanbenPingma),
                         [](const auto& info) { return edition(info.param).program.toStdString(); });
