#pragma once
// The real draw history (data/marksix-1993-2025.txt in the repository, 4,288 draws) imported by
// the history's own importer into a copy of the shipped database, with the program-wide tables
// built as start-up builds them. Tests that use it fail when it cannot be loaded; the benchmarks
// load it too.
#include <QString>
#include <QTemporaryDir>

#include <memory>

#include "app/edition.h"
#include "verify/history.h"

namespace fixture {

inline const QString kRealHistoryFile = QStringLiteral(TEST_DATA_DIR "/marksix-1993-2025.txt");

// The lookup tables of start-up for the edition (default settings, zodiac year of issue 2025001,
// a fixed element table for the tests: numbers in pairs take the elements in turn).
void startupTables(app::Banben banben);

struct RealHistory {
    QTemporaryDir dir;
    QString file;             // the database file holding the imported history
    verify::History history;  // the same draws as the engine's column store
};

// Imports the real history, as the program imports it, into the database file `file`; false when
// the file cannot be opened or the import failed. The program-wide tables are used as they stand.
bool importRealHistory(const QString& file);

// Nothing (with the reason in *why) when the history file is absent or the import failed.
std::unique_ptr<RealHistory> loadRealHistory(app::Banben banben, QString* why);

}  // namespace fixture
