// A damaged database file at start-up: named with what to do, never read as if whole, never
// written.
#include <QCryptographicHash>
#include <QFile>
#include <QPushButton>

#include "mainwindow_fixture.h"
#include "platform/flexgrid.h"

using namespace app;

namespace {

// Hashes the whole file with SHA-256, so that equal digests before and after show the file was not
// changed by a single byte. It uses EXPECT_TRUE because gtest's ASSERT macros need a function that
// returns void.
QByteArray digest(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

}  // namespace

TEST_F(MainWindowTest, ADamagedDatabaseIsNamedAndNothingWritesToIt)
{
    const QString file = folder.path("formula.mdb");
    {
        // Enough draws for the history to fill many pages of the file.
        platform::Database db;
        ASSERT_TRUE(db.open(file));
        ASSERT_TRUE(db.beginTransaction());
        // Each of the 600 rows has an issue and the following issue, then seven numbers in 1..49;
        // for i = 0 these are 2 to 8.
        for (int i = 0; i < 600; ++i) {
            QVariantList v{2010001 + i, 2010002 + i};
            for (int n = 1; n <= 7; ++n) v << (i + n) % 49 + 1;
            ASSERT_TRUE(db.exec("INSERT INTO Lishi (SQQH, QQH, L1A, L2A, L3A, L4A, L5A, L6A, L7A) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                v));
        }
        ASSERT_TRUE(db.commit());
    }
    const QByteArray sound = [&] {
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }();
    // The file must be well over 64 KB, so that cutting it in half and overwriting its middle both
    // land inside the history's data.
    ASSERT_GT(sound.size(), 64 * 1024);

    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"8 KB overwritten", sound.left(sound.size() / 2 / 4096 * 4096) + QByteArray(8192, '\x5a') +
                                 sound.mid(sound.size() / 2 / 4096 * 4096 + 8192)},
        {"cut in half", sound.left(sound.size() / 2)},
        {"emptied", QByteArray()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(f.write(c.bytes), c.bytes.size());
        }
        const QByteArray before = digest(file);
        // The answers are queued before start() because start-up shows its message while the
        // window is being built.
        ui.answerButton(platform::MsgResult::Ok);   // the start-up's message
        ui.answerButton(platform::MsgResult::Ok);   // the refused deletion's
        frmMain& w = start(BanbenTema);
        ASSERT_FALSE(ui.calls().isEmpty());
        // The first message is the start-up's. It must name the file and say to restore a backup
        // (备份) and read the data in again (重新读入).
        const auto& message = ui.calls().first();
        EXPECT_TRUE(message.text.contains("formula.mdb")) << message.text.toStdString();
        EXPECT_TRUE(message.text.contains("备份")) << message.text.toStdString();
        EXPECT_TRUE(message.text.contains("重新读入")) << message.text.toStdString();
        EXPECT_FALSE(dbFormula().isOpen());
        EXPECT_TRUE(dbWxset().isOpen());
        EXPECT_EQ(w.MSFlexGrid1->rows(), 1);   // no part of the history shown as the whole

        w.Command3->click();   // 删除最后历史号
        ASSERT_EQ(ui.calls().size(), 2);
        EXPECT_TRUE(ui.calls()[1].text.startsWith("最后一期历史号码没有删除")) << ui.calls()[1].text.toStdString();
        EXPECT_EQ(digest(file), before);
        EXPECT_TRUE(ui.problems().isEmpty());
        // Tears down the window and the databases, and forgets the messages. The next case
        // rewrites the same file, and must find its start-up message at index 0.
        window.reset();
        closeDatabases();
        ui.clear();
    }
}
