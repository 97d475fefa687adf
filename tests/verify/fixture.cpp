/*
 * Builds verification test data. fillModule1 resets the global Module1 and fills its zodiac,
 * colour and element tables for a start year. setDraw reads those tables and the settings in
 * app::m1() to write one draw's issue, numbers and every derived column into a History row.
 * randomHistory calls setDraw once per row with shuffled numbers and advancing issues. fillModule1
 * must therefore run first, and changing m1() settings between calls changes what setDraw writes.
 */
#include "verify/fixture.h"

#include <QString>

#include <algorithm>
#include <random>

#include "app/module1.h"

namespace fixture {

namespace {

// The result keeps the dividend's sign, so mod(-1, 12) is -1, not 11.
int mod(int a, int b) { return a % b; }   // sign of the dividend, as VB

const char* const kRed = "01、02、07、08、12、13、18、19、23、24、29、30、34、35、40、45、46";
const char* const kBlue = "03、04、09、10、14、15、20、25、26、31、36、37、41、42、47、48";

QString two(int n) { return QString::asprintf("%02d", n); }

// Adds the decimal digits, e.g. 2014122 gives 2+0+1+4+1+2+2 = 12.
int digitSum(int v)
{
    int s = 0;
    for (QChar c : QString::number(v)) s += c.unicode() - '0';
    return s;
}

}  // namespace

void fillModule1(app::Banben banben, int y)
{
    app::resetModule1(banben);
    app::Module1& m = app::m1();
    // These ten entries cover 2007..2016; setDraw counts a draw whose serial is at most its year's
    // entry as belonging to the previous year.
    const int entries[] = {20, 16, 10, 19, 16, 9, 16, 13, 20, 16};
    for (int i = 0; i < 10; ++i) m.intChunjie[2007 + i] = int16_t(entries[i]);
    // Slot k lists the numbers n with (n-1) % 12 == k, e.g. k = 0 gives 01、13、25、37、49.
    for (int k = 0; k < 12; ++k) {
        QStringList nums;
        for (int n = 1; n <= 49; ++n)
            if ((n - 1) % 12 == k) nums << two(n);
        m.strYushu[k] = nums.join(QStringLiteral("、"));
    }
    // Colour and element codes run consecutively from their Ini bases.
    m.intBsHong = m.intBsIni;
    m.intBsLan = int16_t(m.intBsIni + 1);
    m.intBsLv = int16_t(m.intBsIni + 2);
    m.intWxJin = m.intWxIni;
    m.intWxMu = int16_t(m.intWxIni + 1);
    m.intWxShui = int16_t(m.intWxIni + 2);
    m.intWxHuo = int16_t(m.intWxIni + 3);
    m.intWxTu = int16_t(m.intWxIni + 4);
    m.lngSxYear = y;
    for (int k = 0; k < 12; ++k) {
        m.intSxShunxu[k] = int16_t(m.intSxIni + k);
        // For y = 2014 and k = 0, mod(30, 12) = 6, so intSxNianling[0] is intSxIni + 6.
        m.intSxNianling[k] = int16_t(mod(y - (1984 + k), 12) + m.intSxIni);
        m.intSx[k] = int16_t(m.bolSxSetup ? m.intSxIni + k : mod(y - (1972 + k), 12) + m.intSxIni);
        m.strSxHaoma[k] = m.strYushu[mod(y - (1972 + k), 12)];
    }
    // A fixed element table for the tests: numbers in pairs take the elements in turn.
    m.intWxYear = 2025;
    // Numbers in pairs cycle through five elements: 1,2 take the first, 3,4 the second, and 11,12
    // return to the first.
    for (int n = 1; n <= 49; ++n) m.intHmWx[n] = int16_t(((n - 1) / 2) % 5 + m.intWxIni);
    for (int e = 0; e < 5; ++e) {
        m.strWxHaoma[e].clear();
        int count = 0;
        for (int n = 1; n <= 49; ++n)
            if (m.intHmWx[n] == m.intWxIni + e) {
                m.strWxHaoma[e] += two(n) + QLatin1Char('|');
                // Only the first twelve numbers of an element go into the 1-based intWxHaoma;
                // strWxHaoma lists them all, each followed by '|'.
                if (++count <= 12) m.intWxHaoma[e][count] = int16_t(n);
            }
    }
}

void setDraw(verify::History& h, int row, int32_t issue, const std::array<int, 7>& numbers)
{
    const app::Module1& m = app::m1();
    int y = issue / 1000;
    // With intChunjie[2014] = 13, serial 15 stays in 2014 and serial 10 counts as 2013.
    if (issue % 1000 <= (y >= 0 && y <= 2096 ? m.intChunjie[y] : 0)) --y;
    std::array<int, 12> sx{};
    std::array<QString, 12> sets;
    for (int k = 0; k < 12; ++k) {
        sx[k] = m.bolSxSetup ? m.intSxIni + k : mod(y - 1972 - k, 12) + m.intSxIni;
        sets[k] = m.strYushu[mod(y - 1972 - k, 12)];
    }
    // Numbers in none of sets 0..10, such as 0 or 50, take the last zodiac.
    auto zodiacOf = [&](int v) {
        for (int k = 0; k <= 10; ++k)
            if (sets[k].contains(two(v))) return sx[k];
        return sx[11];
    };
    auto colourOf = [&](int v) {
        if (QString::fromUtf8(kRed).contains(two(v))) return int(m.intBsHong);
        if (QString::fromUtf8(kBlue).contains(two(v))) return int(m.intBsLan);
        return int(m.intBsLv);
    };
    auto elementOf = [&](int v) {
        if (v < 0 || v > 60) return 0;
        // When y equals intWxYear, n equals v for 1..49; each year earlier shifts n up by one, and
        // v = 0 maps to 49.
        const int n = mod(v + 490 - y + m.intWxYear - 1, 49) + 1;
        return int(m.intHmWx[n]);
    };
    auto set = [&](const char* name, int v) { h.setValue(QString::fromLatin1(name), row, v); };
    std::array<int, 7> sorted = numbers;
    std::sort(sorted.begin(), sorted.begin() + 6);
    // Pass 0 writes the drawn order; pass 1 sorts only the six regular numbers, so the special
    // number stays seventh, and writes the sorted columns.
    for (int order = 0; order < 2; ++order) {
        const auto& nums = order == 0 ? numbers : sorted;
        for (int i = 1; i <= 7; ++i) {
            const int v = nums[i - 1];
            const int e = v / 10, f = v % 10, g = e + f;
            const bool das = m.bolDasSetup && (order == 0 || m.intBanben == app::BanbenTema);
            const int odd = v % 2 == 1 ? 1 : 0;
            int xw;
            const bool xwFlag = order == 0 ? m.bolXwSetup : m.bolSxSetup;
            const int r = v % 12;
            if (xwFlag) {
                const QString key = r == 0 ? QStringLiteral("12") : two(r);
                xw = 0;
                for (int k = 0; k < 12; ++k)
                    if (sets[k].contains(key)) xw = m.intSxIni + k;
            } else {
                // Without the flag, the value is v's remainder mod 12, with 0 shown as 12; v = 24
                // gives 12.
                xw = r == 0 ? 12 : r;
            }
            // The sixteen values pair with verify::kLetters in order; for v = 37, e = 3, f = 7 and
            // g = 10, so the last value is 2*3 + 1 = 7.
            const int vals[16] = {v, zodiacOf(v), colourOf(v), elementOf(v), e, f, g, (v - 1) / 7 + m.intDsIni,
                                  xw, g % 10, das ? (v + 1) % 2 : v % 2, das ? (g + 1) % 2 : g % 2,
                                  v >= 25 ? 1 : 0, 2 * (v >= 25 ? 1 : 0) + odd, 2 * colourOf(v) + odd, 2 * e + odd};
            for (int l = 0; l < 16; ++l) h.setValue(verify::attributeColumn(i, verify::kLetters[l], order == 1), row, vals[l]);
        }
    }
    int ph = 0, pf = 0;
    for (int i = 0; i < 6; ++i) {
        ph += numbers[i] / 10 + numbers[i] % 10;
        pf += numbers[i];
    }
    const int zh = ph + numbers[6] / 10 + numbers[6] % 10, zf = pf + numbers[6];
    // With bolYear, issue 2014121 gives 11; without it, 121 gives 4.
    const int sqhh = m.bolYear ? digitSum(issue) : digitSum(issue % 1000);
    const int qqh = issue + 1;
    const int qhh = m.bolYear ? digitSum(qqh) : digitSum(qqh % 1000);
    const int pfh = digitSum(ph), zfh = digitSum(zf);
    set("SQQH", issue);
    set("SQQW", issue % 10);
    set("SQHH", sqhh);
    set("QQH", qqh);
    set("QHH", qhh);
    set("PH", ph);
    set("PF", pf);
    set("PHW", ph % 10);
    set("PFW", pf % 10);
    set("ZH", zh);
    set("ZF", zf);
    set("ZHW", zh % 10);
    set("ZFW", zf % 10);
    set("ZFH", zfh);
    set("ZFHW", zfh % 10);
    set("PFH", pfh);
    set("PFHW", pfh % 10);
    set("SQHW", issue % 10);
    set("QHHW", (m.bolDqkj ? sqhh : qhh) % 10);
    set("QHW", (m.bolDqkj ? issue : qqh) % 10);
}

verify::History randomHistory(int rows, uint64_t seed, int32_t firstIssue, int perYear, bool oddNumbers)
{
    std::mt19937_64 rng(seed);
    verify::History h(rows);
    int32_t issue = firstIssue;
    for (int r = 0; r < rows; ++r) {
        std::array<int, 49> pool;
        for (int i = 0; i < 49; ++i) pool[i] = i + 1;
        std::shuffle(pool.begin(), pool.end(), rng);
        std::array<int, 7> nums;
        std::copy_n(pool.begin(), 7, nums.begin());
        // Draws 3, 10, 17… get an odd number: row 3 puts 0 in position 0, row 10 puts 50 in
        // position 1.
        if (oddNumbers && r % 7 == 3) {
            const int odd[4] = {0, 50, 60, 99};
            nums[(r / 7) % 7] = odd[(r / 7) % 4];
        }
        setDraw(h, r, issue, nums);
        // With perYear 30, issue 2006030 is followed by 2007001.
        issue = (issue % 1000 >= perYear) ? (issue / 1000 + 1) * 1000 + 1 : issue + 1;
    }
    return h;
}

}  // namespace fixture
