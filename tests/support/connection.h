#pragma once
// A named connection to a database file, open for the length of a test and removed after it.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

namespace testfix {

struct Connection {
    QString name;
    QSqlDatabase db;
    Connection(const QString& file, const QString& n) : name(n)
    {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        db.open();
    }
    ~Connection()
    {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    bool exec(const QString& sql) { return QSqlQuery(db).exec(sql); }
};

}  // namespace testfix
