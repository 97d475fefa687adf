/*
 * Maps parameter kinds and draw-level entries to captions, letters, expression codes and Chinese
 * words, and composes a candidate's terms into its expression and its Chinese text. fillDrawLevel
 * builds the two draw-level arrays that termExpression, termChinese and compose then read. It must
 * therefore run before terms at position 0 are rendered.
 */
#include "search/vocabulary.h"

namespace search {

namespace {

const char16_t* const kKindCaptions[17] = {
    u"号码", u"生肖", u"波色", u"五行", u"数头", u"数尾", u"数合", u"段数", u"肖位",
    u"合尾", u"码单双", u"合单双", u"大小", u"半单双", u"半波", u"半头", u"期号及总平合分",
};

const char16_t* const kKindWords[16] = {
    u"码", u"肖", u"波", u"行", u"头", u"尾", u"合", u"段", u"肖位", u"合尾", u"单双", u"合单", u"大小", u"半单", u"半波", u"半头",
};

const char16_t* const kDrawLevelCodes[12] = {
    u"PH", u"PHW", u"PF", u"PFW", u"ZH", u"ZHW", u"ZF", u"ZFW", u"PFHW", u"PFH", u"ZFHW", u"ZFH",
};
const char16_t* const kDrawLevelWords[12] = {
    u"平合数", u"平合尾", u"平分数", u"平分尾", u"总合数", u"总合尾", u"总分数", u"总分尾", u"平分合尾", u"平分合", u"总分合尾", u"总分合",
};
const char16_t* const kIssueWordsDqkjOff[9] = {
    u"总期数", u"年期数", u"期合尾", u"期数合", u"期数尾", u"上期尾", u"上期数", u"上期合", u"上期合尾",
};
const char16_t* const kIssueWordsDqkjOn[9] = {
    u"下期数", u"年期数", u"下期合尾", u"下期合", u"下期尾", u"期数尾", u"总期数", u"期数合", u"期合尾",
};

}  // namespace

// One value per category, 16 in all; load copies it into intZhongleiFanwei.
const std::array<int16_t, 16> kZhongleiFanwei = {48, 11, 4, 9, 12, 1, 1, 1, 5, 6, 1, 2, 4, 11, 1, 9};

QString kindCaption(int i) { return i >= 0 && i <= 16 ? QString::fromUtf16(kKindCaptions[i]) : QString(); }

// Gives A plus the kind, except kinds 14 and 15, which take P and Q. Kind 5 gives F and kind 14
// gives P. There is no range check.
QChar kindLetter(int kind)
{
    if (kind == 14) return u'P';
    if (kind == 15) return u'Q';
    return QChar(u'A' + kind);
}

QString kindWord(int kind) { return kind >= 0 && kind < kKinds ? QString::fromUtf16(kKindWords[kind]) : QString(); }

// Drawn, and any value outside the switch, gives L.
QChar headerLetter(Order order)
{
    switch (order) {
    case Order::Random: return u'S';
    case Order::Ascending: return u'D';
    case Order::Drawn: break;
    }
    return u'L';
}

// Entries 0..11 take the table codes and entries 12..20 are set below; entries 12 and 18 keep QQH
// and SQQH whole only with bolYear. With bolDqkj, the Chinese words of entries 12, 14, 15 and 16
// become their codes, which termChinese then spots by comparing word and code.
void fillDrawLevel(bool bolYear, bool bolDqkj, std::array<QString, kDrawLevelEntries>& strQhCanshu,
                   std::array<QString, kDrawLevelEntries>& strQhCanshuCN)
{
    for (int i = 0; i < 12; ++i) strQhCanshu[i] = QString::fromUtf16(kDrawLevelCodes[i]);
    for (int i = 0; i < kDrawLevelEntries; ++i) strQhCanshuCN[i] = drawLevelWord(i, bolDqkj);
    strQhCanshu[12] = bolYear ? QStringLiteral("QQH") : QStringLiteral("(QQH MOD 1000)");
    strQhCanshu[13] = QStringLiteral("(QQH MOD 1000)");
    strQhCanshu[14] = QStringLiteral("QHHW");
    strQhCanshu[15] = QStringLiteral("QHH");
    strQhCanshu[16] = QStringLiteral("QHW");
    strQhCanshu[17] = QStringLiteral("SQQW");
    strQhCanshu[18] = bolYear ? QStringLiteral("SQQH") : QStringLiteral("(SQQH MOD 1000)");
    strQhCanshu[19] = QStringLiteral("SQHH");
    strQhCanshu[20] = QStringLiteral("(SQHH MOD 10)");
    if (bolDqkj)
        for (int i : {12, 14, 15, 16}) strQhCanshuCN[i] = strQhCanshu[i];
}

// Entries below 12 take the same word whatever bolDqkj is. From 12 on, bolDqkj picks the issue
// table, so entry 14 gives the third word of whichever table is picked.
QString drawLevelWord(int entry, bool bolDqkj)
{
    if (entry < 0 || entry >= kDrawLevelEntries) return {};
    if (entry < 12) return QString::fromUtf16(kDrawLevelWords[entry]);
    return QString::fromUtf16(bolDqkj ? kIssueWordsDqkjOn[entry - 12] : kIssueWordsDqkjOff[entry - 12]);
}

// Only a bare QQH or SQQH is wrapped. A term already in its MOD 1000 form passes unchanged, so the
// rewrite never wraps twice.
QString yearOffTerm(const QString& term, bool bolYearNow)
{
    if (bolYearNow) return term;
    if (term == u"QQH") return QStringLiteral("(QQH MOD 1000)");
    if (term == u"SQQH") return QStringLiteral("(SQQH MOD 1000)");
    return term;
}

// Position 0 is a draw-level entry. Any other position gives the letter, the position and the kind
// letter: letter L, position 3 and kind 5 give L3F.
QString termExpression(const Term& t, const std::array<QString, kDrawLevelEntries>& strQhCanshu, bool bolYearNow)
{
    if (t.position == 0)
        return t.kind >= 0 && t.kind < kDrawLevelEntries ? yearOffTerm(strQhCanshu[t.kind], bolYearNow) : QString();
    return QString(t.letter) + QString::number(t.position) + kindLetter(t.kind);
}

QString termChinese(const Term& t, Order order, const std::array<QString, kDrawLevelEntries>& strQhCanshu,
                    const std::array<QString, kDrawLevelEntries>& strQhCanshuCN, bool bolYearNow)
{
    if (t.position == 0) {
        if (t.kind < 0 || t.kind >= kDrawLevelEntries) return {};
        const QString& word = strQhCanshuCN[t.kind];
        // A word written as its expression follows the rewrite of the expression.
        return word == strQhCanshu[t.kind] ? yearOffTerm(word, bolYearNow) : word;
    }
    // Position 7 reads 特 plus the kind word. Other positions take 平, or under Random order 顺 for
    // letter D and 落 for any other letter.
    if (t.position == 7) return QStringLiteral("特") + kindWord(t.kind);
    QString prefix = QStringLiteral("平");
    if (order == Order::Random) prefix = t.letter == u'D' ? QStringLiteral("顺") : QStringLiteral("落");
    return prefix + QString::number(t.position) + kindWord(t.kind);
}

// Each term is followed by + and the end constant closes both texts, so terms L3F and L1A with
// constant 5 give L3F+L1A+5. The Header form puts [letter, category word, 类] before the body. The
// other form puts [letter类公式] before the body, and after it =下期 with the kill/keep word and the
// category word.
Composed compose(const std::vector<Term>& terms, int endConstant, Order order, TextForm form,
                 const QString& categoryWord, const QString& shaSheng,
                 const std::array<QString, kDrawLevelEntries>& strQhCanshu,
                 const std::array<QString, kDrawLevelEntries>& strQhCanshuCN, bool bolYearNow)
{
    Composed c;
    QString body;
    for (const Term& t : terms) {
        c.gongshi += termExpression(t, strQhCanshu, bolYearNow) + u'+';
        body += termChinese(t, order, strQhCanshu, strQhCanshuCN, bolYearNow) + u'+';
    }
    const QString constant = QString::number(endConstant);
    c.gongshi += constant;
    body += constant;
    const QString letter(headerLetter(order));
    if (form == TextForm::Header)
        c.gongshiCN = u'[' + letter + categoryWord + QStringLiteral("类]") + body;
    else
        c.gongshiCN = u'[' + letter + QStringLiteral("类公式]") + body + QStringLiteral("=下期") + shaSheng + categoryWord;
    return c;
}

}  // namespace search
