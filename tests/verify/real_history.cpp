/*
 * Prepares the real draw history for tests. startupTables resets the program-wide tables for an
 * edition and rebuilds them as start-up does, with a fixed element table. loadRealHistory runs it
 * first, copies the shipped database into its own temporary directory, imports the history file
 * into the copy and loads the draws from it. importRealHistory only imports, using the tables as
 * they stand. Each import opens a named SQLite connection inside an inner block, so the handle is
 * gone before removeDatabase drops the connection.
 */
#include "verify/real_history.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>

#include "app/lookup.h"
#include "app/module1.h"
#include "app/startup_steps.h"
#include "history/history_import.h"

namespace fixture {

void startupTables(app::Banben banben)
{
    app::resetModule1(banben);
    app::Module1& m = app::m1();
    app::fillChunjie();
    app::buildNumberTables();
    m.intWxYear = 2025;
    // Numbers take the five element values in pairs: 1 and 2 get 0, 3 and 4 get 1, up to 9 and 10
    // with 4, then 11 and 12 wrap back to 0.
    for (int n = 1; n <= 49; ++n) m.intHmWx[n] = static_cast<int16_t>(((n - 1) / 2) % 5);
    app::buildYearTables(QStringLiteral("2025001"), nullptr);
}

bool importRealHistory(const QString& file)
{
    const QString connection = QStringLiteral("real-history-import");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(file);
        ok = db.open() && history::importWholeHistoryFile({db}, kRealHistoryFile).ok;
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

std::unique_ptr<RealHistory> loadRealHistory(app::Banben banben, QString* why)
{
    if (!QFile::exists(kRealHistoryFile)) {
        *why = QStringLiteral("the real history is not there: ") + kRealHistoryFile;
        return nullptr;
    }
    startupTables(banben);
    auto rh = std::make_unique<RealHistory>();
    // The database file lives in rh's temporary directory, so it is only there while the returned
    // RealHistory exists.
    rh->file = rh->dir.filePath(QStringLiteral("formula.mdb"));
    QFile::copy(QDir(TEST_BIN_DIR).filePath(QStringLiteral("formula.mdb")), rh->file);
    QFile::setPermissions(rh->file, QFile::ReadOwner | QFile::WriteOwner);
    const QString connection = QStringLiteral("real-history");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(rh->file);
        if (db.open()) {
            const history::ImportResult r = history::importWholeHistoryFile({db}, kRealHistoryFile);
            if (!r.ok) *why = r.error;
            auto h = r.ok ? verify::History::load(db, why) : std::nullopt;
            if (h) {
                rh->history = std::move(*h);
                ok = true;
            }
            db.close();
        } else {
            *why = QStringLiteral("cannot open ") + rh->file;
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return ok ? std::move(rh) : nullptr;
}

}  // namespace fixture
