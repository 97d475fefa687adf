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

// A temporary program folder for the length of a test.
class ProgramFolder {
public:
    ProgramFolder() { platform::setProgramFolder(dir.path()); }
    ~ProgramFolder() { platform::setProgramFolder(QString()); }
    QTemporaryDir dir;
};

}  // namespace testfix
