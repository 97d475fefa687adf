#pragma once
// Copies of the shipped database files in a temporary program folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/paths.h"

namespace testfix {

// Copies each named file of the build's program folder into dir (writable).
inline void copyShipped(const QTemporaryDir& dir, const QStringList& files)
{
    for (const QString& f : files) {
        const QString target = dir.filePath(f);
        ASSERT_TRUE(QFile::copy(QDir(TEST_BIN_DIR).filePath(f), target)) << f.toStdString();
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
}

// Every database file the build ships.
inline QStringList shippedFiles()
{
    return {"formula.mdb", "trelmoor.mdb", "vandrel.mdb", "formula1.mdb", "formula2.mdb", "formula3.mdb",
            "formula4.mdb", "formula5.mdb", "formula6.mdb", "Wxset.mdb"};
}

// A temporary program folder for the length of a test; withShipped copies every shipped file in.
class ProgramFolder {
public:
    explicit ProgramFolder(bool withShipped = false)
    {
        platform::setProgramFolder(dir.path());
        if (withShipped) copyShipped(dir, shippedFiles());
    }
    ~ProgramFolder() { platform::setProgramFolder(QString()); }
    QString path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

}  // namespace testfix
