#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/launcher.h"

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
