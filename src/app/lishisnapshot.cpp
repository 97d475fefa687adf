/*
 * Loads every row of table lishi into parallel vectors in SQQH order, so entry r of SQQH, QQH and
 * each LA/LC/LD[i] describes the same draw. open clears the copy before reading and again when the
 * read breaks off, so the copy holds either all rows or none.
 */
#include "app/lishisnapshot.h"

#include <QSqlError>
#include <QStringList>

#include "platform/db.h"

namespace app {

void LishiSnapshot::clear()
{
    SQQH.clear();
    QQH.clear();
    // Slot 0 of each array is never filled; the seven numbers use slots 1..7.
    for (int i = 0; i < 8; ++i) {
        LA[i].clear();
        LC[i].clear();
        LD[i].clear();
    }
}

bool LishiSnapshot::open(platform::Database& db, QString* error)
{
    clear();
    QStringList cols{QStringLiteral("SQQH"), QStringLiteral("QQH")};
    for (int i = 1; i <= 7; ++i)
        cols << QStringLiteral("L%1A").arg(i) << QStringLiteral("L%1C").arg(i) << QStringLiteral("L%1D").arg(i);
    auto q = db.select(QStringLiteral("SELECT %1 FROM lishi ORDER BY SQQH").arg(cols.join(QStringLiteral(", "))));
    if (!q) {
        if (error) *error = db.lastError();
        return false;
    }
    while (q->next()) {
        SQQH.push_back(q->value(0).toInt());
        QQH.push_back(q->value(1).toInt());
        for (int i = 1; i <= 7; ++i) {
            // After SQQH and QQH the columns come in threes per number, in the order cols was
            // built: i=1 reads 2, 3, 4 and i=7 reads 20, 21, 22.
            const int at = 2 + (i - 1) * 3;
            LA[i].push_back(static_cast<int16_t>(q->value(at).toInt()));
            LC[i].push_back(static_cast<int16_t>(q->value(at + 1).toInt()));
            LD[i].push_back(static_cast<int16_t>(q->value(at + 2).toInt()));
        }
    }
    // A read that broke off (a damaged page) is no history: part of the draws is not the whole.
    if (q->lastError().isValid()) {
        if (error) *error = q->lastError().text();
        clear();
        return false;
    }
    return true;
}

}  // namespace app
