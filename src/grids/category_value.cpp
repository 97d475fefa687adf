#include "grids/category_value.h"

#include "app/module1.h"
#include "calc/category_reading.h"
#include "platform/vb.h"

namespace grids {

namespace {

using platform::vb::clng;

std::optional<int32_t> vbMod(double x, int n) { return platform::vb::mod(x, static_cast<double>(n)); }

// 大小: the text asks for a remainder 0 by 2, the list for one below 1.
std::optional<ValueTexts> daxiao(double v)
{
    const auto p = vbMod(v, 2);
    if (!p) return std::nullopt;
    ValueTexts out{*p == 0 ? QStringLiteral("码小") : QStringLiteral("码大"), {}};
    if (*p < 1) verify::appendNumbers(out.haoma, 1, 24);
    else verify::appendNumbers(out.haoma, 25, 49);
    return out;
}

// 五行: the text by the value's number (by-number setting) or by its remainder against the element
// base; the list always by the element index v Mod 5.
std::optional<ValueTexts> wuxing(double v)
{
    const app::Module1& m = app::m1();
    const auto element = calc::elementOfValue(v, m);
    if (!element) return std::nullopt;
    const int e = *element;
    ValueTexts out{calc::elementName(e), {}};
    const auto index = vbMod(v, 5);
    if (!index) return std::nullopt;
    // A negative value has no element index (the table has elements 0 to 4): no numbers.
    if (*index < 0) return out;
    const auto& row = m.intWxHaoma[static_cast<size_t>(*index)];
    for (int j = 1; j <= 11; ++j) verify::appendNumber(out.haoma, row[static_cast<size_t>(j)]);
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
    if (*p == 1 && *r <= 1) verify::appendNumbers(out.haoma, 1, 23, 2);
    else if (*p == 1) verify::appendNumbers(out.haoma, 25, 49, 2);
    else if (*r <= 1) verify::appendNumbers(out.haoma, 2, 24, 2);
    else verify::appendNumbers(out.haoma, 26, 48, 2);
    return out;
}

}  // namespace

ValueTexts categoryValueTexts(std::optional<double> v, int maType, const verify::NextDrawZodiac& zodiac)
{
    if (!v || !clng(*v)) return {};
    std::optional<ValueTexts> out;
    switch (maType) {
    case 10: out = daxiao(*v); break;
    case 12: out = wuxing(*v); break;
    case 14: out = daxiaoshuang(*v); break;
    default: {
        // The verification run's texts, with the numbers below 1 of the 特码 list and of the
        // lists "a to b" listed.
        const verify::NextDrawText t = verify::LeizhiHaoma(v, maType, zodiac, verify::BelowOne::Listed);
        out = ValueTexts{t.value, t.numbers};
        break;
    }
    }
    return out.value_or(ValueTexts{});
}

}  // namespace grids
