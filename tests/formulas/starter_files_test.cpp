// The starter formula files that the build puts into "公式文本", one per edition, read in full in
// their edition: every line is stored, in the category and with the kill/keep choice that its tail
// names, as a formula the engine can compute, and nothing goes to the file of rejected lines.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include "formulas/cibiao.h"
#include "formulas/formula_file.h"
#include "formulas/library_fixture.h"
#include "platform/textfile.h"
#include "verify/formula_engine.h"

using namespace formulas;

namespace {

struct StarterFile {
    app::Banben banben;
    const char* file;   // in data/
};

class StarterFiles : public ::testing::TestWithParam<StarterFile> {};

using Half = QPair<int, bool>;   // category, kill

}  // namespace

TEST_P(StarterFiles, ReadInFullInTheirEdition)
{
    const app::Banben banben = GetParam().banben;
    const QString path = QStringLiteral(TEST_DATA_DIR "/") + QString::fromLatin1(GetParam().file);
    const auto lines = platform::textfile::readLines(path);
    ASSERT_TRUE(lines) << path.toStdString();
    ASSERT_FALSE(lines->isEmpty());

    // What each line says of itself: its tail "=下期" + 杀|生 + the edition's category caption.
    QMap<Half, int> expected;
    const QRegularExpression tail(QStringLiteral("^\\[L类公式\\].+=下期(杀|生)(.+)$"));
    for (const QString& line : *lines) {
        const auto m = tail.match(line);
        ASSERT_TRUE(m.hasMatch()) << line.toStdString();
        int category = -1;
        for (int k = 0; k < 16; ++k)
            if (categoryCaption(banben, k) == m.captured(2)) category = k;
        ASSERT_GE(category, 0) << line.toStdString();
        ++expected[Half(category, m.captured(1) == u"杀")];
    }
    // Every category, and kill and keep formulas (a kill search that the edition's default bounds
    // make hopeless, such as 码单双 in 平特, found none).
    QSet<int> categories;
    QSet<bool> senses;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        categories.insert(it.key().first);
        senses.insert(it.key().second);
    }
    EXPECT_EQ(categories.size(), 16);
    EXPECT_EQ(senses.size(), 2);

    testfix::ProgramFolder folder(true);
    libfix::Library lib(banben);
    const FormulaImportResult r = importFormulaFile(lib.db(), path);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.rejected, 0);
    EXPECT_EQ(r.stored, lines->size());
    EXPECT_EQ(r.formulas, lines->size());   // no line repeats another
    EXPECT_EQ(QFileInfo(folder.path(QStringLiteral("无法识别公式.txt"))).size(), 0);

    QMap<Half, int> stored;
    for (const GongshiRow& row : readGongshi(lib.db())) {
        ++stored[Half(row.maType, row.bolKill)];
        EXPECT_TRUE(verify::Program::compile(row.gongshi).has_value()) << row.gongshiCN.toStdString();
    }
    EXPECT_EQ(stored, expected);
}

INSTANTIATE_TEST_SUITE_P(EveryEdition, StarterFiles,
                         ::testing::Values(StarterFile{app::BanbenTema, "starter-formula.txt"},
                                           StarterFile{app::BanbenPingte, "starter-trelmoor.txt"},
                                           StarterFile{app::BanbenPingwei, "starter-pexlund.txt"},
                                           StarterFile{app::BanbenPingma, "starter-vandrel.txt"}),
                         [](const auto& info) {
                             const std::string f = info.param.file;   // starter-<program>.txt
                             return f.substr(8, f.find('.') - 8);
                         });
