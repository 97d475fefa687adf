/*
 * Holds the catalogue of the sixteen categories and the helpers that map slots to value numbers,
 * names and stored attribute values. It also holds readValue, which turns a formula's value into a
 * tally slot and result text for one category. LeiTally applies kill and keep steps to three
 * 16-bit count arrays and to optional kill marks. ReadingContext::of copies the settings readValue
 * needs from Module1 together with the zodiac year, while valueName and countedValue read Module1
 * directly.
 */
#include "calc/category_reading.h"

#include "app/lookup.h"
#include "app/module1.h"
#include "platform/vb.h"

namespace calc {

namespace {

// Keep bound, listed slots, compared attribute, named by number.
constexpr CategoryEntry kCatalogue[kCategoryCount] = {
    {49, 1, 49, 'A', true},    // 特码
    {12, 0, 11, 'B', false},   // 生肖
    {5, 0, 4, 'E', true},      // 数头
    {10, 0, 9, 'F', true},     // 数尾
    {13, 1, 13, 'G', true},    // 数合
    {2, 0, 1, 'K', false},     // 码单双
    {2, 0, 1, 'L', false},     // 合单双
    {2, 0, 1, 'B', false},     // 畜兽
    {6, 0, 5, 'P', false},     // 半波
    {7, 0, 6, 'H', true},      // 段数
    {2, 0, 1, 'M', false},     // 大小
    {3, 1, 3, 'C', false},     // 波色
    {5, 1, 5, 'D', false},     // 五行
    {12, 1, 12, 'I', true},    // 肖位
    {4, 0, 3, 'N', false},     // 大小双
    {10, 0, 9, 'Q', false},    // 半头
};

// Remainder with the sign of the dividend, as the program's integer arithmetic has it.
int imod(int a, int b) { return a % b; }

// An index outside the list gives an empty string, which valueName turns into none.
QString pick(std::initializer_list<const char*> names, int i)
{
    if (i < 0 || i >= static_cast<int>(names.size())) return {};
    return QString::fromUtf8(names.begin()[i]);
}

}  // namespace

const CategoryEntry& categoryEntry(int maType) { return kCatalogue[maType]; }

std::vector<int> shownSlots(int maType)
{
    std::vector<int> out;
    if (!isCategory(maType)) return out;
    const CategoryEntry& e = kCatalogue[maType];
    // Example: 特码 lists 1..49, 生肖 0..11 and 波色 1..3.
    for (int s = e.firstShown; s <= e.lastShown; ++s) out.push_back(s);
    return out;
}

int slotNum(int maType, int slot, int16_t dsIni)
{
    if (maType == maDuanshu && dsIni != 0 && slot == 0) return 7;
    return slot;
}

// A linear search over the listed slots. Under a 段数 base other than 0, num 7 finds slot 0 and num
// 0 finds nothing; under base 0, num 7 finds nothing.
std::optional<int> slotOfNum(int maType, int num, int16_t dsIni)
{
    if (!isCategory(maType)) return std::nullopt;
    for (int s : shownSlots(maType))
        if (slotNum(maType, s, dsIni) == num) return s;
    return std::nullopt;
}

std::optional<QString> valueName(int maType, int num, const app::Module1& m)
{
    // imod keeps the dividend's sign, so a negative odd num gives -1 and reads as odd.
    const bool even = imod(num, 2) == 0;
    switch (maType) {
    case maTema:
    case maShutou:
    case maShuwei:
    case maShuhe:
    case maDuanshu:
    case maXiaowei:
        return QString::number(num);
    case maShengxiao:
        for (int k = 0; k < 12; ++k)
            if (imod(m.intSx[static_cast<size_t>(k)], 12) == num) return app::strSxName[k];
        return std::nullopt;
    case maMaDanshuang: return even ? QStringLiteral("码双") : QStringLiteral("码单");
    case maHeDanshuang: return even ? QStringLiteral("和双") : QStringLiteral("和单");
    case maChushou: return animalGroupName(even);
    case maDaxiao: return even ? QStringLiteral("码小") : QStringLiteral("码大");
    case maBanbo:
        if (num < 0 || num > 5) return std::nullopt;
        // num / 2 picks the colour and the parity picks the suffix. Example: num 3 gives 蓝 and
        // odd, so "蓝单".
        return colourName(num / 2) + (even ? QStringLiteral("双") : QStringLiteral("单"));
    case maBose:
        if (num < 1 || num > 3) return std::nullopt;
        return colourName(num - 1);
    case maWuxing:
        if (num < 1 || num > 5) return std::nullopt;
        return elementName(num - 1);
    case maDaxiaoshuang: {
        const QString s = pick({"小双", "小单", "大双", "大单"}, num);
        return s.isEmpty() ? std::nullopt : std::optional<QString>(s);
    }
    case maBantou:
        return QString::number(imod(num, 10) / 2) + QStringLiteral("头") +
               (even ? QStringLiteral("双") : QStringLiteral("单"));
    default:
        return std::nullopt;
    }
}

std::optional<int> countedValue(int maType, int slot, const app::Module1& m)
{
    switch (maType) {
    case maShengxiao:
        // The match is by residue, but the stored value itself is returned, not its residue.
        for (int k = 0; k < 12; ++k)
            if (imod(m.intSx[static_cast<size_t>(k)], 12) == slot) return m.intSx[static_cast<size_t>(k)];
        return std::nullopt;
    case maMaDanshuang:
    case maHeDanshuang:
        // Even numbers are stored as 0, or as 1 under the 单0双1 setting.
        return m.bolDasSetup ? 1 - slot : slot;
    case maBanbo: {
        const int16_t colour[3] = {m.intBsHong, m.intBsLan, m.intBsLv};
        if (slot < 0 || slot > 5) return std::nullopt;
        // Example: slot 3 is blue and odd, so 2 × intBsLan + 1, which is 3 with the default blue
        // value 1.
        return 2 * colour[slot / 2] + slot % 2;
    }
    case maBose: {
        const int16_t colour[3] = {m.intBsHong, m.intBsLan, m.intBsLv};
        if (slot < 1 || slot > 3) return std::nullopt;
        return colour[slot - 1];
    }
    case maWuxing: {
        const int16_t element[5] = {m.intWxJin, m.intWxMu, m.intWxShui, m.intWxHuo, m.intWxTu};
        if (slot < 1 || slot > 5) return std::nullopt;
        return element[slot - 1];
    }
    // Under a 段数 base other than 0, slot 0 counts stored value 7.
    case maDuanshu: return slotNum(maType, slot, m.intDsIni);
    default: return slot;
    }
}

bool countsAsDomestic(int storedZodiacValue, const app::Module1& m)
{
    // Compares the whole stored value, not its residue by 12 as domesticOfValue does.
    for (int k : kDomesticSigns)
        if (m.intSx[static_cast<size_t>(k)] == storedZodiacValue) return true;
    return false;
}

}  // namespace calc

// ---------------------------------------------------------------------------------------------
// Reading
// ---------------------------------------------------------------------------------------------

namespace calc {

namespace {

using platform::vb::clng;

std::optional<int32_t> vmod(double x, int n) { return platform::vb::mod(x, static_cast<double>(n)); }

// Integer quotient truncated toward zero, on whole operands.
int idiv(int a, int b) { return a / b; }

// The number 1..49 that a value stands for in the number forms: ((v - 1) Mod 49) + 1.
std::optional<int> numberOf(double v)
{
    // Example: v 50 gives 49 Mod 49 = 0, so number 1; v 0 gives -1 + 1 = 0, which lies outside
    // 1..49 and is left for the callers to handle.
    const auto r = vmod(v - 1.0, 49);
    if (!r) return std::nullopt;
    return *r + 1;
}

const char* const kElementWord[5] = {"金", "木", "水", "火", "土"};

// The sign text of the first z whose active value has the residue r by 12; empty when none has.
QString signText(int r, const ReadingContext& c)
{
    // Uses C++ %, so a negative active value never matches a residue 0..11.
    for (int z = 0; z < 12; ++z)
        if (c.sx[static_cast<size_t>(z)] % 12 == r) return app::strSxName[z];
    return {};
}

QString parityWord(int p) { return p == 0 ? QStringLiteral("双") : QStringLiteral("单"); }

}  // namespace

std::optional<int> elementOfValue(double v, bool byNumber, const std::array<int16_t, 4>& values,
                                  const std::array<QString, 5>& lists)
{
    if (byNumber) {
        const auto n = numberOf(v);
        if (!n) return std::nullopt;
        // A number outside 1..49, or one in no list, falls to 土.
        const int e = *n >= 1 && *n <= 49 ? app::elementIndexOf(*n, lists) : -1;
        return e >= 0 ? e : 4;
    }
    const auto r = vmod(v, 5);
    if (!r) return std::nullopt;
    // Only 金 木 水 火 are compared. Example: v 7 has remainder 2, which equals the default 水 value,
    // so the result is 2.
    for (int e = 0; e <= 3; ++e)
        if (*r == values[static_cast<size_t>(e)]) return e;
    return 4;
}

std::optional<int> elementOfValue(double v, const app::Module1& m)
{
    return elementOfValue(v, m.bolWxQzSetup, {m.intWxJin, m.intWxMu, m.intWxShui, m.intWxHuo}, m.strWxHaoma);
}

QString elementName(int e) { return QString::fromUtf8(kElementWord[e]); }

std::optional<int> colourOfValue(double v, int maType, bool byResidue, int16_t red, int16_t blue)
{
    if (byResidue) {
        std::optional<int> residue;
        if (maType == maBanbo) {
            const auto six = vmod(v, 6);
            if (six) residue = idiv(*six, 2);
        } else {
            residue = vmod(v, 3);
        }
        if (!residue) return std::nullopt;
        // Red is tested first, so when red and blue share a residue by 3, the blue branch is never
        // reached.
        if (*residue == red % 3) return 0;
        if (*residue == blue % 3) return 1;
        return 2;
    }
    const auto n = numberOf(v);
    if (!n) return std::nullopt;
    // A number outside 1..49 reads as 绿.
    return *n >= 1 && *n <= 49 ? app::colourOf(*n) : 2;
}

std::optional<int> colourOfValue(double v, int maType, const app::Module1& m)
{
    return colourOfValue(v, maType, m.bolBsQzSetup, m.intBsHong, m.intBsLan);
}

QString colourName(int c)
{
    static const char* const kColourWord[3] = {"红", "蓝", "绿"};
    return QString::fromUtf8(kColourWord[c]);
}

std::optional<bool> domesticOfValue(double v, int32_t y, int16_t sxIni, const std::array<int16_t, 12>& sxShunxu)
{
    const auto r = vmod(v, 12);
    if (!r) return std::nullopt;
    // Example: y 1984 and v 5 give r 5 and e 1984 − 1972 − 5 + 12 = 19. Then 19 Mod 12 = 7, plus
    // sxIni 1, gives d = 8. The 64-bit sum keeps the year term from overflowing.
    const int64_t e = static_cast<int64_t>(y) - 1972 - *r + 12;
    const int d = static_cast<int>(((e % 12) + sxIni) % 12);
    for (int k : kDomesticSigns)
        if (d == sxShunxu[static_cast<size_t>(k)] % 12) return true;
    return false;
}

std::optional<bool> domesticOfValue(double v, int32_t y, const app::Module1& m)
{
    return domesticOfValue(v, y, m.intSxIni, m.intSxShunxu);
}

int signFirstNumber(int k, int32_t y, int sxIni, const std::array<int16_t, 12>& sxShunxu)
{
    // 12000 is a multiple of 12, so it only lifts the sum above zero without changing the residue.
    // Example: sxIni 1, sxShunxu(k) 1 and y 1972 give 12001 Mod 12 = 1.
    return static_cast<int>((int64_t(sxIni) + 12000 - sxShunxu[static_cast<size_t>(k)] + (int64_t(y) - 1971)) % 12);
}

QString animalGroupName(bool domestic) { return domestic ? QStringLiteral("牲畜") : QStringLiteral("野兽"); }

std::optional<int> segmentOfValue(double v, int16_t dsIni)
{
    const auto r = vmod(v, 7);
    if (!r) return std::nullopt;
    return segmentOfRemainder(*r, dsIni);
}

// Examples under base 1: r 0 gives 7 − 0 × 7 = 7; r 3 gives 10 − 1 × 7 = 3; r −2 gives 5 − 0 × 7 =
// 5.
int segmentOfRemainder(int r, int16_t dsIni) { return dsIni != 0 ? (r + 7) - idiv(r + 6, 7) * 7 : r; }

// The fields are copied when this is called, so later changes to m do not reach a context already
// built.
ReadingContext ReadingContext::of(const app::Module1& m, int32_t y)
{
    ReadingContext c;
    c.edition = m.intBanben;
    c.maAddIni = m.bolMaAddIni;
    c.bsQzSetup = m.bolBsQzSetup;
    c.bsHong = m.intBsHong;
    c.bsLan = m.intBsLan;
    c.bsLv = m.intBsLv;
    c.wxQzSetup = m.bolWxQzSetup;
    c.wxJin = m.intWxJin;
    c.wxMu = m.intWxMu;
    c.wxShui = m.intWxShui;
    c.wxHuo = m.intWxHuo;
    c.wxHaoma = m.strWxHaoma;
    c.dsIni = m.intDsIni;
    c.sx = m.intSx;
    c.sxShunxu = m.intSxShunxu;
    c.sxIni = m.intSxIni;
    c.zodiacYear = y;
    return c;
}

std::optional<Reading> readValue(std::optional<double> value, int maType, VerdictKind kind, const ReadingContext& c,
                                 const ReadingRules& rules)
{
    // A value that clng rejects is dropped before any category rule runs.
    if (!value || !isCategory(maType) || !clng(*value)) return std::nullopt;
    const double v = *value;
    const bool text = rules.resultText;
    Reading r;
    // Used by the categories whose value is named by its number: it sets the slot and the decimal
    // text together.
    auto number = [&](int n) {
        r.slot = n;
        if (text) r.text = QString::number(n);
    };

    switch (maType) {
    case maTema: {
        // The number: v Mod 49 (平特: ((v - 1) Mod 49) + 1); add-one adds 1 (平特: 50 stands for
        // 1), else 0 stands for 49.
        const bool pingte = c.edition == app::BanbenPingte;
        // Example: v 98 in the 特码 edition gives 0, so 49, or 1 with add-one. In 平特 it gives 97 Mod
        // 49 + 1 = 49, which add-one raises to 50 and then wraps to 1. A negative remainder passes
        // through as a slot that no tally takes.
        const auto m = pingte ? numberOf(v) : vmod(v, 49);
        if (!m) return std::nullopt;
        int n = *m;
        if (c.maAddIni) {
            n += 1;
            if (pingte && n == 50) n = 1;
        } else if (n == 0) {
            n = 49;
        }
        number(n);
        return r;
    }
    case maShengxiao: {
        const bool shifted = kind == VerdictKind::Keep && rules.zodiacKeepShifted;
        if (shifted) {
            // Example: y 1975 and v 3 give 3 + 11997 = 12000, and 12000 Mod 12 = 0; with sxIni 1
            // the slot is 1.
            const auto cr = vmod(v + (12000.0 - (static_cast<double>(c.zodiacYear) - 1972.0)), 12);
            if (!cr) return std::nullopt;
            const int b = (*cr + c.sxIni) % 12;
            r.slot = b;
            if (text) r.text = signText(b, c);
            return r;
        }
        // On a kill the slot is the plain remainder and may be negative, but the text uses v +
        // 12000. Example: v −1 gives slot −1 and names the sign of residue 11.
        const auto a = vmod(v + 12000.0, 12);
        const auto s = vmod(v, 12);
        if (!a || !s) return std::nullopt;
        r.slot = *s;
        if (text) r.text = signText(*a, c);
        return r;
    }
    case maChushou: {
        const auto domestic = domesticOfValue(v, c.zodiacYear, c.sxIni, c.sxShunxu);
        if (!domestic) return std::nullopt;
        // 牲畜 goes to slot 0 and 野兽 to slot 1.
        r.slot = *domestic ? 0 : 1;
        if (text) r.text = animalGroupName(*domestic);
        return r;
    }
    case maXiaowei: {
        const auto m = vmod(v, 12);
        if (!m) return std::nullopt;
        // Remainder 0 reads as 12, so positive values land on slots 1..12.
        number(*m == 0 ? 12 : *m);
        return r;
    }
    case maShutou:
    case maShuwei: {
        const auto m = vmod(v, maType == maShutou ? 5 : 10);
        if (!m) return std::nullopt;
        number(*m);
        return r;
    }
    case maShuhe: {
        // The number: v Mod 49 (平特: ((v - 1) Mod 49) + 1); 0 stands for 49, whose digits sum to 13.
        const auto m = c.edition == app::BanbenPingte ? numberOf(v) : vmod(v, 49);
        if (!m) return std::nullopt;
        // Example: 37 gives 3 + 7 = 10, and 0 gives 13; a negative remainder such as −5 gives 0 +
        // (−5) = −5.
        number(*m == 0 ? 13 : idiv(*m, 10) + *m % 10);
        return r;
    }
    case maMaDanshuang:
    case maHeDanshuang:
    case maDaxiao: {
        const auto p = vmod(v, 2);
        if (!p) return std::nullopt;
        r.slot = *p;
        if (text) {
            static const char* const words[3][2] = {{"码双", "码单"}, {"和双", "和单"}, {"码小", "码大"}};
            const int row = maType == maMaDanshuang ? 0 : maType == maHeDanshuang ? 1 : 2;
            // Only remainder 0 picks the even word, so −1 reads as odd.
            r.text = QString::fromUtf8(words[row][*p == 0 ? 0 : 1]);
        }
        return r;
    }
    case maDaxiaoshuang: {
        const auto q = vmod(v, 4);
        const auto p = vmod(v, 2);
        if (!q || !p) return std::nullopt;
        // Example: v 6 gives q 2 and p 0, so slot 2 with text "大双", matching the order valueName
        // uses.
        r.slot = *q;
        if (text) r.text = (*q > 1 ? QStringLiteral("大") : QStringLiteral("小")) + parityWord(*p);
        return r;
    }
    case maBanbo: {
        // The slot is 2 × colour (red 0, blue 1, green 2) + odd, so a negative odd value is odd too.
        const auto p = vmod(v, 2);
        if (!p) return std::nullopt;
        const auto colour = colourOfValue(v, maType, c.bsQzSetup, c.bsHong, c.bsLan);
        if (!colour) return std::nullopt;
        // Example: a blue, odd value gives slot 3, which valueName names "蓝单".
        r.slot = 2 * *colour + (*p == 0 ? 0 : 1);
        if (text) r.text = colourName(*colour) + parityWord(*p);
        return r;
    }
    case maBose: {
        const auto colour = colourOfValue(v, maType, c.bsQzSetup, c.bsHong, c.bsLan);
        if (!colour) return std::nullopt;
        // Colours 0..2 become the listed slots 1..3.
        r.slot = *colour + 1;
        if (text) r.text = colourName(*colour);
        return r;
    }
    case maWuxing: {
        const auto e = elementOfValue(v, c.wxQzSetup, {c.wxJin, c.wxMu, c.wxShui, c.wxHuo}, c.wxHaoma);
        if (!e) return std::nullopt;
        r.slot = *e + 1;
        if (text) r.text = elementName(*e);
        return r;
    }
    case maDuanshu: {
        const auto s = vmod(v, 7);
        if (!s) return std::nullopt;
        // The slot is the raw remainder; the segment base changes only the text, so slot 0 reads
        // "7" under base 1.
        r.slot = *s;
        if (text) r.text = QString::number(segmentOfRemainder(*s, c.dsIni));
        return r;
    }
    case maBantou: {
        const auto s = vmod(v, 10);
        const auto p = vmod(v, 2);
        if (!s || !p) return std::nullopt;
        r.slot = *s;
        // Example: v 37 gives slot 7 and text "3头单".
        if (text) r.text = QString::number(idiv(*s, 2)) + QStringLiteral("头") + parityWord(*p);
        return r;
    }
    default:
        return std::nullopt;
    }
}

// ---------------------------------------------------------------------------------------------
// LeiTally
// ---------------------------------------------------------------------------------------------

void LeiTally::reset()
{
    // The marks are cleared whatever the rules say.
    eTrr.fill(0);
    err.fill(0);
    trr.fill(0);
    marks_.fill(false);
}

void LeiTally::step(std::array<int16_t, kTallySlots>& a, int slot, int by)
{
    if (!inRange(slot)) return;
    int16_t& x = a[static_cast<size_t>(slot)];
    // The count saturates at the 16-bit limits instead of wrapping.
    if ((by > 0 && x == INT16_MAX) || (by < 0 && x == INT16_MIN)) return;
    x = static_cast<int16_t>(x + by);
}

void LeiTally::kill(int slot)
{
    if (rules_.marks && inRange(slot)) marks_[static_cast<size_t>(slot)] = true;
    step(eTrr, slot, +1);
    step(err, slot, +1);
}

void LeiTally::keep(int maType, int slot)
{
    // The copy is taken before a 特码 keep marks everything. Without that mark-all, a keep never
    // changes any mark. Example: a 特码 keep at slot 5 with no marks leaves 49 slots of 0..49
    // marked.
    const std::array<bool, kTallySlots> before = marks_;
    if (rules_.marks && rules_.temaKeepMarksAll && maType == maTema) marks_.fill(true);
    const int n = keepBound(maType);
    // The range is inclusive, so 生肖 with N 12 raises 13 slots, one more than it lists.
    for (int s = 0; s <= n; ++s) {
        step(eTrr, s, +1);
        step(trr, s, +1);
    }
    // Inside 0..N the kept slot ends unchanged. A slot between N + 1 and 49 ends at −1 on ETrr and
    // Trr.
    step(eTrr, slot, -1);
    step(trr, slot, -1);
    if (rules_.marks && inRange(slot) && !before[static_cast<size_t>(slot)]) marks_[static_cast<size_t>(slot)] = false;
}

// The range 0..N includes slot 0, which 特码 does not list, so a 特码 keep's mark-all counts 50 before
// its own slot is cleared.
int LeiTally::recount(int maType) const
{
    int n = 0;
    for (int s = 0; s <= keepBound(maType); ++s)
        if (marks_[static_cast<size_t>(s)]) ++n;
    return n;
}

// The marks are not stored; only the three counts reach m.
void LeiTally::storeInto(app::Module1& m) const
{
    m.intLeiETrrcount = eTrr;
    m.intLeiErrcount = err;
    m.intLeiTrrcount = trr;
}

}  // namespace calc
