#include "grids/category_value.h"

#include "app/edition.h"
#include "app/lookup.h"
#include "app/module1.h"
#include "platform/vb.h"

namespace grids {

namespace {

using platform::vb::clng;

std::optional<int32_t> vbMod(double x, int n) { return platform::vb::mod(x, static_cast<double>(n)); }

QString number(int64_t v) { return QString::number(v); }

// A list "a to b" (every step-th number): every number the rule gives, whatever its sign.
void appendAll(QString& list, int64_t first, int64_t last, int step = 1)
{
    for (int64_t n = first; n <= last; n += step) list += number(n) + QLatin1Char(' ');
}

// 特码: the number of the value; its list is the same text, whatever the number.
std::optional<ValueTexts> tema(double v)
{
    const app::Module1& m = app::m1();
    std::optional<int32_t> n;
    if (m.bolMaAddIni) {
        if (const auto r = vbMod(v, 49)) n = *r + 1;
    } else {
        const auto r = m.intBanben == app::BanbenPingte ? vbMod(v - 1.0, 49) : vbMod(v, 49);
        if (r) {
            const int32_t x = m.intBanben == app::BanbenPingte ? *r + 1 : *r;
            n = x == 0 ? 49 : x;
        }
    }
    if (!n) return std::nullopt;
    return ValueTexts{number(*n), number(*n)};
}

// 数头: h = v Mod 5; 1 to 9 for 0, else 10h to 10h + 9.
std::optional<ValueTexts> shutou(double v)
{
    const auto h = vbMod(v, 5);
    if (!h) return std::nullopt;
    ValueTexts out{number(*h), {}};
    if (*h == 0) appendAll(out.haoma, 1, 9);
    else appendAll(out.haoma, 10 * int64_t(*h), 10 * int64_t(*h) + 9);
    return out;
}

// 数尾: t = v Mod 10; 10 20 30 40 for 0, else t, t + 10, ... t + 40.
std::optional<ValueTexts> shuwei(double v)
{
    const auto t = vbMod(v, 10);
    if (!t) return std::nullopt;
    ValueTexts out{number(*t), {}};
    if (*t == 0) appendAll(out.haoma, 10, 40, 10);
    else appendAll(out.haoma, *t, int64_t(*t) + 40, 10);
    return out;
}

// 段数: segments of seven numbers, numbered 1 to 7 (segment base not 0) or 0 to 6.
std::optional<ValueTexts> duanshu(double v)
{
    const auto r = vbMod(v, 7);
    if (!r) return std::nullopt;
    ValueTexts out;
    if (app::m1().intDsIni != 0) {
        const int64_t s = (*r + 7) - 7 * ((*r + 6) / 7);
        out.jsz = number(s);
        appendAll(out.haoma, 7 * (s - 1) + 1, 7 * s);
    } else {
        const int64_t s = *r;
        out.jsz = number(s);
        appendAll(out.haoma, 7 * s + 1, 7 * s + 7);
    }
    return out;
}

// 大小: the text asks for a remainder 0 by 2, the list for one below 1.
std::optional<ValueTexts> daxiao(double v)
{
    const auto p = vbMod(v, 2);
    if (!p) return std::nullopt;
    ValueTexts out{*p == 0 ? QStringLiteral("码小") : QStringLiteral("码大"), {}};
    if (*p < 1) appendAll(out.haoma, 1, 24);
    else appendAll(out.haoma, 25, 49);
    return out;
}

// 五行: the text by the value's number (by-number setting) or by its remainder against the element
// base; the list always by the element index v Mod 5.
std::optional<ValueTexts> wuxing(double v)
{
    const app::Module1& m = app::m1();
    int e = 4;
    if (m.bolWxQzSetup) {
        const auto r = vbMod(v - 1.0, 49);
        if (!r) return std::nullopt;
        const QString t = app::twoDigits(*r + 1);
        for (int i = 0; i <= 3; ++i) {
            if (m.strWxHaoma[static_cast<size_t>(i)].contains(t)) {
                e = i;
                break;
            }
        }
    } else {
        const auto r = vbMod(v, 5);
        if (!r) return std::nullopt;
        for (int i = 0; i <= 3; ++i) {
            if (*r == m.intWxIni + i) {
                e = i;
                break;
            }
        }
    }
    static const QString words[5] = {QStringLiteral("金"), QStringLiteral("木"), QStringLiteral("水"),
                                     QStringLiteral("火"), QStringLiteral("土")};
    ValueTexts out{words[e], {}};
    const auto index = vbMod(v, 5);
    if (!index) return std::nullopt;
    // A negative value has no element index (the table has elements 0 to 4): no numbers.
    if (*index < 0) return out;
    const auto& row = m.intWxHaoma[static_cast<size_t>(*index)];
    for (int j = 1; j <= 11; ++j) {
        const int x = row[static_cast<size_t>(j)];
        if (x > 0) out.haoma += number(x) + QLatin1Char(' ');
    }
    return out;
}

// 大小双: 大 for a remainder above 1 by 4, 双 for an even value; the list by its own tests, so
// a negative odd value (remainder -1 by 2) reads 小单 and lists the small even numbers.
std::optional<ValueTexts> daxiaoshuang(double v)
{
    const auto r = vbMod(v, 4);
    const auto p = vbMod(v, 2);
    if (!r || !p) return std::nullopt;
    ValueTexts out{QString(*r > 1 ? QStringLiteral("大") : QStringLiteral("小")) +
                       (*p == 0 ? QStringLiteral("双") : QStringLiteral("单")),
                   {}};
    if (*p == 1 && *r <= 1) appendAll(out.haoma, 1, 23, 2);
    else if (*p == 1) appendAll(out.haoma, 25, 49, 2);
    else if (*r <= 1) appendAll(out.haoma, 2, 24, 2);
    else appendAll(out.haoma, 26, 48, 2);
    return out;
}

}  // namespace

ValueTexts categoryValueTexts(std::optional<double> v, int maType, const verify::NextDrawZodiac& zodiac)
{
    if (!v || !clng(*v)) return {};
    std::optional<ValueTexts> out;
    switch (maType) {
    case 0: out = tema(*v); break;
    case 2: out = shutou(*v); break;
    case 3: out = shuwei(*v); break;
    case 9: out = duanshu(*v); break;
    case 10: out = daxiao(*v); break;
    case 12: out = wuxing(*v); break;
    case 14: out = daxiaoshuang(*v); break;
    case 1:    // 生肖
    case 4:    // 数合
    case 5:    // 码单双
    case 6:    // 合单双
    case 7:    // 畜兽
    case 8:    // 半波
    case 11:   // 波色
    case 13:   // 肖位
    case 15: { // 半头
        // The same texts and lists as the verification run gives.
        const verify::NextDrawText t = verify::LeizhiHaoma(v, maType, zodiac);
        out = ValueTexts{t.value, t.numbers};
        break;
    }
    default: break;
    }
    return out.value_or(ValueTexts{});
}

}  // namespace grids
