#pragma once
// A database file of the program (SQLite) with its own connection.
//  - open() never creates a file: a missing file is an error with a clear message.
//  - exec() / select() / scalar() take bound values; text values are never spliced into SQL.
//  - Every failure is reported through the result and lastError().
//  - Field lookup by name ignores letter case, as Jet compares field names.
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

class QSqlDatabase;

namespace platform {

class Database {
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens an existing file; a relative name is taken in the program's folder.
    bool open(const QString& fileName);
    void close();
    // Closes and opens the same file again.
    bool reopen();
    bool isOpen() const;

    QString path() const { return path_; }               // full path of the open (or last) file
    QString connectionName() const { return connection_; }
    QString lastError() const { return error_; }
    // The underlying connection, for code that needs Qt SQL directly.
    QSqlDatabase handle() const;

    // Runs one statement with positional values (? in sql) bound in order.
    bool exec(const QString& sql, const QVariantList& values = {});
    // Runs a query; the result is read forward with next(). Empty on failure.
    std::optional<QSqlQuery> select(const QString& sql, const QVariantList& values = {});
    // The first column of the first row; an invalid QVariant when there is no row or on failure.
    QVariant scalar(const QString& sql, const QVariantList& values = {});

    // The engine's quick check of the whole file (every page, index and record): false, with what
    // is wrong in lastError(), for a damaged file or one that cannot be read through.
    bool quickCheck();

    bool hasTable(const QString& table) const;
    // Column names of a table in their order; empty when there is no such table.
    QStringList columns(const QString& table) const;

    bool beginTransaction();
    bool commit();
    bool rollback();

private:
    std::optional<QSqlQuery> run(const QString& sql, const QVariantList& values, bool forwardOnly);
    void setError(const QString& what, const QString& detail);

    QString connection_;
    QString path_;
    QString error_;
    friend class Transaction;
};

// Rolls back on scope exit unless commit() succeeded. The database's lastError() keeps the failure
// that ended the transaction, not a failure of the rollback that followed.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool active() const { return active_; }   // began and neither committed nor rolled back
    bool commit();
    void rollback();

private:
    Database& db_;
    bool active_ = false;
};

// The value of a named field of the current row, the name in any letter case;
// an invalid QVariant when the row has no such field.
QVariant field(const QSqlQuery& query, const QString& name);
int fieldIndex(const QSqlRecord& record, const QString& name);

}  // namespace platform
