#pragma once
// The vocabulary the search composes candidate formulas from, each candidate twice: as an
// expression over the columns of Lishi (stored as gongshi, evaluated) and as Chinese formula text
// (listed, exported, stored as gongshiCN). The formula text reader reads the Chinese text of the
// drawn (L) and ascending (D) orders back to the same expression under the same YEAR and Dqkj.
//
//  - order of the balls (Option3): 2 落地 drawn (L, prefix 平), 1 顺序 ascending (D, prefix 平),
//    0 随机 random (header S; per element L with 落 or D with 顺; not read back by the reader);
//  - sixteen attribute kinds (Check2(0..15)): column letters A..N, P, Q and their element words;
//  - positions 1..6 the regular balls in the chosen order, 7 the special ball (特 + word), 0 a
//    draw-level parameter;
//  - 21 draw-level parameters whose expressions follow YEAR and words follow Dqkj at the load;
//  - terms joined by "+", then the end constant; header "[" + letter + category word + "类]" or
//    "[" + letter + "类公式]" with the tail "=下期" + 杀|生 + category word.
#include <QString>
#include <QStringList>

#include <array>

#include "app/edition.h"

namespace search {

// Option3 indices.
enum class Order { Random = 0, Ascending = 1, Drawn = 2 };
// Option6 indices.
enum class TextForm { Header = 0, HeaderAndTail = 1 };

constexpr int kKinds = 16;             // attribute kinds
constexpr int kDrawLevelEntries = 21;  // draw-level parameters 0..20 (the generators draw 0..19)

// Caption of Check2(i), i = 0..16.
QString kindCaption(int i);
// Column letter of attribute kind 0..15: A..N, then P and Q (no O).
QChar kindLetter(int kind);
// Element word of attribute kind 0..15 (码, 肖, 波, ...).
QString kindWord(int kind);

// The header letter of an order: L, D or S.
QChar headerLetter(Order order);

// The draw-level tables as the load fills them. With Dqkj on the words of entries 12, 14, 15 and
// 16 (下期数, 下期合尾, 下期合, 下期尾) are written as their expressions: the reader takes a
// 下期 for the start of the kill/keep tail and knows no 下期合尾, 下期合 or 下期尾, so those
// words would read back as another formula.
void fillDrawLevel(bool bolYear, bool bolDqkj, std::array<QString, kDrawLevelEntries>& strQhCanshu,
                   std::array<QString, kDrawLevelEntries>& strQhCanshuCN);

// The word of draw-level entry 0..20 by Dqkj, as lists name it (下期数 ... with Dqkj on).
QString drawLevelWord(int entry, bool bolDqkj);

// The rewrite at composing time with YEAR off: the term QQH becomes "(QQH MOD 1000)" and SQQH
// "(SQQH MOD 1000)", so tables filled while YEAR was on follow the setting in force.
QString yearOffTerm(const QString& term, bool bolYearNow);

// One term of a candidate.
struct Term {
    int position = 1;       // 1..6 regular ball, 7 special ball, 0 draw-level parameter
    int kind = 0;           // attribute kind 0..15 (position 1..7) or draw-level entry (position 0)
    QChar letter = u'L';    // the expression letter of an element: L or D (random order: drawn per term)
};

// The two texts of one term. strQhCanshu / strQhCanshuCN are the window's tables.
QString termExpression(const Term& t, const std::array<QString, kDrawLevelEntries>& strQhCanshu, bool bolYearNow);
QString termChinese(const Term& t, Order order, const std::array<QString, kDrawLevelEntries>& strQhCanshu,
                    const std::array<QString, kDrawLevelEntries>& strQhCanshuCN, bool bolYearNow);

// A whole candidate: its terms each followed by "+", then the end constant.
struct Composed {
    QString gongshi;     // L3B+PH+L7A+5
    QString gongshiCN;   // [L特码类]平3肖+平合数+特码+5
};
// categoryWord: the caption of the chosen category button Option1, which is the category word
// of formula texts: formulas::categoryCaption(app::m1().intBanben, chosen button). shaSheng:
// strShaSheng. bolYearNow: the YEAR setting in force while composing (app::m1().bolYear).
Composed compose(const std::vector<Term>& terms, int endConstant, Order order, TextForm form,
                 const QString& categoryWord, const QString& shaSheng,
                 const std::array<QString, kDrawLevelEntries>& strQhCanshu,
                 const std::array<QString, kDrawLevelEntries>& strQhCanshuCN, bool bolYearNow);

// Range of the random end constant per category (intZhongleiFanwei).
extern const std::array<int16_t, 16> kZhongleiFanwei;

}  // namespace search
