/*
 * Moves the five-element table between Wxset.mdb, the element boxes and m1(). loadWxTable fills
 * both the returned boxes and intHmWx, offset by intWxIni; rotateWx reads only intHmWx;
 * saveWxTable commits, then reloads so that intHmWx and the element sets match the store.
 */
#include "app/wxsetting.h"

#include "app/lookup.h"
#include "app/module1.h"
#include "platform/db.h"

namespace app {

WxTable loadWxTable(platform::Database& db)
{
    Module1& m = m1();
    WxTable t;
    t.wx.fill(-1);
    if (auto q = db.select(QStringLiteral("SELECT Num, Wx FROM WxSetting ORDER BY Num"))) {
        while (q->next()) {
            const int num = q->value(0).toInt();
            const int wx = q->value(1).toInt();
            // An element outside 0..4 shows as -1 in the box, while intHmWx still takes Wx +
            // intWxIni for any Num 0..60.
            if (num >= 1 && num <= 49) t.wx[static_cast<size_t>(num)] = wx >= 0 && wx <= 4 ? wx : -1;
            if (num >= 0 && num <= 60) m.intHmWx[static_cast<size_t>(num)] = static_cast<int16_t>(wx + m.intWxIni);
        }
    }
    const QVariant y = db.scalar(QStringLiteral("SELECT Year FROM Year"));
    if (y.isValid() && !y.isNull()) t.year = y.toInt();
    return t;
}

int wxYearDifference(int32_t currentIssue, int baseYear)
{
    const int year = currentIssue / 1000;
    const int serial = currentIssue % 1000;
    const int entry = year >= 0 && year <= 2096 ? m1().intChunjie[static_cast<size_t>(year)] : 0;
    // Example: for issue 2024050 with intChunjie[2024] = 40 and base year 2020, serial 50 > 40
    // gives 4; serial 30 would give 3.
    return serial > entry ? year - baseYear : year - baseYear - 1;
}

WxBoxes rotateWx(int d)
{
    const Module1& m = m1();
    WxBoxes boxes;
    boxes.fill(-1);
    for (int n = 1; n <= 49; ++n) {
        // Example: with d = 2, box 1 takes number 48 and box 3 takes number 1; adding 49 before
        // the second modulo keeps negative values in 1..49.
        const int k = (((n - 1 - d) % 49) + 49) % 49 + 1;
        const int e = m.intHmWx[static_cast<size_t>(k)] - m.intWxIni;
        boxes[static_cast<size_t>(n)] = e >= 0 && e <= 4 ? e : -1;
    }
    return boxes;
}

std::optional<QString> saveWxTable(platform::Database& db, const WxBoxes& boxes, int year)
{
    if (!db.isOpen()) return QStringLiteral("五行数据库未打开");
    platform::Transaction tx(db);
    if (!tx.active()) return db.lastError();
    for (int n = 1; n <= 49; ++n) {
        const int e = boxes[static_cast<size_t>(n)];
        if (e < 0 || e > 4) continue;
        if (!db.exec(QStringLiteral("UPDATE WxSetting SET Wx = ? WHERE Num = ?"), {e, n})) return db.lastError();
    }
    const QVariant rows = db.scalar(QStringLiteral("SELECT count(*) FROM Year"));
    if (!rows.isValid()) return db.lastError();
    // Year is updated when it has rows and given one row when empty.
    const bool stored = rows.toInt() > 0 ? db.exec(QStringLiteral("UPDATE Year SET Year = ?"), {year})
                                         : db.exec(QStringLiteral("INSERT INTO Year (Year) VALUES (?)"), {year});
    if (!stored) return db.lastError();
    if (!tx.commit()) return db.lastError();

    Module1& m = m1();
    // The year read back takes precedence; the argument is used only when no year is read.
    const WxTable saved = loadWxTable(db);  // intHmWx from the rows now stored
    m.intWxYear = static_cast<int16_t>(saved.year.value_or(year));
    buildWxHaoma();
    return std::nullopt;
}

}  // namespace app
