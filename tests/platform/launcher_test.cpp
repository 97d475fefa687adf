#include <gtest/gtest.h>

#include <QFile>
#include <QTest>
#include <QTemporaryDir>

#include "platform/launcher.h"
#include "platform/ui.h"

using namespace platform;

// The test programs run with FORMULA_NO_LAUNCH set: requests are recorded, nothing starts.
TEST(Launcher, RecordsRequestsInsteadOfStartingPrograms)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("FORMULA_NO_LAUNCH"));
    clearLaunchRequests();
    QTemporaryDir dir;
    const QString text = dir.filePath("更新至2014002期历史号码.txt");
    const QString sheet = dir.filePath("lishi.xls");
    for (const QString& path : {text, sheet}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    EXPECT_TRUE(openInEditor(text));
    EXPECT_TRUE(openInBrowser(QStringLiteral("https://update.example.com/index-1.html")));
    EXPECT_TRUE(openDocument(sheet));

    ASSERT_EQ(launchRequests().size(), 3);
    EXPECT_EQ(launchRequests()[0].kind, LaunchRequest::Editor);
    EXPECT_EQ(launchRequests()[0].target, text);
    EXPECT_EQ(launchRequests()[1].kind, LaunchRequest::Browser);
    EXPECT_EQ(launchRequests()[1].target, QStringLiteral("https://update.example.com/index-1.html"));
    EXPECT_EQ(launchRequests()[2].kind, LaunchRequest::Document);
    EXPECT_EQ(launchRequests()[2].target, sheet);
    clearLaunchRequests();
    EXPECT_TRUE(launchRequests().isEmpty());
}

TEST(Launcher, RefusesWhatItCannotOpenSafely)
{
    clearLaunchRequests();
    QTemporaryDir dir;
    EXPECT_FALSE(openInEditor(dir.filePath("missing.txt")));
    EXPECT_FALSE(openInEditor(dir.path()));   // a folder is not a text file
    for (const char* url : {"file:///etc/passwd", "notepad.exe x.txt", "javascript:alert(1)",
                            "https://", "ftp://update.example.com/lhgs.doc", ""})
        EXPECT_FALSE(openInBrowser(QString::fromUtf8(url))) << url;
    EXPECT_TRUE(launchRequests().isEmpty());
}

namespace {

// The desktop's opener replaced by a script that ends with the given exit code, found first on
// the PATH, with launching switched on for the scope.
class FakeOpener {
public:
    explicit FakeOpener(int exitCode)
        : oldPath_(qgetenv("PATH")), oldNoLaunch_(qgetenv("FORMULA_NO_LAUNCH"))
    {
        const QString script = dir_.filePath("xdg-open");
        QFile f(script);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\necho \"$1\" > \"%1\"\nexit %2\n").arg(dir_.filePath("asked"), QString::number(exitCode)).toUtf8());
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        qputenv("PATH", dir_.path().toUtf8() + ":" + oldPath_);
        qunsetenv("FORMULA_NO_LAUNCH");
    }
    ~FakeOpener()
    {
        qputenv("PATH", oldPath_);
        qputenv("FORMULA_NO_LAUNCH", oldNoLaunch_);
    }
    QString asked() const
    {
        QFile f(dir_.filePath("asked"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
    }

private:
    QTemporaryDir dir_;
    QByteArray oldPath_, oldNoLaunch_;
};

// Runs the event loop until the condition holds, for at most five seconds.
template <class Condition>
bool waitUntil(Condition condition)
{
    for (int i = 0; i < 100 && !condition(); ++i) QTest::qWait(50);
    return condition();
}

}  // namespace

// A desktop whose opener finds no application reports it a moment later: the user is told with
// the call's notice. An opener that succeeds tells nothing.
TEST(Launcher, TellsTheUserWhenTheDesktopCannotOpen)
{
    ScriptedUi ui;
    ScopedUi scoped(ui);
    const LaunchNotice notice{QStringLiteral("请在浏览器中打开 https://update.example.com/lhgs.doc"), QStringLiteral("打开网址")};
    {
        FakeOpener opener(3);
        ui.answerButton(MsgResult::Ok);
        EXPECT_TRUE(openInBrowser(QStringLiteral("https://update.example.com/lhgs.doc"), notice));
        ASSERT_TRUE(waitUntil([&] { return ui.calls().size() == 1; }));
        EXPECT_EQ(ui.calls()[0].text, notice.text);
        EXPECT_EQ(ui.calls()[0].title, notice.title);
        EXPECT_EQ(opener.asked(), QStringLiteral("https://update.example.com/lhgs.doc"));
    }
    ui.clear();
    {
        FakeOpener opener(0);
        QTemporaryDir dir;
        const QString path = dir.filePath("无法识别公式.txt");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        EXPECT_TRUE(openInEditor(path, notice));
        ASSERT_TRUE(waitUntil([&] { return opener.asked() == path; }));
        QTest::qWait(200);
        EXPECT_TRUE(ui.calls().isEmpty());
    }
    // Nothing to hand over: told at once.
    ui.answerButton(MsgResult::Ok);
    EXPECT_FALSE(openDocument(QStringLiteral("/nonexistent/lishi.xls"), notice));
    EXPECT_EQ(ui.calls().size(), 1);
}
