// The main window's import buttons: the history grid, the issue boxes and the typed entry after
// an import, the scroll limit of each edition, and the 平位 edition's six positions.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/mainwindow_fixture.h"
#include "platform/flexgrid.h"

using platform::MsgResult;

namespace {

class ImportButtons : public MainWindowTest {
protected:
    // A history file of n draws from issue 2025001 in the folder "历史号码"; returns its path.
    QString historyFile(const QString& name, int first, int count)
    {
        QDir(folder.dir.path()).mkpath("历史号码");
        const QString path = folder.path("历史号码/" + name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        for (int i = 0; i < count; ++i) {
            const int s = (first + i) % 40;
            f.write(QString("%1 %2 %3 %4 %5 %6 %7 %8\r\n")
                        .arg(2025001 + first + i)
                        .arg(s + 1, 2, 10, QChar('0'))
                        .arg(s + 2, 2, 10, QChar('0'))
                        .arg(s + 3, 2, 10, QChar('0'))
                        .arg(s + 4, 2, 10, QChar('0'))
                        .arg(s + 5, 2, 10, QChar('0'))
                        .arg(s + 6, 2, 10, QChar('0'))
                        .arg(s + 7, 2, 10, QChar('0'))
                        .toUtf8());
        }
        return path;
    }
    void importWith(QPushButton* button, const QString& path)
    {
        ui.answerButton(MsgResult::Ok);
        ui.answerFile(path);
        button->click();
        EXPECT_TRUE(ui.problems().isEmpty()) << ui.problems().join("; ").toStdString();
    }
};

TEST_F(ImportButtons, WholeFileThenNewerDrawsRefreshTheWindow)
{
    app::frmMain& w = start(app::BanbenTema);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.Text1->setFocus();   // the focus elsewhere before the import
    ASSERT_TRUE(w.Text1->hasFocus());
    const QString mask = w.MaskEdBox1[1]->inputMask();
    w.MaskEdBox1[1]->setText("12");
    w.MaskEdBox1[7]->setText("3");
    importWith(w.cmdRead, historyFile("all.txt", 0, 35));

    EXPECT_EQ(w.MSFlexGrid1->rows(), 36);
    EXPECT_EQ(w.MSFlexGrid1->textMatrix(35, 0), "2025035");
    EXPECT_EQ(w.MSFlexGrid1->topRow(), 35);
    EXPECT_TRUE(w.MSFlexGrid1->isVisible());
    EXPECT_EQ(w.Text1->text(), "2025036");
    EXPECT_EQ(w.Text3->text(), "2025035");
    EXPECT_EQ(app::m1().lngQihao, 2025036);
    // The typed entry: locked, empty, the focus in its first box.
    EXPECT_TRUE(w.bolLuruSuo);
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(w.MaskEdBox1[i]->text(), "") << i;
    EXPECT_EQ(w.MaskEdBox1[1]->inputMask(), mask);
    EXPECT_TRUE(w.MaskEdBox1[1]->hasFocus());

    // The newer draws leave the typed entry alone.
    w.bolLuruSuo = false;
    w.MaskEdBox1[1]->setText("12");
    importWith(w.cmdRdLst, historyFile("new.txt", 30, 10));
    EXPECT_EQ(w.MSFlexGrid1->rows(), 41);
    EXPECT_EQ(w.MSFlexGrid1->topRow(), 40);
    EXPECT_EQ(w.Text1->text(), "2025041");
    EXPECT_FALSE(w.bolLuruSuo);
    EXPECT_EQ(w.MaskEdBox1[1]->text(), "12");
    EXPECT_EQ(w.CommonDialog1.Filter, "Text(*.txt)|*.txt");
    EXPECT_EQ(w.CommonDialog1.InitDir, QDir(folder.dir.path()).filePath("历史号码"));
}

TEST_F(ImportButtons, ARefusedFileLeavesTheWindowAsItWas)
{
    app::frmMain& w = start(app::BanbenTema);
    importWith(w.cmdRead, historyFile("all.txt", 0, 3));
    QFile bad(folder.path("历史号码/bad.txt"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("2026001 01 02 03 04 05 06 07\r\n2026002 01 02 03 04 05 06 99\r\n");
    bad.close();
    ui.clear();
    ui.answerButton(MsgResult::Ok);
    ui.answerFile(bad.fileName());
    ui.answerButton(MsgResult::Ok);
    w.cmdRead->click();
    ASSERT_EQ(ui.calls(platform::ScriptedUi::Kind::MessageBox).size(), 2);
    EXPECT_TRUE(ui.calls(platform::ScriptedUi::Kind::MessageBox)[1].text.contains("第 2 行"));
    EXPECT_EQ(w.MSFlexGrid1->rows(), 4);
    EXPECT_EQ(w.Text1->text(), "2025004");
}

// The grid shows its last row at the top from 30 rows on in the special-number edition, from 40
// in the others.
TEST_F(ImportButtons, ScrollLimitOfTheEdition)
{
    for (app::Banben b : {app::BanbenTema, app::BanbenPingte, app::BanbenPingma}) {
        app::frmMain& w = start(b);
        ui.clear();
        importWith(w.cmdRead, historyFile("all.txt", 0, 29));
        EXPECT_EQ(w.MSFlexGrid1->rows(), 30);
        EXPECT_EQ(w.MSFlexGrid1->topRow() == 29, b == app::BanbenTema) << b;
        importWith(w.cmdRdLst, historyFile("more.txt", 29, 10));
        EXPECT_EQ(w.MSFlexGrid1->topRow(), 39) << b;
    }
}

TEST_F(ImportButtons, PingweiFillsEveryPositionAndShowsTheFirst)
{
    app::frmMain& w = start(app::BanbenPingwei);
    w.Option4[3]->setChecked(true);
    ASSERT_EQ(app::m1().intPingWei, 3);
    importWith(w.cmdRead, historyFile("all.txt", 0, 5));
    EXPECT_TRUE(w.Option4[1]->isChecked());
    EXPECT_EQ(app::m1().intPingWei, 1);
    EXPECT_EQ(w.MSFlexGrid1->rows(), 6);
    EXPECT_EQ(w.Text1->text(), "2025006");
    for (int p = 1; p <= 6; ++p)
        EXPECT_EQ(app::dbFormulaAt(p).scalar("SELECT COUNT(*) FROM Lishi").toInt(), 5) << p;

    // The newer draws' button takes the whole file into every position here: 2025001 to 2025003,
    // which the file lacks, are gone.
    w.Option4[4]->setChecked(true);
    importWith(w.cmdRdLst, historyFile("more.txt", 3, 4));
    for (int p = 1; p <= 6; ++p)
        EXPECT_EQ(app::dbFormulaAt(p).scalar("SELECT MIN(SQQH) || '-' || MAX(SQQH) || '/' || COUNT(*) FROM Lishi").toString(),
                  "2025004-2025007/4")
            << p;
    EXPECT_TRUE(w.Option4[1]->isChecked());
    EXPECT_EQ(w.MSFlexGrid1->rows(), 5);
    EXPECT_EQ(w.Text1->text(), "2025008");
}

}  // namespace
