// The search export file: its name per edition, its lines, the count lines, the text editor.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "formulas/formula_export.h"
#include "platform/launcher.h"
#include "search/search_export.h"
#include "search/search_fixture.h"

using namespace search;

// Each case fixes issue 2014121 and intPingWei 4, so only the banben changes the name, then checks
// the layout of an export with no formulas.
TEST(SearchExport, NamedByIssueAndEdition)
{
    const struct {
        app::Banben banben;
        const char* name;
    } cases[] = {
        {app::BanbenTema, "2014121期特码搜索公式.txt"},
        {app::BanbenPingte, "2014121期平特搜索公式.txt"},
        {app::BanbenPingma, "2014121期平六搜索公式.txt"},
        {app::BanbenPingwei, "2014121期平位4搜索公式.txt"},
    };
    for (const auto& c : cases) {
        app::resetModule1(c.banben);
        app::m1().lngQihao = 2014121;
        app::m1().intPingWei = 4;
        EXPECT_EQ(SousuoWenjian(), QString::fromUtf8(c.name));
        // 平位 has no line for the issue's formula file
        const QStringList lines = searchExportLines({});
        // An empty export is the header, a blank line and the closing count line, which makes six
        // lines; BanbenPingwei gives five because it lacks the line at index 2 naming the issue's
        // file under /lhgs/.
        EXPECT_EQ(lines.size(), c.banben == app::BanbenPingwei ? 5 : 6);
        EXPECT_TRUE(lines.at(0).contains(app::edition(c.banben).banbenCi));
        if (c.banben != app::BanbenPingwei) { EXPECT_TRUE(lines.at(2).contains("/lhgs/2014121期")); }
        EXPECT_TRUE(lines.at(lines.size() - 2).isEmpty());
    }
    // Leaves the module at BanbenTema so later tests do not start from the last case's banben.
    app::resetModule1(app::BanbenTema);
}

TEST(SearchExport, CountLineAfterEveryFiftiethAndAtTheEnd)
{
    app::resetModule1(app::BanbenTema);
    // n = 0 gives only the closing count line. For 50, a count line follows the fiftieth formula
    // and another 50 closes the list. For 51, the 50 line sits at index 50, before formula 51, and
    // 51 closes.
    for (int n : {0, 50, 51}) {
        SCOPED_TRACE(n);
        QStringList list1;
        for (int i = 1; i <= n; ++i) list1 << QStringLiteral("[L特码类]平1码+%1").arg(i);
        const QStringList lines = searchExportLines(list1);
        QStringList expected = list1;
        if (n >= 50) expected.insert(50, formulas::exportCountLine(50));
        expected << formulas::exportCountLine(n);
        // The first five lines are the BanbenTema header, ending in its blank line.
        EXPECT_EQ(lines.mid(5), expected);
    }
    EXPECT_TRUE(formulas::exportCountLine(51).startsWith(QString(12, QChar(0x2014)) + "51"));
}

TEST(SearchExport, WritesTheFileAndOpensIt)
{
    searchfix::Window w;
    app::m1().lngQihao = 2014121;
    auto l = w.loaded();
    w.controls.list1 << "[L特码类]平1码+1" << "[L生肖类]平2肖+3";
    // command20 writes list1 to the library folder under the name SousuoWenjian gives, one formula
    // per CRLF-ended line, then asks the launcher to open that file.
    l.command20();
    const QString path = w.lib.folder.path("2014121期特码搜索公式.txt");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains("\r\n[L特码类]平1码+1\r\n[L生肖类]平2肖+3\r\n"));
    EXPECT_EQ(w.controls.list1Selected, 1);
    ASSERT_EQ(platform::launchRequests().size(), 1);
    EXPECT_EQ(platform::launchRequests().first().target, path);
}

TEST(SearchExport, AFailedWriteIsReported)
{
    searchfix::Window w;
    app::m1().lngQihao = 2014121;
    // The one queued Ok answers the message that reports the failed write.
    ASSERT_TRUE(QDir(w.lib.folder.dir.path()).mkdir("2014121期特码搜索公式.txt"));   // a folder in the way
    w.lib.ui.answerButton(platform::MsgResult::Ok);
    EXPECT_TRUE(exportFoundFormulas({"x"}).isEmpty());
    EXPECT_EQ(w.lib.ui.calls().size(), 1);
    EXPECT_TRUE(platform::launchRequests().isEmpty());
}
