#pragma once
#include <QString>

namespace platform {

// The program's folder: where its databases, downloads, exports and backups lie.
// It is the folder of the program file unless a test has pointed it elsewhere.
QString programFolder();
void setProgramFolder(const QString& folder);
// programFolder() joined with a file name.
QString programFile(const QString& name);

}  // namespace platform
