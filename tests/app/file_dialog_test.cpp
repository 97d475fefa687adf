// The import dialogs on a first start: the build's folders beside the programs with the draw
// history ready to import, and Qt's file dialog opening in the folder with an empty name box and
// Qt's own texts in Chinese. The picture is left in the temporary folder (file-dialog.png).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>

#include "app/startup.h"
#include "mainwindow_fixture.h"

TEST(FirstStart, BuildMakesTheImportFoldersWithTheHistory)
{
    // TEST_BIN_DIR is the build's program folder. The build must have made both import folders
    // there.
    const QDir bin(QStringLiteral(TEST_BIN_DIR));
    EXPECT_TRUE(bin.exists(QStringLiteral("公式文本")));
    ASSERT_TRUE(bin.exists(QStringLiteral("历史号码")));
    QFile history(bin.filePath(QStringLiteral("历史号码/历史号码1993-2025.txt")));
    ASSERT_TRUE(history.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = history.readAll().split('\n');
    // The shipped history starts with the draw 1993001 followed by a space, and has at least 4288
    // lines.
    EXPECT_TRUE(lines.first().startsWith("1993001 "));
    EXPECT_GE(lines.size(), 4288);
}

TEST_F(MainWindowTest, FileDialogOpensInTheFolderWithAnEmptyNameBoxAndQtSpeaksChinese)
{
    // installQtTranslation gives null when Qt's Chinese translation files are not found.
    QTranslator* translator = app::installQtTranslation(*qApp);
    ASSERT_TRUE(translator) << "Qt's Chinese translation is not installed (scripts/install-deps.sh installs it)";
    const QString folderPath = QDir(folder.dir.path()).filePath(QStringLiteral("历史号码"));
    ASSERT_TRUE(QDir().mkpath(folderPath));

    QString directory, name, newFolderTip;
    bool seen = false;
    // openFileDialog blocks in the dialog's own event loop. This timer runs inside that loop after
    // 200 ms, reads the modal dialog, and rejects it. If no dialog is showing, seen stays false
    // and the ASSERT below fails.
    QTimer::singleShot(200, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        seen = true;
        directory = dialog->directory().absolutePath();
        if (auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) name = box->text();
        if (auto* b = dialog->findChild<QToolButton*>(QStringLiteral("newFolderButton"))) newFolderTip = b->toolTip();
        // A picture of the dialog is saved to the temporary folder so its Chinese texts can be
        // inspected by eye.
        dialog->grab().save(QDir::temp().filePath(QStringLiteral("file-dialog.png")));
        dialog->reject();
    });
    // The scripted Ui is swapped out so that ui() shows Qt's real file dialog. setUi returns the
    // Ui it replaces, which is put back afterwards.
    platform::Ui* scripted = platform::setUi(nullptr);
    const QString chosen = platform::ui().openFileDialog(folderPath, QStringLiteral("Text(*.txt)|*.txt"));
    platform::setUi(scripted);
    // The translator is removed from the application before it is deleted, so later widgets do not
    // use it.
    QApplication::removeTranslator(translator);
    delete translator;

    ASSERT_TRUE(seen);
    // A rejected dialog gives an empty path.
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_EQ(directory, folderPath);
    // The name box starts empty rather than holding a file name.
    EXPECT_EQ(name, QString());
    EXPECT_EQ(newFolderTip.toStdString(), "新建文件夹");

    // A folder that is not there gives way to the folder above it.
    seen = false;
    QTimer::singleShot(200, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        seen = true;
        directory = dialog->directory().absolutePath();
        if (auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) name = box->text();
        dialog->reject();
    });
    scripted = platform::setUi(nullptr);
    // This folder was never created here, so the dialog must open in the folder above it.
    platform::ui().openFileDialog(QDir(folder.dir.path()).filePath(QStringLiteral("公式文本")), QString());
    platform::setUi(scripted);
    ASSERT_TRUE(seen);
    EXPECT_EQ(directory, QDir(folder.dir.path()).absolutePath());
    EXPECT_EQ(name, QString());
}

// A build over a program folder that the user has worked in leaves the user's files alone.
TEST(FirstStart, BuildNeverOverwritesTheUsersFiles)
{
    const QString cmake = QStandardPaths::findExecutable(QStringLiteral("cmake"));
    ASSERT_FALSE(cmake.isEmpty()) << "cmake is not on the PATH";
    QTemporaryDir out;
    const QString history = out.filePath(QStringLiteral("历史号码/历史号码1993-2025.txt"));
    auto runScript = [&] {
        QProcess p;
        // Runs MakeFolders.cmake in cmake's script mode (-P), reading shipped data from DATA_DIR
        // and writing the folders into OUT_DIR.
        p.start(cmake, {QStringLiteral("-DDATA_DIR=" TEST_DATA_DIR), QStringLiteral("-DOUT_DIR=") + out.path(),
                        QStringLiteral("-P"), QStringLiteral(TEST_DATA_DIR "/../cmake/MakeFolders.cmake")});
        // Succeeds only if the script ends on its own within 30 seconds with exit code 0.
        return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    };
    ASSERT_TRUE(runScript());
    EXPECT_TRUE(QFileInfo(out.filePath(QStringLiteral("公式文本"))).isDir());
    // The first run copies the shipped history unchanged, so the two files have the same size.
    EXPECT_EQ(QFileInfo(history).size(), QFileInfo(QStringLiteral(TEST_DATA_DIR "/marksix-1993-2025.txt")).size());

    QFile edited(history);
    ASSERT_TRUE(edited.open(QIODevice::WriteOnly));
    // The history is replaced with a single user line. The second run must leave that line exactly
    // as written.
    edited.write("2026001 01 02 03 04 05 06 07\r\n");
    edited.close();
    ASSERT_TRUE(runScript());
    ASSERT_TRUE(edited.open(QIODevice::ReadOnly));
    EXPECT_EQ(edited.readAll(), QByteArray("2026001 01 02 03 04 05 06 07\r\n"));
}
