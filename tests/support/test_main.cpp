// Entry point of every test program: a QApplication (offscreen) so that widgets, timers
// and the event loop work, and a settings store kept apart from the user's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    qputenv("FORMULA_NO_LAUNCH", "1");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QStandardPaths::setTestModeEnabled(true);
    // Test mode would send the settings store to ~/.qttest: keep it in the temporary folder.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, config.path());
    QApplication qapp(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
