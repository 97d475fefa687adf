#pragma once
// A program folder with copies of the shipped databases, opened as the program opens them, a
// scripted user and helpers to put formulas into table Gongshi and read them back.
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QStringList>

#include "app/databases.h"
#include "app/module1.h"
#include "formulas/gongshi_table.h"
#include "platform/db.h"
#include "platform/launcher.h"
#include "platform/ui.h"
#include "support/fixtures.h"
#include "formulas/qt_print.h"

namespace libfix {

// A formula row as the tests write it: "category|杀 or 生|gongshi|gongshiCN".
inline QString rowText(const formulas::GongshiRow& r)
{
    return QStringLiteral("%1|%2|%3|%4").arg(r.maType).arg(r.bolKill ? "杀" : "生", r.gongshi, r.gongshiCN);
}

class Library {
public:
    explicit Library(app::Banben banben = app::BanbenTema)
    {
        app::resetModule1(banben);
        EXPECT_TRUE(app::openDatabases().isEmpty());
        platform::clearLaunchRequests();
    }
    ~Library()
    {
        app::closeDatabases();
        app::resetModule1(app::BanbenTema);
        platform::clearLaunchRequests();
    }

    platform::Database& db() { return app::dbFormula(); }

    // Stores the rows ("category|杀|gongshi|gongshiCN") numbered 1..n, as a renumbered library is.
    void put(const QStringList& rows) { put(db(), rows); }
    static void put(platform::Database& db, const QStringList& rows)
    {
        int idx = 0;
        for (const QString& row : rows) {
            const QStringList f = row.split(u'|');
            ASSERT_EQ(f.size(), 4) << row.toStdString();
            ASSERT_TRUE(db.exec("INSERT INTO Gongshi (MaType, bolKill, gongshi, gongshiCN, idx) VALUES (?, ?, ?, ?, ?)",
                                {f[0].toInt(), f[1] == "杀" ? -1 : 0, f[2], f[3], ++idx}))
                << db.lastError().toStdString();
        }
    }

    // The library in the table's order, each row as put() takes it.
    QStringList rows() { return rows(db()); }
    static QStringList rows(platform::Database& db)
    {
        QStringList out;
        for (const formulas::GongshiRow& r : formulas::readGongshi(db)) out << rowText(r);
        return out;
    }
    QList<int> idx() { return formulas::gongshiIdxInTableOrder(db()); }
    static QList<int> numbers(int n)
    {
        QList<int> l;
        for (int k = 1; k <= n; ++k) l << k;
        return l;
    }

    // The ticks 1..n of the current tick set, as a text of 1 and 0.
    static QString ticks(int n)
    {
        QString t;
        for (int k = 1; k <= n; ++k) t += app::m1().bolGsXz()[static_cast<size_t>(k)] ? u'1' : u'0';
        return t;
    }
    static void setTicks(const QString& pattern)
    {
        auto& flags = app::m1().bolGsXz();
        for (int k = 1; k <= pattern.size(); ++k) flags[static_cast<size_t>(k)] = pattern.at(k - 1) == u'1';
    }

    testfix::ProgramFolder folder{true};
    platform::ScriptedUi ui;

private:
    platform::ScopedUi scoped_{ui};
};

}  // namespace libfix
