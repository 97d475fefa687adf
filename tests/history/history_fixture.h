#pragma once
// Shared set-up of the history tests: the program-wide state of an edition with the default
// settings and the lookup tables the draw-record builder reads, and copies of the shipped
// database files in a temporary folder.
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include "app/lookup.h"
#include "app/module1.h"

namespace history_test {

// Default settings, the lunar New Year table, the residue classes and the shipped starting
// five-element table of the year 2025.
inline void resetState(app::Banben banben = app::BanbenTema)
{
    app::resetModule1(banben);
    app::Module1& m = app::m1();
    app::fillChunjie();
    app::buildYushu();
    m.intWxYear = 2025;
    for (int n = 1; n <= 49; ++n) m.intHmWx[n] = static_cast<int16_t>(((n - 1) / 2) % 5 + m.intWxIni);
}

// Copies of the shipped database files of an edition in a temporary folder, open.
class Databases {
public:
    explicit Databases(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            const QString file = dir_.filePath(QStringLiteral("formula%1.mdb").arg(i + 1));
            EXPECT_TRUE(QFile::copy(QStringLiteral(TEST_BIN_DIR "/formula.mdb"), file));
            QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
            const QString name = QUuid::createUuid().toString();
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(file);
            EXPECT_TRUE(db.open());
            names_ << name;
            dbs_ << db;
        }
    }
    ~Databases()
    {
        for (QSqlDatabase& db : dbs_) db.close();
        dbs_.clear();
        for (const QString& n : names_) QSqlDatabase::removeDatabase(n);
    }
    const QList<QSqlDatabase>& all() const { return dbs_; }
    QSqlDatabase db(int i = 0) const { return dbs_[i]; }
    QString folder() const { return dir_.path(); }

    // The stored issues in issue order.
    QList<int> issues(int i = 0) const
    {
        QList<int> out;
        QSqlQuery q(dbs_[i]);
        q.exec(QStringLiteral("SELECT SQQH FROM Lishi ORDER BY SQQH"));
        while (q.next()) out << q.value(0).toInt();
        return out;
    }

private:
    QTemporaryDir dir_;
    QStringList names_;
    QList<QSqlDatabase> dbs_;
};

}  // namespace history_test
