#include "platform/launcher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace platform {

namespace {

QList<LaunchRequest>& recorded()
{
    static QList<LaunchRequest> requests;
    return requests;
}

bool launchSwitchedOff() { return !qEnvironmentVariableIsEmpty("FORMULA_NO_LAUNCH"); }

bool launch(LaunchRequest::Kind kind, const QUrl& url, const QString& target)
{
    if (launchSwitchedOff()) {
        recorded().append(LaunchRequest{kind, target});
        return true;
    }
    return QDesktopServices::openUrl(url);
}

bool openLocalFile(LaunchRequest::Kind kind, const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile()) return false;
    const QString absolute = info.absoluteFilePath();
    return launch(kind, QUrl::fromLocalFile(absolute), absolute);
}

}  // namespace

bool openInEditor(const QString& path) { return openLocalFile(LaunchRequest::Editor, path); }

bool openDocument(const QString& path) { return openLocalFile(LaunchRequest::Document, path); }

bool openInBrowser(const QString& url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    if (!parsed.isValid() || parsed.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    return launch(LaunchRequest::Browser, parsed, url);
}

const QList<LaunchRequest>& launchRequests() { return recorded(); }

void clearLaunchRequests() { recorded().clear(); }

}  // namespace platform
