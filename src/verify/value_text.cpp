#include "verify/value_text.h"

#include "app/lookup.h"
#include "app/module1.h"
#include "platform/vb.h"

namespace verify {

namespace {

std::optional<int32_t> vbMod(double x, int n) { return platform::vb::mod(x, static_cast<double>(n)); }

QString number(int64_t v) { return QString::number(v); }

// "单" for an odd remainder 1, "双" for 0; nothing for a negative odd value (remainder -1).
QString parityWord(double x)
{
    const auto p = vbMod(x, 2);
    if (!p) return {};
    if (*p == 1) return QStringLiteral("单");
    if (*p == 0) return QStringLiteral("双");
    return {};
}

// Zodiac name of a value on a draw: the draw's zodiac year Y is the year of its next issue, less
// one when its serial is at most the one threshold; the value intSxIni names the zodiac of Y,
// each value above it the zodiac of one year earlier.
QString zodiacText(double x, const ShownValue& d, int16_t threshold)
{
    const app::Module1& m = app::m1();
    const int64_t year = d.qqh / 1000 + ((d.sqqh % 1000) <= threshold ? -1 : 0);
    const auto a = vbMod(12000.0 + x - static_cast<double>(year - 1972), 12);
    if (!a) return {};
    const int64_t t = (static_cast<int64_t>(*a) - m.intSxIni + 12) % 12;
    if (t == 0) return app::strSxName[0];
    if (t >= 1 && t <= 11) return app::strSxName[12 - t];
    return {};
}

QString domesticOrWild(std::optional<int16_t> csSx)
{
    if (!csSx) return {};
    const auto& shunxu = app::m1().intSxShunxu;
    for (int k : {1, 6, 7, 9, 10, 11})
        if (*csSx == shunxu[static_cast<size_t>(k)]) return QStringLiteral("家畜");
    for (int k : {0, 2, 3, 4, 5, 8})
        if (*csSx == shunxu[static_cast<size_t>(k)]) return QStringLiteral("野兽");
    return {};
}

// Colour word of a colour index: 0 + intBsIni red, 1 + intBsIni blue, 2 + intBsIni green.
QString colourWord(int64_t index)
{
    const int64_t base = app::m1().intBsIni;
    if (index == base) return QStringLiteral("红");
    if (index == base + 1) return QStringLiteral("蓝");
    if (index == base + 2) return QStringLiteral("绿");
    return {};
}

QString elementWord(std::optional<int16_t> csWx)
{
    if (!csWx) return {};
    const app::Module1& m = app::m1();
    if (*csWx == m.intWxJin) return QStringLiteral("金");
    if (*csWx == m.intWxMu) return QStringLiteral("木");
    if (*csWx == m.intWxShui) return QStringLiteral("水");
    if (*csWx == m.intWxHuo) return QStringLiteral("火");
    if (*csWx == m.intWxTu) return QStringLiteral("土");
    return {};
}

}  // namespace

std::optional<int16_t> zodiacTextThreshold(int32_t lngSxYear)
{
    const auto& table = app::m1().intChunjie;
    if (lngSxYear < 0 || lngSxYear >= static_cast<int32_t>(table.size())) return std::nullopt;
    return table[static_cast<size_t>(lngSxYear)];
}

QString valueText(int maType, const ShownValue& d, std::optional<int16_t> threshold)
{
    if (!d.x || !platform::vb::clng(*d.x)) return {};
    const double x = *d.x;
    const app::Module1& m = app::m1();

    switch (maType) {
    case 0: {  // 特码: the remainder by 49, 49 for a multiple of 49
        const auto r = vbMod(x, 49);
        return r ? number(*r != 0 ? *r : 49) : QString();
    }
    case 1:  // 生肖
        return threshold ? zodiacText(x, d, *threshold) : QString();
    case 2: {  // 数头
        const auto r = vbMod(x, 5);
        return r ? number(*r) : QString();
    }
    case 3: {  // 数尾
        const auto r = vbMod(x, 10);
        return r ? number(*r) : QString();
    }
    case 4: {  // 数合: digit sum of the remainder by 49, 13 for a multiple of 49
        const auto r = vbMod(x, 49);
        if (!r) return {};
        return number(*r != 0 ? *r / 10 + *r % 10 : 13);
    }
    case 5: {  // 码单双
        const auto p = vbMod(x, 2);
        return p ? (*p != 0 ? QStringLiteral("单") : QStringLiteral("双")) : QString();
    }
    case 6: {  // 合单双
        const auto p = vbMod(x, 2);
        return p ? (*p != 0 ? QStringLiteral("合单") : QStringLiteral("合双")) : QString();
    }
    case 7:  // 畜兽
        return domesticOrWild(d.csSx);
    case 8:  // 半波: colour by the colour value \ 2, then the value's parity
        return (d.csBs ? colourWord(*d.csBs / 2) : QString()) + parityWord(x);
    case 9: {  // 段数
        const auto r = vbMod(x, 7);
        if (!r) return {};
        if (m.intDsIni == 0) return number(*r);
        return number(*r + 7 - ((*r + 6) / 7) * 7);   // 1..7: 0 gives 7, a negative r gives r + 7
    }
    case 10: {  // 大小: an odd value is big
        const auto p = vbMod(x, 2);
        if (!p) return {};
        if (*p == 1) return QStringLiteral("大");
        if (*p == 0) return QStringLiteral("小");
        return {};
    }
    case 11:  // 波色: colour by the colour value Mod 3
        return d.csBs ? colourWord(*d.csBs % 3) : QString();
    case 12:  // 五行
        return elementWord(d.csWx);
    case 13: {  // 肖位: the remainder by 12, 12 for a multiple of 12
        const auto r = vbMod(x, 12);
        return r ? number(*r != 0 ? *r : 12) : QString();
    }
    case 14: {  // 大小双
        const auto r = vbMod(x, 4);
        if (!r) return {};
        return (*r < 2 ? QStringLiteral("小") : QStringLiteral("大")) + parityWord(x);
    }
    case 15: {  // 半头: (remainder by 10) \ 2, "头", then the parity
        const auto q = vbMod(x, 10);
        if (!q) return {};
        return number(*q / 2) + QStringLiteral("头") + parityWord(x);
    }
    default:
        return {};
    }
}

}  // namespace verify
