/*
 * Fills the lookup tables of the shared Module1 state and answers questions from them. Colour
 * answers read the constant colour lists. Zodiac answers read strSxHaoma, which buildSxHaoma
 * copies from strYushu, so buildYushu must run first. Element answers read intHmWx, which
 * loadWxset fills, and buildWxHaoma derives the element number sets from it. The zodiac year of an
 * issue depends on intChunjie, which fillChunjie fills.
 */
#include "app/lookup.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include "app/module1.h"
#include "platform/db.h"

namespace app {

namespace {

// VB Mod on whole numbers: truncating, the remainder has the dividend's sign.
constexpr int64_t vbMod(int64_t a, int64_t b) { return a % b; }

// The int16_t range. Values outside it are skipped rather than wrapped.
bool fitsInteger(int64_t v) { return v >= INT16_MIN && v <= INT16_MAX; }

const QString kSep = QStringLiteral("、");

}  // namespace

QString twoDigits(int v)
{
    // twoDigits(-3) gives "-03". The value is widened before negation so that negating the lowest
    // int cannot overflow.
    if (v < 0) return QLatin1Char('-') + QString::number(-static_cast<int64_t>(v)).rightJustified(2, QLatin1Char('0'));
    return QString::number(v).rightJustified(2, QLatin1Char('0'));
}

void fillChunjie(std::array<int16_t, 2097>& table)
{
    static const struct {
        int year;
        int16_t serial;
    } entries[] = {
        {1993, 5},  {1994, 11}, {1995, 8},  {1996, 14}, {1997, 10}, {1998, 8},  {1999, 12}, {2000, 10},
        {2001, 7},  {2002, 11}, {2003, 9},  {2004, 7},  {2005, 16}, {2006, 12}, {2007, 20}, {2008, 16},
        {2009, 10}, {2010, 19}, {2011, 16}, {2012, 9},  {2013, 16}, {2014, 13}, {2015, 20}, {2016, 16},
        {2017, 11}, {2018, 16}, {2019, 14}, {2020, 7},  {2021, 12}, {2022, 3},  {2023, 8},  {2024, 16},
        {2025, 10},
    };
    // Every year not listed holds 0, so any serial of 1 or more in such a year keeps the calendar
    // year.
    table.fill(0);
    for (const auto& e : entries) table[static_cast<size_t>(e.year)] = e.serial;
}

void fillChunjie() { fillChunjie(m1().intChunjie); }

namespace {

int32_t zodiacYearOf(int64_t year, int64_t serial)
{
    const auto& table = m1().intChunjie;
    // A year outside 0..2096, negative years included, comes back unchanged.
    if (year < 0 || year >= static_cast<int64_t>(table.size())) return static_cast<int32_t>(year);
    // If a year's entry were 10, serial 10 would give the year less one and serial 11 the year
    // itself.
    return static_cast<int32_t>(serial <= table[static_cast<size_t>(year)] ? year - 1 : year);
}

// The number at the start of a text, as VB's Val reads it: leading digits after an optional sign.
int64_t leadingNumber(const QString& t)
{
    const QString s = t.trimmed();
    int i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+'))) negative = s[i++] == QLatin1Char('-');
    int64_t v = 0;
    // Only ASCII digits count, and reading stops at the first other character, so "abc" gives 0.
    // Once v reaches 10^9 no further digit is added, which keeps v from overflowing.
    for (; i < s.size() && s[i].isDigit() && s[i].unicode() < 128 && v < 1000000000; ++i) v = v * 10 + (s[i].unicode() - '0');
    return negative ? -v : v;
}

}  // namespace

int32_t zodiacYear(int32_t issue)
{
    // VB: issue \ 1000 truncates toward zero; issue Mod 1000 keeps the sign.
    return zodiacYearOf(issue / 1000, issue % 1000);
}

int32_t zodiacYearOfText(const QString& issueText)
{
    const QString t = issueText.trimmed();
    // "2024016" splits into "2024" and "016", giving year 2024 and serial 16. A text shorter than
    // four characters feeds the same characters to both parts.
    return zodiacYearOf(leadingNumber(t.left(4)), leadingNumber(t.right(3)));
}

void buildYushu()
{
    auto& yushu = m1().strYushu;
    for (int k = 0; k < 12; ++k) {
        QStringList numbers;
        // Class k holds the numbers n with n Mod 12 = k+1: k=0 gives 01、13、25、37、49 and k=1 gives
        // 02、14、26、38.
        for (int n = k + 1; n <= 49; n += 12) numbers << twoDigits(n);
        yushu[static_cast<size_t>(k)] = numbers.join(kSep);
    }
}

void buildBoseHm()
{
    auto& bose = m1().intBoseHm;
    const QString* lists[3] = {&strHongBo, &strLanBo, &strLvBo};
    for (int c = 0; c < 3; ++c) {
        auto& row = bose[static_cast<size_t>(c)];
        row.fill(0);
        const QStringList numbers = lists[c]->split(kSep);
        // Slot 0 stays 0, and a list longer than the row is cut at the row's end.
        for (int j = 1; j <= numbers.size() && j < static_cast<int>(row.size()); ++j)
            row[static_cast<size_t>(j)] = static_cast<int16_t>(numbers[j - 1].toInt());
    }
}

int colourOf(int n)
{
    const QString t = twoDigits(n);
    if (strHongBo.contains(t)) return 0;
    if (strLanBo.contains(t)) return 1;
    // Any number in neither the red nor the blue list counts as green, including numbers outside
    // 1..49.
    return 2;
}

int16_t colourValueOf(int n)
{
    const Module1& m = m1();
    switch (colourOf(n)) {
    case 0: return m.intBsHong;
    case 1: return m.intBsLan;
    default: return m.intBsLv;
    }
}

void buildSxShunxu()
{
    Module1& m = m1();
    for (int k = 0; k < 12; ++k) m.intSxShunxu[static_cast<size_t>(k)] = static_cast<int16_t>(m.intSxIni + k);
}

void buildSxNianling(int32_t y)
{
    Module1& m = m1();
    for (int k = 0; k < 12; ++k) {
        // Worked case: y=2024, k=0 gives (2024-1984) Mod 12 = 4, plus intSxIni. A year below
        // 1984+k gives a negative residue.
        const int64_t v = vbMod(static_cast<int64_t>(y) - (1984 + k), 12) + m.intSxIni;
        m.intSxNianling[static_cast<size_t>(k)] = static_cast<int16_t>(v);
    }
}

void buildSx(int32_t y)
{
    Module1& m = m1();
    for (int k = 0; k < 12; ++k) {
        // With bolSxSetup the values follow the fixed order whatever the year. Otherwise y=2024,
        // k=0 gives 52 Mod 12 = 4, plus intSxIni.
        const int64_t v = m.bolSxSetup ? m.intSxIni + k : vbMod(static_cast<int64_t>(y) - (1972 + k), 12) + m.intSxIni;
        m.intSx[static_cast<size_t>(k)] = static_cast<int16_t>(v);
    }
}

void buildSxTables(int32_t y)
{
    buildSxShunxu();
    buildSxNianling(y);
    buildSx(y);
}

void buildSxHaoma(int32_t y)
{
    Module1& m = m1();
    for (int k = 0; k < 12; ++k) {
        const int64_t r = vbMod(static_cast<int64_t>(y) - (1972 + k), 12);
        // r is negative only when y is below 1972+k.
        if (r < 0) continue;  // no residue class below 0: the entry keeps its text
        m.strSxHaoma[static_cast<size_t>(k)] = m.strYushu[static_cast<size_t>(r)];
    }
}

int zodiacOf(int n)
{
    const QString t = twoDigits(n);
    const auto& haoma = m1().strSxHaoma;
    // Zodiac 11 is never tested: a number found in none of the sets 0..10 is given 11.
    for (int k = 0; k <= 10; ++k)
        if (haoma[static_cast<size_t>(k)].contains(t)) return k;
    return 11;
}

bool loadWxset(platform::Database& wxset)
{
    Module1& m = m1();
    bool ok = true;

    // The first record of table Year, in table order.
    if (auto q = wxset.select(QStringLiteral("SELECT * FROM [Year] ORDER BY rowid")); q && q->next()) {
        const QVariant v = platform::field(*q, QStringLiteral("Year"));
        bool isNumber = false;
        const qlonglong year = v.toLongLong(&isNumber);
        if (!v.isNull() && isNumber && fitsInteger(year))
            m.intWxYear = static_cast<int16_t>(year);
        else
            ok = false;
    } else {
        ok = false;
    }

    if (auto q = wxset.select(QStringLiteral("SELECT * FROM WxSetting ORDER BY Num"))) {
        const QSqlRecord rec = q->record();
        const int numCol = platform::fieldIndex(rec, QStringLiteral("Num"));
        const int wxCol = platform::fieldIndex(rec, QStringLiteral("Wx"));
        // If a column is missing, the function returns false before reading any row, but intWxYear
        // may already have been updated above.
        if (numCol < 0 || wxCol < 0) return false;
        while (q->next()) {
            const QVariant numV = q->value(numCol);
            const QVariant wxV = q->value(wxCol);
            if (numV.isNull() || wxV.isNull()) continue;
            bool okNum = false, okWx = false;
            const qlonglong num = numV.toLongLong(&okNum);
            const qlonglong wx = wxV.toLongLong(&okWx);
            // Rows with a null, non-numeric or out-of-range Num or Wx are skipped. If a Num
            // appears twice, the later row read overwrites the earlier one.
            if (!okNum || !okWx || num < 0 || num >= static_cast<qlonglong>(m.intHmWx.size())) continue;
            // The stored element is shifted by the element base intWxIni, so values match
            // intWxJin..intWxTu as the settings define them.
            const qlonglong value = wx + m.intWxIni;
            if (!fitsInteger(value)) continue;
            m.intHmWx[static_cast<size_t>(num)] = static_cast<int16_t>(value);
        }
    } else {
        ok = false;
    }
    return ok;
}

void buildWxHaoma()
{
    Module1& m = m1();
    const int16_t values[5] = {m.intWxJin, m.intWxMu, m.intWxShui, m.intWxHuo, m.intWxTu};
    int counts[5] = {0, 0, 0, 0, 0};
    for (auto& t : m.strWxHaoma) t.clear();
    for (auto& row : m.intWxHaoma) row.fill(0);
    for (int n = 1; n <= 49; ++n) {
        for (int e = 0; e < 5; ++e) {
            // A number takes the first element whose value matches; a number matching no value
            // joins no set.
            if (m.intHmWx[static_cast<size_t>(n)] != values[e]) continue;
            m.strWxHaoma[static_cast<size_t>(e)] += twoDigits(n) + QLatin1Char('|');
            ++counts[e];
            auto& row = m.intWxHaoma[static_cast<size_t>(e)];
            // counts is raised before it is used, so the first number lands in slot 1 and slot 0
            // stays 0.
            if (counts[e] < static_cast<int>(row.size())) row[static_cast<size_t>(counts[e])] = static_cast<int16_t>(n);
            break;
        }
    }
}

std::optional<int16_t> elementOf(int n, int32_t y)
{
    const Module1& m = m1();
    // With y equal to intWxYear and n=1: (1+490-1) Mod 49 = 0, so the index is 1. With y one year
    // later the index becomes 49, so number 1 takes number 49's value.
    const int64_t index = vbMod(static_cast<int64_t>(n) + 490 - y + m.intWxYear - 1, 49) + 1;
    if (index < 0 || index >= static_cast<int64_t>(m.intHmWx.size())) return std::nullopt;
    return m.intHmWx[static_cast<size_t>(index)];
}

int elementIndexOf(int n, const std::array<QString, 5>& lists)
{
    const QString t = twoDigits(n);
    for (int e = 0; e < 5; ++e)
        if (lists[static_cast<size_t>(e)].contains(t)) return e;
    return -1;
}

}  // namespace app
