#pragma once
// Handing a file or an address to the desktop: the text editor for a text file just written, the
// web browser for a page of the update server, the default application for a spreadsheet file.
// Everything goes through the desktop's URL handler (xdg-open), never through a shell command line.
// With the environment variable FORMULA_NO_LAUNCH set (tests), nothing is started; the request is
// recorded in launchRequests() instead.
#include <QList>
#include <QString>

namespace platform {

// Opens the text file at path in the desktop's text editor; returns at once.
// False when the request could not be handed over (missing file, no handler).
bool openInEditor(const QString& path);

// Opens url (http or https only) in the web browser; returns at once.
// False for another kind of address or when the request could not be handed over.
bool openInBrowser(const QString& url);

// Opens the file at path with the desktop's default application for its kind (spreadsheets).
bool openDocument(const QString& path);

struct LaunchRequest {
    enum Kind { Editor, Browser, Document };
    Kind kind;
    QString target;   // the file's absolute path, or the address
};

// Requests recorded while FORMULA_NO_LAUNCH is set, oldest first.
const QList<LaunchRequest>& launchRequests();
void clearLaunchRequests();

}  // namespace platform
