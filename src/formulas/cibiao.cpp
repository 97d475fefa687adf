#include "formulas/cibiao.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "app/categories.h"
#include "app/module1.h"

namespace formulas {

// ---------------------------------------------------------------------------------------------
// Text helpers

namespace {

// Replaces every occurrence, each search starting again from the beginning of the text. After a
// replacement at k the text before k - |word| + 1 cannot hold the word (k was the first
// occurrence), so the search resumes there: the same result without rescanning the whole text.
void replaceAllRestarting(QString& text, const QString& word, const QString& replacement)
{
    if (word.isEmpty()) return;
    const bool mayRecur = replacement.contains(word);   // would never end; replace once each
    qsizetype from = 0;
    for (qsizetype k; (k = text.indexOf(word, from)) >= 0;) {
        text.replace(k, word.size(), replacement);
        from = mayRecur ? k + replacement.size() : std::max<qsizetype>(0, k - word.size() + 1);
    }
}

}  // namespace

QString AsReplace(QString& text, const QString& word, const QString& replacement)
{
    replaceAllRestarting(text, word, replacement);
    return text;
}

void Selection_Sort(std::vector<int16_t>& values)
{
    const size_t n = values.size();
    for (size_t i = 1; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if (values[j] != 0 && values[j] < values[i]) std::swap(values[i], values[j]);
}

// ---------------------------------------------------------------------------------------------
// CanshuCibiao

namespace {

// Stands for the order letter in a replacement; put in when the row's word is found.
constexpr QChar kX = QChar(0x0001);

// What a text may hold: one bit (of 1024) per character and per pair of adjacent characters. A row
// whose word has a character or a pair whose bit the text lacks cannot find its word, and is passed
// over without a search.
uint32_t maskBit(uint32_t key) { return (key * 2654435761u) >> 22; }   // 0..1023

template <typename Visit>
void forEachMaskBit(const QString& text, Visit visit)
{
    char16_t prev = 0;
    for (QChar c : text) {
        visit(maskBit(c.unicode()));
        if (prev) visit(maskBit((uint32_t(prev) << 16) | c.unicode()));
        prev = c.unicode();
    }
}

struct TextMask {
    uint64_t bits[16] = {};

    explicit TextMask(const QString& text)
    {
        forEachMaskBit(text, [this](uint32_t b) { bits[b >> 6] |= uint64_t(1) << (b & 63); });
    }
    bool has(uint32_t b) const { return (bits[b >> 6] >> (b & 63)) & 1; }
};

struct Row {
    QString word;
    QString replacement;   // may hold kX
    std::vector<uint16_t> maskBits;   // of word

    Row(QString w, QString r) : word(std::move(w)), replacement(std::move(r))
    {
        forEachMaskBit(word, [this](uint32_t b) { maskBits.push_back(static_cast<uint16_t>(b)); });
    }
    bool mayBeIn(const TextMask& text) const
    {
        for (uint16_t b : maskBits)
            if (!text.has(b)) return false;
        return true;
    }
};

using Table = std::vector<Row>;

QString xi(int i, const char* letter) { return QString(kX) + QString::number(i) + QLatin1String(letter); }

Table buildTable(bool bolYear, bool bolDqkj)
{
    Table t;
    const QString qqh = bolYear ? "QQH" : "(QQH MOD 1000)";
    const QString sqqh = bolYear ? "SQQH" : "(SQQH MOD 1000)";

    auto add = [&t](std::initializer_list<std::pair<QString, QString>> rows) {
        for (const auto& [word, replacement] : rows) t.emplace_back(word, replacement);
    };

    // A: draw-level sums, longer words first.
    add({{"平合尾", "PHW"}, {"平合数", "PH"}, {"平分尾", "PFW"}, {"平分数", "PF"},
         {"总合尾", "ZHW"}, {"总合数", "ZH"}, {"总分尾", "ZFW"}, {"总分数", "ZF"},
         {"平分合尾", "PFHW"}, {"平分合", "PFH"}, {"总分合尾", "ZFHW"}, {"总分合", "ZFH"}});
    // B: digit sums of the issue.
    if (bolDqkj)
        add({{"上期合尾", "(SQHH MOD 10)"}, {"期合尾", "(SQHH MOD 10)"}, {"期合", "SQHH"}});
    else
        add({{"上期合尾", "QHHW"}, {"上期合", "SQHH"}, {"期合尾", "QHHW"}, {"期合", "QHH"}});
    // C: serial of the computed issue.
    add({{"年期数", "(QQH MOD 1000)"}, {"年期号", "(QQH MOD 1000)"}});
    // D: last digit and digit sum of the issue.
    add({{"期数尾", bolDqkj ? "SQHW" : "QHW"}, {"期数合", bolDqkj ? "SQHH" : "QHH"}});
    // E: issue numbers.
    if (bolDqkj)
        add({{"总期数", sqqh}, {"本期号", sqqh}, {"本期数", sqqh}, {"下期数", qqh},
             {"下期号", qqh}, {"期数", sqqh}, {"期号", sqqh}});
    else
        add({{"总期数", qqh}, {"本期号", qqh}, {"本期数", qqh}, {"上期数", sqqh},
             {"上期号", sqqh}, {"期数", qqh}, {"期号", qqh}});
    // F: last digits and the short sum words.
    add({{"上期尾", "SQQW"}, {"期尾", "QHW"}, {"平合", "PH"}, {"总合", "ZH"}, {"平分", "PF"}, {"总分", "ZF"}});
    // The five-element words hold 五, which the numerals below turn into 5; they are read here,
    // before the numerals, so that i五行, 五行i and 特五行 keep their meaning.
    for (int i = 1; i <= 6; ++i) {
        const QString d = QString::number(i);
        add({{d + "五行", xi(i, "D")}, {"五行" + d, xi(i, "D")}});
    }
    add({{"特五行", QString(kX) + "7D"}});
    // G: numerals, so that a position may be written 平一码.
    add({{"一", "1"}, {"二", "2"}, {"三", "3"}, {"四", "4"}, {"五", "5"}, {"六", "6"}});
    // H: 落1码 reads as 平1码.
    add({{"落", "平"}});
    // I: the six regular positions, each with its forty words.
    for (int i = 1; i <= 6; ++i) {
        const QString d = QString::number(i);
        const QString ping = "平" + d;
        add({
            {ping + "肖位", xi(i, "I")}, {ping + "合尾", xi(i, "J")}, {ping + "单双", xi(i, "K")},
            {ping + "合单", xi(i, "L")}, {ping + "大小", xi(i, "M")}, {ping + "半单", xi(i, "N")},
            {ping + "半波", xi(i, "P")}, {ping + "半头", xi(i, "Q")}, {"平码" + d, xi(i, "A")},
            {ping + "码", xi(i, "A")},   {ping + "位", xi(i, "I")},   {ping + "肖", xi(i, "B")},
            {ping + "波", xi(i, "C")},   {ping + "行", xi(i, "D")},   {d + "五行", xi(i, "D")},
            {ping + "头", xi(i, "E")},   {ping + "门", "(" + xi(i, "E") + " + 1)"},
            {ping + "尾", xi(i, "F")},   {ping + "合", xi(i, "G")},   {ping + "段", xi(i, "H")},

            {d + "肖位", xi(i, "I")},    {d + "合尾", xi(i, "J")},    {d + "单双", xi(i, "K")},
            {d + "合单", xi(i, "L")},    {d + "大小", xi(i, "M")},    {d + "半单", xi(i, "N")},
            {d + "半波", xi(i, "P")},    {d + "半头", xi(i, "Q")},    {d + "平码", xi(i, "A")},
            {d + "平位", xi(i, "I")},    {d + "平肖位", xi(i, "I")},  {d + "平肖", xi(i, "B")},
            {d + "平波", xi(i, "C")},    {d + "平行", xi(i, "D")},    {"五行" + d, xi(i, "D")},
            {d + "平头", xi(i, "E")},    {d + "平门", "(" + xi(i, "E") + " + 1)"},
            {d + "平尾", xi(i, "F")},    {d + "平合", xi(i, "G")},    {d + "平段", xi(i, "H")},
        });
    }
    // J: the special number.
    {
        const QString x7 = QString(kX) + "7";
        add({
            {"特码数", x7 + "A"}, {"特码肖", x7 + "B"}, {"特码波", x7 + "C"}, {"特五行", x7 + "D"},
            {"特码头", x7 + "E"}, {"特码尾", x7 + "F"}, {"特码合", x7 + "G"}, {"特码段", x7 + "H"},
            {"特肖位", x7 + "I"}, {"特数", x7 + "A"},   {"特肖", x7 + "B"},   {"特波", x7 + "C"},
            {"特行", x7 + "D"},   {"特头", x7 + "E"},   {"特尾", x7 + "F"},   {"特合尾", x7 + "J"},
            {"特合单", x7 + "L"}, {"特合", x7 + "G"},   {"特段", x7 + "H"},   {"特单双", x7 + "K"},
            {"特大小", x7 + "M"}, {"特半单", x7 + "N"}, {"特半波", x7 + "P"}, {"特半头", x7 + "Q"},
            {"特码", x7 + "A"},   {"特号", x7 + "A"},
        });
    }
    return t;
}

const Table& table(bool bolYear, bool bolDqkj)
{
    static const std::array<Table, 4> tables = {buildTable(false, false), buildTable(false, true),
                                                buildTable(true, false), buildTable(true, true)};
    return tables[(bolYear ? 2 : 0) + (bolDqkj ? 1 : 0)];
}

}  // namespace

QString CanshuCibiao(const QString& text, const QString& orderLetter, bool bolYear, bool bolDqkj)
{
    QString out = text;
    TextMask present(out);
    for (const Row& r : table(bolYear, bolDqkj)) {
        if (!r.mayBeIn(present) || !out.contains(r.word)) continue;
        QString replacement = r.replacement;
        replacement.replace(kX, orderLetter);
        replaceAllRestarting(out, r.word, replacement);
        present = TextMask(out);
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// ZhongleiCibiao

namespace {

struct Words {
    int16_t category;
    const char16_t* words;   // blank-separated
};

// Words of every edition, then the words that each edition adds (index by app::Banben).
// Besides the category words of formula texts, each list holds the category captions that the program
// itself writes into headers ("[L" + caption + "类]") and tails ("=下期杀" + caption), so that
// every formula text it writes reads back to its category: 码单双 (category 5) in all editions,
// 平特码 in the 平特 headers, 平位码 and 平位肖 in both lists of the 平位 edition.
const Words kTailAll[] = {
    {0, u"特码 码"}, {1, u"生肖 肖"}, {2, u"头数 数头 头"}, {3, u"尾数 数尾 尾"}, {4, u"合数 数合 合"},
    {5, u"单双 码单双"}, {6, u"合单双"}, {7, u"畜兽"}, {8, u"半波"}, {9, u"码段 段数 段"}, {10, u"大小"},
    {11, u"波色 波"}, {12, u"五行 行"}, {13, u"肖位"}, {14, u"半单双 大小双"}, {15, u"半头"},
};
const std::vector<Words> kTailEdition[4] = {
    // 特码版
    {{0, u"单特"}, {1, u"特码肖 特肖"}, {2, u"特码头 特头"}, {3, u"特码尾 特尾"}, {4, u"特码合 特合"},
     {9, u"特码段 特段"}, {11, u"特码波 特波"}, {12, u"特码行 特行"}},
    // 平特版
    {{0, u"平特 平特码"}, {1, u"平特肖"}, {2, u"平特头"}, {3, u"平特尾"}, {4, u"平特合"}, {9, u"平特段"},
     {11, u"平特波"}, {12, u"平特行"}},
    // 平位版
    {{0, u"单平 平码 平位码"}, {1, u"平位肖"}},
    // 平码版
    {{0, u"平码 平六"}, {1, u"平码肖 平肖"}, {2, u"平码头 平头"}, {3, u"平码尾 平尾"}, {4, u"平码合 平合"},
     {9, u"平码段 平段"}, {11, u"平码波 平波"}, {12, u"平码行 平行"}},
};
const Words kHeaderAll[] = {
    {1, u"生肖类"}, {2, u"头数类 数头类"}, {3, u"尾数类 数尾类"}, {4, u"合数类 数合类"}, {5, u"单双类 码单双"},
    {6, u"合单双"}, {7, u"畜兽类"}, {8, u"半波类"}, {9, u"码段类 段数类"}, {10, u"大小类"}, {11, u"波色类"},
    {12, u"五行类"}, {13, u"肖位类"}, {14, u"半单双 大小双"}, {15, u"半头类"},
};
const std::vector<Words> kHeaderEdition[4] = {
    {{0, u"单特类 特码类"}},
    {{0, u"平特类 平特码"}, {1, u"平特肖"}},
    {{0, u"单平类 特码类 平码类 平位码"}, {1, u"平位肖"}},
    {{0, u"单平类 平码类 平六类"}, {1, u"平肖类"}},
};

using WordMap = QHash<QString, int16_t>;

void addWords(WordMap& map, const Words& w)
{
    for (const QString& word : QString::fromUtf16(w.words).split(u' ', Qt::SkipEmptyParts))
        map.insert(word, w.category);
}

WordMap buildMap(app::Banben banben, CategoryWords list)
{
    WordMap map;
    const int e = static_cast<int>(banben) & 3;
    if (list == CategoryWords::Tail) {
        for (const Words& w : kTailAll) addWords(map, w);
        for (const Words& w : kTailEdition[e]) addWords(map, w);
    } else {
        for (const Words& w : kHeaderAll) addWords(map, w);
        for (const Words& w : kHeaderEdition[e]) addWords(map, w);
    }
    return map;
}

}  // namespace

int16_t ZhongleiCibiao(app::Banben banben, CategoryWords list, const QString& word)
{
    static const std::array<WordMap, 8> maps = [] {
        std::array<WordMap, 8> m;
        for (int e = 0; e < 4; ++e) {
            m[e * 2] = buildMap(static_cast<app::Banben>(e), CategoryWords::Tail);
            m[e * 2 + 1] = buildMap(static_cast<app::Banben>(e), CategoryWords::Header);
        }
        return m;
    }();
    const WordMap& map = maps[(static_cast<int>(banben) & 3) * 2 + (list == CategoryWords::Header ? 1 : 0)];
    return map.value(word, kNoCategory);
}

QString categoryCaption(app::Banben banben, int maType) { return app::categoryCaption(banben, maType); }

}  // namespace formulas
