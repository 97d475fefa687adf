#pragma once
// A main window started on copies of the shipped database files in a temporary program folder,
// with an empty settings store and a scripted user.
#include <gtest/gtest.h>

#include <QSettings>

#include <memory>

#include "app/databases.h"
#include "app/frmmain.h"
#include "app/module1.h"
#include "app/settings.h"
#include "platform/db.h"
#include "platform/ui.h"
#include "support/fixtures.h"

namespace testfix {

inline QSettings settingsStore(app::Banben b)
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, app::edition(b).appName);
}

// The keys stored in section IniSetting of the edition, with their texts.
inline QMap<QString, QString> storedSettings(app::Banben b)
{
    QSettings s(settingsStore(b));
    s.beginGroup(app::kIniSetting);
    QMap<QString, QString> out;
    for (const QString& k : s.childKeys()) out[k] = s.value(k).toString();
    return out;
}

inline void clearSettings(app::Banben b)
{
    QSettings s(settingsStore(b));
    s.clear();
    s.sync();
}

}  // namespace testfix

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int b = 0; b < 4; ++b) testfix::clearSettings(static_cast<app::Banben>(b));
    }
    void TearDown() override
    {
        window.reset();
        app::closeDatabases();
    }

    // Creates the main window of the edition and runs its start-up, as the program does.
    app::frmMain& start(app::Banben b)
    {
        window.reset();
        app::closeDatabases();
        app::resetModule1(b);
        window = std::make_unique<app::frmMain>();
        window->Form_Load();
        return *window;
    }

    // Adds draws to a database file of the program folder (issue and the seven numbers).
    void addDraw(const QString& file, int issue, std::array<int, 7> numbers = {1, 2, 3, 4, 5, 6, 7})
    {
        platform::Database db;
        ASSERT_TRUE(db.open(file));
        QVariantList v{issue, issue + 1};
        for (int n : numbers) v << n;
        ASSERT_TRUE(db.exec("INSERT INTO Lishi (SQQH, QQH, L1A, L2A, L3A, L4A, L5A, L6A, L7A) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                            v));
    }
    void addFormulas(const QString& file, int count)
    {
        platform::Database db;
        ASSERT_TRUE(db.open(file));
        for (int i = 1; i <= count; ++i)
            ASSERT_TRUE(db.exec("INSERT INTO Gongshi (MaType, bolKill, gongshi, gongshiCN, idx) VALUES (?, ?, ?, ?, ?)",
                                {i % 16, i % 2 ? -1 : 0, QString("L%1A+%1").arg(i % 7 + 1), QString("平%1码+%1").arg(i % 7 + 1), i}));
    }

    testfix::ProgramFolder folder{true};
    platform::ScriptedUi ui;
    platform::ScopedUi scopedUi{ui};
    std::unique_ptr<app::frmMain> window;
};
