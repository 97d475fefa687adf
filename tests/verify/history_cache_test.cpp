// The history in hand follows every change of the draws, whoever made it: the same connection,
// another connection, a table emptied and refilled to the same size.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "support/connection.h"
#include "verify/history_cache.h"

namespace {

using testfix::Connection;

int specialOfNewest(const verify::History* h)
{
    return h && h->rowCount() > 0 ? int(h->value(verify::attributeColumn(7, 'A'), h->rowCount() - 1).value_or(-1)) : -1;
}

}  // namespace

TEST(HistoryCache, FollowsEveryChangeOfTheDraws)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("formula.mdb"));
    ASSERT_TRUE(QFile::copy(QDir(TEST_BIN_DIR).filePath(QStringLiteral("formula.mdb")), file));
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    verify::forgetHistory();
    {
        Connection main(file, QStringLiteral("cache-main"));
        Connection other(file, QStringLiteral("cache-other"));
        auto draw = [](int issue, int special) {
            return QStringLiteral("INSERT INTO Lishi (SQQH, QQH, L7A) VALUES (%1, %2, %3)").arg(issue).arg(issue + 1).arg(special);
        };
        ASSERT_TRUE(main.exec(draw(2020001, 5)));
        EXPECT_EQ(specialOfNewest(verify::cachedHistory(main.db)), 5);

        // A draw added by the same connection.
        ASSERT_TRUE(main.exec(draw(2020002, 6)));
        EXPECT_EQ(specialOfNewest(verify::cachedHistory(main.db)), 6);
        // By another connection.
        ASSERT_TRUE(other.exec(draw(2020003, 7)));
        EXPECT_EQ(specialOfNewest(verify::cachedHistory(main.db)), 7);
        // The history replaced by one of the same size.
        ASSERT_TRUE(other.exec(QStringLiteral("DELETE FROM Lishi")));
        for (int i = 1; i <= 3; ++i) ASSERT_TRUE(other.exec(draw(2021000 + i, 40 + i)));
        EXPECT_EQ(specialOfNewest(verify::cachedHistory(main.db)), 43);
        // The caller's own write elsewhere, declared as such, keeps the history in hand.
        ASSERT_TRUE(main.exec(QStringLiteral("UPDATE Gongshi SET sglGsRate = 1")));
        verify::keepHistory(main.db);
        EXPECT_EQ(specialOfNewest(verify::cachedHistory(main.db)), 43);
        ASSERT_TRUE(main.exec(QStringLiteral("UPDATE Lishi SET L7A = 9 WHERE SQQH = 2021003")));
        EXPECT_EQ(specialOfNewest(verify::cachedHistory(main.db)), 9);
    }
    verify::forgetHistory();
}
