#include "history/lishi_record.h"

#include <QHash>

#include "app/lookup.h"
#include "app/module1.h"

namespace history {

namespace {

const char* const kDrawColumns[20] = {"SQQH", "SQQW", "SQHH", "QQH", "QHH", "PH",  "PF",
                                      "PHW",  "PFW",  "ZH",   "ZF",  "ZHW", "ZFW", "ZFH",
                                      "ZFHW", "PFH",  "PFHW", "SQHW", "QHHW", "QHW"};
enum DrawColumn {
    cSQQH = LishiRecord::kAttributeColumns, cSQQW, cSQHH, cQQH, cQHH, cPH, cPF, cPHW, cPFW, cZH, cZF,
    cZHW, cZFW, cZFH, cZFHW, cPFH, cPFHW, cSQHW, cQHHW, cQHW
};

// Position of attribute x (index 0..15) within the 32 columns of one number, by the builder's
// order: L A..L, D A..L, then L N, D N, L M, D M, L P, D P, L Q, D Q.
int slotInNumber(bool sorted, int x)
{
    if (x <= 11) return (sorted ? 12 : 0) + x;
    static const int tail[4] = {2, 0, 4, 6};   // M, N, P, Q -> offset after the first 24
    return 24 + tail[x - 12] + (sorted ? 1 : 0);
}

struct Names {
    QStringList list;
    QHash<QString, int> index;   // upper-case name -> column
    Names()
    {
        list.resize(LishiRecord::kColumnCount);
        for (int i = 1; i <= 7; ++i)
            for (int x = 0; x < 16; ++x)
                for (bool sorted : {false, true})
                    list[(i - 1) * 32 + slotInNumber(sorted, x)] =
                        QString(sorted ? 'D' : 'L') + QString::number(i) + QChar(kShuxing[x]);
        for (int c = 0; c < 20; ++c) list[LishiRecord::kAttributeColumns + c] = QString::fromLatin1(kDrawColumns[c]);
        for (int c = 0; c < list.size(); ++c) index.insert(list[c].toUpper(), c);
    }
};

const Names& names()
{
    static const Names n;
    return n;
}

// Sum of the digits of the decimal text of an issue: all seven when the year counts, else the
// 5th to 7th characters (the serial). A text shorter than seven characters has no value.
std::optional<int32_t> issueDigitSum(int64_t issue, bool withYear)
{
    const QString text = QString::number(issue);
    if (text.size() < 7) return std::nullopt;
    int32_t sum = 0;
    for (int p = withYear ? 0 : 4; p < 7; ++p) {
        if (!text[p].isDigit()) return std::nullopt;
        sum += text[p].digitValue();
    }
    return sum;
}

int32_t threeDigitSum(int v)
{
    const QString text = QStringLiteral("%1").arg(v, 3, 10, QLatin1Char('0'));
    int32_t sum = 0;
    for (QChar c : text)
        if (c.isDigit()) sum += c.digitValue();
    return sum;
}

// Mod keeping the sign of the dividend (C++ % does).
constexpr int32_t vbMod(int64_t a, int32_t b) { return static_cast<int32_t>(a % b); }

}  // namespace

int shuxingIndex(char x)
{
    for (int i = 0; i < 16; ++i)
        if (kShuxing[i] == x) return i;
    return -1;
}

const QStringList& LishiRecord::columnNames() { return names().list; }

int LishiRecord::columnIndex(const QString& name) { return names().index.value(name.toUpper(), -1); }

int LishiRecord::attributeIndex(bool sorted, int i, char x)
{
    return (i - 1) * 32 + slotInNumber(sorted, shuxingIndex(x));
}

std::optional<int32_t> LishiRecord::value(const QString& column) const
{
    const int c = columnIndex(column);
    return c < 0 ? std::nullopt : values[c];
}

LishiRecord BuildLishiRecord(LishiWriterKind writer)
{
    app::Module1& m = app::m1();
    const int32_t qihao = m.lngQihao;
    LishiRecord rec;

    // 1. Sorted copy: the six regular numbers ascending, the special number stays at 7.
    for (int i = 1; i <= 7; ++i) m.intShunHaoma[i] = m.intLuoHaoma[i];
    for (int i = 1; i <= 6; ++i)
        for (int j = i + 1; j <= 6; ++j)
            if (m.intShunHaoma[i] > m.intShunHaoma[j]) std::swap(m.intShunHaoma[i], m.intShunHaoma[j]);

    // 2. Zodiac year: the calendar year, less one up to the last draw before the lunar New Year
    // (the calendar year for a year outside the lunar-year table).
    m.lngSxYear = app::zodiacYear(qihao);

    // 3. Zodiac values for the draw's zodiac year, for every writer: the values left by whatever
    // year was computed last would be wrong for the draws after a lunar New Year.
    app::buildSx(m.lngSxYear);

    // 4. Zodiac number sets of the year; a negative residue leaves the entry as it was.
    app::buildSxHaoma(m.lngSxYear);

    // 5. Element of each number in the draw's zodiac year: every year after the table's year
    // moves each element one number up. Numbers 0 and 50 to 60 have the element value 0.
    std::array<std::optional<int16_t>, 61> element{};
    element[0] = 0;
    for (int n = 50; n <= 60; ++n) element[n] = 0;
    for (int n = 1; n <= 49; ++n) element[n] = app::elementOf(n, m.lngSxYear);

    // 6. Attributes of each number in both orders.
    auto zodiacHolding = [&](const QString& key) -> int {
        for (int k = 0; k < 12; ++k)
            if (m.strSxHaoma[k].contains(key)) return k;
        return -1;
    };
    auto setAttributes = [&](bool sorted, int i, int v) {
        auto put = [&](char x, std::optional<int32_t> val) {
            rec.values[LishiRecord::attributeIndex(sorted, i, x)] = val;
        };
        const bool odd = vbMod(v, 2) == 1;
        const int b = m.intSx[app::zodiacOf(v)];
        const int c = app::colourValueOf(v);
        const int e = v / 10;
        const int f = vbMod(v, 10);
        const int g = e + f;

        std::optional<int32_t> iVal;
        const int r = vbMod(v, 12);
        if (sorted ? m.bolSxSetup : m.bolXwSetup) {
            const int k = zodiacHolding(r == 0 ? QStringLiteral("12") : app::twoDigits(r));
            if (k >= 0) iVal = m.intSxIni + k;
        } else {
            iVal = r == 0 ? 12 : r;
        }

        // The sorted order of the 平特, 平位 and 平码 editions keeps odd = 1 whatever DasSetup says.
        const bool dasFlips = m.bolDasSetup && !(sorted && m.intBanben != app::BanbenTema);
        const int mBig = v >= 25 ? 1 : 0;

        put('A', v);
        put('B', b);
        put('C', c);
        std::optional<int32_t> d;   // no element for a number above 60
        if (v >= 0 && v <= 60 && element[v]) d = *element[v];
        put('D', d);
        put('E', e);
        put('F', f);
        put('G', g);
        put('H', (v - 1) / 7 + m.intDsIni);
        put('I', iVal);
        put('J', vbMod(g, 10));
        put('K', dasFlips ? vbMod(v + 1, 2) : vbMod(v, 2));
        put('L', dasFlips ? vbMod(g + 1, 2) : vbMod(g, 2));
        put('M', mBig);
        put('N', 2 * mBig + (odd ? 1 : 0));
        put('P', 2 * c + (odd ? 1 : 0));
        put('Q', 2 * e + (odd ? 1 : 0));
        return g;
    };

    // 7. Draw sums over the regular numbers and over all seven.
    int32_t ph = 0, pf = 0, zh = 0, zf = 0;
    for (int i = 1; i <= 7; ++i) {
        const int v = m.intLuoHaoma[i];
        const int g = setAttributes(false, i, v);
        setAttributes(true, i, m.intShunHaoma[i]);
        if (i <= 6) {
            ph += g;
            pf += v;
        }
        zh += g;
        zf += v;
    }

    // 8. Three-digit digit sums: of PH (not PF) and of ZF.
    const int32_t pfh = threeDigitSum(ph);
    const int32_t zfh = threeDigitSum(zf);

    // 9. Issue digit sums and the next issue (no rollover at the end of a year).
    const int64_t qqh = int64_t(qihao) + 1;
    const std::optional<int32_t> sqhh = issueDigitSum(qihao, m.bolYear);
    const std::optional<int32_t> qhh = issueDigitSum(qqh, m.bolYear);

    // 10. The draw-level columns.
    auto& v = rec.values;
    v[cSQQH] = qihao;
    v[cSQQW] = vbMod(qihao, 10);
    v[cSQHH] = sqhh;
    if (qqh <= INT32_MAX) v[cQQH] = static_cast<int32_t>(qqh);
    v[cQHH] = qhh;
    v[cPH] = ph;
    v[cPF] = pf;
    v[cPHW] = vbMod(ph, 10);
    v[cPFW] = vbMod(pf, 10);
    v[cZH] = zh;
    v[cZF] = zf;
    v[cZHW] = vbMod(zh, 10);
    v[cZFW] = vbMod(zf, 10);
    v[cZFH] = zfh;
    v[cZFHW] = vbMod(zfh, 10);
    v[cPFH] = pfh;
    v[cPFHW] = vbMod(pfh, 10);
    v[cSQHW] = vbMod(qihao, 10);
    if (m.bolDqkj) {
        if (sqhh) v[cQHHW] = vbMod(*sqhh, 10);
        v[cQHW] = vbMod(qihao, 10);
    } else {
        if (qhh) v[cQHHW] = vbMod(*qhh, 10);
        if (v[cQQH]) v[cQHW] = vbMod(*v[cQQH], 10);
    }
    return rec;
}

}  // namespace history
