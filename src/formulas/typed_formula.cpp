#include "formulas/typed_formula.h"

#include <utility>
#include <vector>

#include "app/databases.h"
#include "app/module1.h"
#include "formulas/cibiao.h"
#include "formulas/gongshi_table.h"
#include "formulas/jiexi.h"
#include "platform/db.h"
#include "platform/ui.h"

namespace formulas {

QString CanshuFanbiao(const QString& text, const QString& x, bool bolYear)
{
    QString t = text;
    // Draw-level sums and issue numbers, once each. A code is replaced also inside a longer code
    // that a later rule names (QHH inside SQHH leaves S期数合, which the word table reads back).
    const std::pair<const char16_t*, const char16_t*> fixedRules[] = {
        {u"PHW", u"平合尾"}, {u"PH", u"平合数"},   {u"PFHW", u"平分合尾"}, {u"PFW", u"平分尾"},
        {u"PFH", u"平分合"}, {u"PF", u"平分数"},   {u"ZHW", u"总合尾"},    {u"ZH", u"总合数"},
        {u"ZFHW", u"总分合尾"}, {u"ZFW", u"总分尾"}, {u"ZFH", u"总分合"},  {u"ZF", u"总分数"},
    };
    for (const auto& [code, word] : fixedRules) AsReplace(t, QString::fromUtf16(code), QString::fromUtf16(word));
    AsReplace(t, bolYear ? QStringLiteral("QQH") : QStringLiteral("(QQH MOD 1000)"), QStringLiteral("总期数"));
    AsReplace(t, QStringLiteral("(QQH MOD 1000)"), QStringLiteral("年期数"));
    AsReplace(t, QStringLiteral("QHHW"), QStringLiteral("期合尾"));
    AsReplace(t, QStringLiteral("QHH"), QStringLiteral("期数合"));
    AsReplace(t, QStringLiteral("QHW"), QStringLiteral("期数尾"));
    AsReplace(t, bolYear ? QStringLiteral("SQQH") : QStringLiteral("(SQQH MOD 1000)"), QStringLiteral("上期数"));
    AsReplace(t, QStringLiteral("SQHH"), QStringLiteral("上期合"));
    AsReplace(t, QStringLiteral("SQQW"), QStringLiteral("上期尾"));

    // The six regular positions, all seventeen rules for one position before the next.
    for (int i = 1; i <= 6; ++i) {
        const QString d = QString::number(i);
        const QString code = x + d;
        const std::pair<QString, QString> rules[] = {
            {code + "A", "平码" + d},
            {code + "B", "平" + d + "肖"},
            {code + "C", "平" + d + "波"},
            {code + "D", d + "五行"},
            {code + "E", "平" + d + "头"},
            {"(" + code + "E + 1)", "平" + d + "门"},
            {code + "F", "平" + d + "尾"},
            {code + "G", "平" + d + "合"},
            {code + "H", "平" + d + "段"},
            {code + "I", d + "肖位"},
            {code + "J", d + "合尾"},
            {code + "K", d + "单双"},
            {code + "L", d + "合单"},
            {code + "M", d + "大小"},
            {code + "N", d + "半单"},
            {code + "P", d + "半波"},
            {code + "Q", d + "半头"},
        };
        for (const auto& [c, w] : rules) AsReplace(t, c, w);
    }
    // The special number.
    const std::pair<const char*, const char16_t*> special[] = {
        {"A", u"特码数"}, {"B", u"特码肖"}, {"C", u"特码波"}, {"D", u"特五行"}, {"E", u"特码头"}, {"F", u"特码尾"},
        {"G", u"特码合"}, {"H", u"特码段"}, {"I", u"特肖位"}, {"J", u"特合尾"}, {"K", u"特单双"}, {"L", u"特合单"},
        {"M", u"特大小"}, {"N", u"特半单"}, {"P", u"特半波"}, {"Q", u"特半头"},
    };
    for (const auto& [letter, word] : special)
        AsReplace(t, x + QStringLiteral("7") + QLatin1String(letter), QString::fromUtf16(word));
    return t;
}

QString typedFormulaChinese(const QString& expression, const QString& caption, bool bolYear)
{
    const QString tail = caption + QStringLiteral("类]") + expression;
    QString cn = QStringLiteral("[") + expression.left(1) + tail;
    // The header letter is that of the first L or D term (a letter followed by a digit 1 to 7,
    // either case), searched over the text with its provisional header.
    for (qsizetype i = 1; i + 1 < cn.size(); ++i) {
        const QChar c = cn.at(i);
        const QChar before = cn.at(i - 1).toUpper();
        if (c >= u'1' && c <= u'7' && (before == u'D' || before == u'L')) {
            cn = QStringLiteral("[") + before + tail;
            break;
        }
    }
    return CanshuFanbiao(cn, expression.left(1), bolYear);
}

TypedFormulaResult addTypedFormula(const QString& text, int selectedButton, const std::function<void()>& refresh)
{
    TypedFormulaResult r;
    platform::Ui& ui = platform::ui();
    auto tell = [&ui](const QString& message, const QString& title) {
        ui.messageBox(message, title, platform::MsgButtons::OkOnly, platform::MsgIcon::None);
    };
    if (text.isEmpty()) {
        tell(kTypedEmptyText, kTypedEmptyTitle);
        return r;
    }
    const ParseResult p = JiexiGongshi(text, ParseVariant::TypedFormula);
    if (p.status == ParseStatus::Blank) {
        tell(kTypedEmptyText, kTypedEmptyTitle);
        return r;
    }
    if (!p.accepted()) {
        // An unknown header category, an expression left with words or anything the engine
        // cannot evaluate: nothing is stored.
        r.outcome = TypedOutcome::Refused;
        tell(kTypedRefusedText, kTypedRefusedTitle);
        return r;
    }

    app::Module1& m = app::m1();
    r.gongshi = p.gongshi;
    r.gongshiCN = p.hasHeader ? p.gongshiCN
                              : typedFormulaChinese(p.gongshi,
                                                    selectedButton >= 0 && selectedButton <= 15
                                                        ? categoryCaption(m.intBanben, selectedButton)
                                                        : QString(),
                                                    m.bolYear);
    const NewFormula formula{p.maType, p.bolKill, r.gongshi, r.gongshiCN};

    // The library is rebuilt first (an earlier copy of this formula stays), then the new formula
    // comes last with the next number: one transaction.
    platform::Database& db = app::dbFormula();
    auto failed = [&](const QString& error) {
        r.outcome = TypedOutcome::Failed;
        r.error = error;
        ui.messageBox(QStringLiteral("公式没有添加，软件中原有的公式没有改变。\n\n%1").arg(error), kTypedEmptyTitle,
                      platform::MsgButtons::OkOnly, platform::MsgIcon::Exclamation);
        return r;
    };
    platform::Transaction t(db);
    if (!t.active()) return failed(db.lastError());
    QString error;
    QList<int> formerIdx;
    const int n = rebuildGongshiInTransaction(db, &error, &formerIdx);
    if (n < 0 || !libraryFits(n + 1, &error) || !appendGongshiInTransaction(db, {formula}, n + 1, &error))
        return failed(error);
    if (!t.commit()) return failed(db.lastError());

    // The rebuild may have removed copies and so renumbered formulas: each keeps its own tick.
    carryTicks(formerIdx);
    r.idx = n + 1;
    m.bolGsXz()[static_cast<size_t>(r.idx)] = true;
    r.outcome = TypedOutcome::Added;
    if (refresh) refresh();
    return r;
}

}  // namespace formulas
