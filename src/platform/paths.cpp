/*
 * Gives the program's folder: the override when one is set and non-empty, otherwise the
 * executable's directory; programFile joins a name onto that folder.
 */
#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>

namespace platform {

namespace {
QString& folderOverride()
{
    static QString folder;
    return folder;
}
}  // namespace

QString programFolder()
{
    if (!folderOverride().isEmpty()) return folderOverride();
    return QCoreApplication::applicationDirPath();
}

// Setting an empty folder ends the override.
void setProgramFolder(const QString& folder) { folderOverride() = folder; }

QString programFile(const QString& name) { return QDir(programFolder()).filePath(name); }

}  // namespace platform
