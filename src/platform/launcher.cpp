#include "platform/launcher.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include <memory>

#include "platform/ui.h"

namespace platform {

namespace {

QList<LaunchRequest>& recorded()
{
    static QList<LaunchRequest> requests;
    return requests;
}

bool& failureSimulated()
{
    static bool fail = false;
    return fail;
}

bool launchSwitchedOff() { return !qEnvironmentVariableIsEmpty("FORMULA_NO_LAUNCH"); }

// How long the opener has to report a failure. An opener that hands the target to a program of
// its own may run until the user closes that program; what it says after this is not the user's
// concern any more.
constexpr int kReportWindowMs = 10000;

void tell(const LaunchNotice& notice)
{
    if (notice.text.isEmpty()) return;
    ui().messageBox(notice.text, notice.title, MsgButtons::OkOnly, MsgIcon::Exclamation);
}

// Starts the desktop's opener on the target; false when it could not be started. A failure that
// the opener reports within the report window is told later.
bool startOpener(const QString& opener, const QString& argument, const LaunchNotice& notice)
{
    // Not parented: a program that the opener runs in the foreground outlives this one's exit.
    auto* process = new QProcess;
    process->setProgram(opener);
    process->setArguments({argument});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start();
    if (!process->waitForStarted(5000)) {
        delete process;
        return false;
    }
    auto watching = std::make_shared<bool>(true);
    QTimer::singleShot(kReportWindowMs, process, [watching] { *watching = false; });
    QObject::connect(process, &QProcess::finished, process,
                     [process, watching, notice](int exitCode, QProcess::ExitStatus status) {
                         const bool failed = status != QProcess::NormalExit || exitCode != 0;
                         if (failed && *watching) {
                             *watching = false;
                             // Told from the event loop, not from inside the process's signal.
                             QTimer::singleShot(0, [notice] { tell(notice); });
                         }
                         process->deleteLater();
                     });
    return true;
}

bool launch(LaunchRequest::Kind kind, const QUrl& url, const QString& target, const LaunchNotice& notice)
{
    if (launchSwitchedOff()) {
        recorded().append(LaunchRequest{kind, target});
        if (failureSimulated()) {
            tell(notice);
            return false;
        }
        return true;
    }
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    const bool started = opener.isEmpty()
                             ? QDesktopServices::openUrl(url)
                             : startOpener(opener, url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded),
                                           notice);
    if (!started) tell(notice);
    return started;
}

bool openLocalFile(LaunchRequest::Kind kind, const QString& path, const LaunchNotice& notice)
{
    const QFileInfo info(path);
    if (!info.isFile()) {
        tell(notice);
        return false;
    }
    const QString absolute = info.absoluteFilePath();
    return launch(kind, QUrl::fromLocalFile(absolute), absolute, notice);
}

}  // namespace

bool openInEditor(const QString& path, const LaunchNotice& notice)
{
    return openLocalFile(LaunchRequest::Editor, path, notice);
}

bool openDocument(const QString& path, const LaunchNotice& notice)
{
    return openLocalFile(LaunchRequest::Document, path, notice);
}

bool openInBrowser(const QString& url, const LaunchNotice& notice)
{
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    if (!parsed.isValid() || parsed.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        tell(notice);
        return false;
    }
    return launch(LaunchRequest::Browser, parsed, url, notice);
}

const QList<LaunchRequest>& launchRequests() { return recorded(); }

void clearLaunchRequests() { recorded().clear(); }

void simulateLaunchFailure(bool fail) { failureSimulated() = fail; }

}  // namespace platform
