#pragma once
// Compaction of a database file: the engine writes a compacted copy of the open database beside
// it, the copy is checked (it reads as a sound database holding every row of every table), and it
// then replaces the file in one step. The handle is opened again on the file afterwards, so every
// user of it goes on working; when anything fails the file stays as it was and is open again too.
#include <QString>

namespace platform {
class Database;
}

namespace history {

// The compacted copy of the special-number edition's database; it stays beside the database.
inline const QString kCompactCopy = QStringLiteral("formulaTmp.mdb");

struct CompactResult {
    bool ok = false;
    QString error;     // why the file was not replaced (or, rarely, could not be opened again)
};

// Compacts the file of db into copyName (in the same folder; an earlier copy is deleted first) and
// puts the copy in the place of the file. db is open on the file afterwards in every case but the
// one where it cannot be opened at all any more (error says so).
CompactResult compactDatabase(platform::Database& db, const QString& copyName = kCompactCopy);

}  // namespace history
