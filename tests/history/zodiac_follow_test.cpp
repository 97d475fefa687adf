// The zodiac tables of the issue in hand follow the history: the first import into the empty
// shipped database moves the next issue into another zodiac year, and the figures of that session
// are those of the next start on the same data.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include "app/mainwindow_fixture.h"
#include "app/startup_steps.h"
#include "platform/flexgrid.h"

namespace {

class ZodiacFollow : public MainWindowTest {
protected:
    // 35 draws of 2015 (its New Year after the 20th draw) in the folder "历史号码".
    QString historyFile()
    {
        QDir(folder.dir.path()).mkpath("历史号码");
        const QString path = folder.path("历史号码/2015.txt");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        for (int i = 1; i <= 35; ++i) {
            QString line = QString::number(2015000 + i);
            for (int j = 0; j < 7; ++j) line += QStringLiteral(" %1").arg((i * 7 + j * 6) % 49 + 1, 2, 10, QChar('0'));
            f.write((line + "\r\n").toUtf8());
        }
        return path;
    }

    struct Figures {
        int32_t year;
        std::array<int16_t, 12> nianling, shunxu, sx;
        std::array<QString, 12> haoma;
        std::string rates;   // column 6 of every row
    };
    Figures figures(app::frmMain& w)
    {
        const app::Module1& m = app::m1();
        QStringList rates;
        for (int r = 1; r < w.MSFlexGrid2->rows(); ++r) rates << w.MSFlexGrid2->textMatrix(r, 6);
        return {m.lngSxYear, m.intSxNianling, m.intSxShunxu, m.intSx, m.strSxHaoma, rates.join(" | ").toStdString()};
    }
};

}  // namespace

TEST_F(ZodiacFollow, FirstImportGivesTheFiguresOfTheNextStart)
{
    // 畜兽 formulas, kill and keep, whose verdicts read the zodiac values by age.
    {
        platform::Database db;
        ASSERT_TRUE(db.open(folder.path("formula.mdb")));
        int idx = 0;
        for (const char* f : {"L1I+L2I+L7I", "L7A", "L3A*2+L5B"})
            for (int kill : {-1, 0})
                ASSERT_TRUE(db.exec("INSERT INTO Gongshi (MaType, bolKill, gongshi, gongshiCN, idx) VALUES (7, ?, ?, ?, ?)",
                                    {kill, QString(f), QString(f), ++idx}));
    }
    app::frmMain& w = start(app::BanbenTema);
    const int32_t builtFor = app::m1().lngSxTablesYear;
    ASSERT_NE(builtFor, 0);   // the empty history: the first issue of the current year

    ui.answerButton(platform::MsgResult::Ok);
    ui.answerFile(historyFile());
    w.cmdRead->click();
    ASSERT_TRUE(ui.problems().isEmpty()) << ui.problems().join("; ").toStdString();
    ASSERT_EQ(w.Text1->text(), "2015036");
    ASSERT_EQ(w.MSFlexGrid2->rows(), 7);
    const Figures afterImport = figures(w);
    EXPECT_EQ(app::m1().lngSxTablesYear, 2015);

    app::frmMain& again = start(app::BanbenTema);
    const Figures afterRestart = figures(again);
    EXPECT_EQ(afterRestart.year, 2015);
    EXPECT_EQ(afterImport.nianling, afterRestart.nianling);
    EXPECT_EQ(afterImport.shunxu, afterRestart.shunxu);
    EXPECT_EQ(afterImport.sx, afterRestart.sx);
    EXPECT_EQ(afterImport.haoma, afterRestart.haoma);
    EXPECT_EQ(afterImport.rates, afterRestart.rates);
}

TEST_F(ZodiacFollow, TablesAreBuiltAgainOnlyForAnotherYear)
{
    start(app::BanbenTema);
    app::Module1& m = app::m1();
    m.lngSxTablesYear = 0;
    EXPECT_FALSE(app::followNextIssueZodiacYear(2015036));   // nothing built yet: start-up builds them
    app::buildYearTables(QStringLiteral("2015021"), nullptr);
    EXPECT_EQ(m.lngSxTablesYear, 2015);
    m.intSxNianling.fill(99);
    EXPECT_FALSE(app::followNextIssueZodiacYear(2015036));
    EXPECT_EQ(m.intSxNianling[0], 99);
    // The 20th draw of 2015 still belongs to the zodiac year 2014.
    EXPECT_TRUE(app::followNextIssueZodiacYear(2015020));
    EXPECT_EQ(m.lngSxYear, 2014);
    EXPECT_EQ(m.intSxNianling[6], m.intSxIni);   // 2014 is a year of 马
    EXPECT_EQ(m.strSxHaoma[6], m.strYushu[0]);
}
