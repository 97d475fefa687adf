#pragma once
// Handing a file or an address to the desktop: the text editor for a text file just written, the
// web browser for a page of the update server, the default application for a spreadsheet file.
// Everything goes through the desktop's opener (xdg-open) as a program with its argument, never
// through a shell command line.
//
// The desktop may be unable to open the target (no opener installed, no application for the kind
// of file or address, as on a bare machine). Then the user is told so with the notice given to the
// call, at once or, when the opener reports the failure a moment later, as soon as it does; the
// notice says what was written where, or which address to open.
//
// With the environment variable FORMULA_NO_LAUNCH set (tests), nothing is started; the request is
// recorded in launchRequests() instead, and simulateLaunchFailure() makes the desktop fail.
#include <QList>
#include <QString>

namespace platform {

// The message box shown when the desktop cannot open the target; an empty text shows nothing.
struct LaunchNotice {
    QString text;
    QString title;
};

// Opens the text file at path in the desktop's text editor; returns at once.
// False when the request could not be handed over (missing file, no opener).
bool openInEditor(const QString& path, const LaunchNotice& notice = {});

// Opens url (http or https only) in the web browser; returns at once.
// False for another kind of address or when the request could not be handed over.
bool openInBrowser(const QString& url, const LaunchNotice& notice = {});

// Opens the file at path with the desktop's default application for its kind (spreadsheets).
bool openDocument(const QString& path, const LaunchNotice& notice = {});

struct LaunchRequest {
    enum Kind { Editor, Browser, Document };
    Kind kind;
    QString target;   // the file's absolute path, or the address
};

// Requests recorded while FORMULA_NO_LAUNCH is set, oldest first.
const QList<LaunchRequest>& launchRequests();
void clearLaunchRequests();
// While FORMULA_NO_LAUNCH is set: every later request fails as on a desktop without an opener
// (it is still recorded).
void simulateLaunchFailure(bool fail);

}  // namespace platform
