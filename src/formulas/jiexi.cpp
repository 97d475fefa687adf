#include "formulas/jiexi.h"

#include "app/module1.h"
#include "formulas/cibiao.h"
#include "platform/paths.h"
#include "verify/formula_engine.h"

namespace formulas {

namespace {

constexpr QChar kBlank = u' ';
constexpr QChar kIdeographicSpace = QChar(0x3000);

// The character at 0-based index i, or a null character beyond the end.
QChar charAt(const QString& s, qsizetype i) { return i >= 0 && i < s.size() ? s.at(i) : QChar(); }

// The characters an expression may consist of: A-Z, a-z, digits, ( ) * + - / and the blank, and
// the bracket characters [ ` { next to the letters.
bool isExpressionChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 65 && u <= 91) || (u >= 96 && u <= 123) || (u >= u'0' && u <= u'9') ||
           (u >= 40 && u <= 43) || u == u'-' || u == u' ' || u == u'/';
}

bool onlyExpressionChars(const QString& s)
{
    for (QChar c : s)
        if (!isExpressionChar(c)) return false;
    return true;
}

}  // namespace

QString trimFormulaText(const QString& text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && (text.at(b) == kBlank || text.at(b) == kIdeographicSpace)) ++b;
    while (e > b && (text.at(e - 1) == kBlank || text.at(e - 1) == kIdeographicSpace)) --e;
    return text.mid(b, e - b);
}

ParseSettings ParseSettings::fromModule1()
{
    const app::Module1& m = app::m1();
    ParseSettings s;
    s.banben = m.intBanben;
    s.bolYear = m.bolYear;
    s.bolDqkj = m.bolDqkj;
    s.bolKillMode = m.bolKillMode;
    s.intZhonglei = m.intZhonglei;
    return s;
}

ParseResult parseFormulaLine(const QString& line, ParseVariant variant, const ParseSettings& s)
{
    ParseResult r;
    r.bolKill = s.bolKillMode;
    r.maType = s.intZhonglei;
    const bool typed = variant == ParseVariant::TypedFormula;
    // Refused below, before anything of it is converted or could be stored.
    const bool overLong = line.size() > kMaxFormulaLineLength;

    // The Chinese text: the line without its statistics tail (the typed formula keeps it), trimmed.
    QString chinese;
    if (typed) {
        chinese = trimFormulaText(line);
    } else {
        const qsizetype k = line.indexOf(u"连准");
        if (k >= 0) r.statisticsTail = line.mid(k);
        chinese = trimFormulaText(k >= 0 ? line.left(k) : line);
    }
    if (chinese.isEmpty()) {
        r.status = ParseStatus::Blank;
        return r;
    }
    r.rejectedText = chinese;   // until there is a converted text to report

    // A typed text without a header is an expression in column codes, taken as it stands.
    if (typed && !chinese.startsWith(u'[')) {
        r.hasHeader = false;
        if (overLong) return r;
        r.convertedText = r.gongshi = chinese;
        r.status = verify::isValidFormula(chinese) ? ParseStatus::Accepted : ParseStatus::Rejected;
        return r;
    }
    r.gongshiCN = chinese;
    if (variant == ParseVariant::OnlineUpdate && chinese == u"</STYLE>") return r;

    // The order letter: the second character, whatever it is.
    r.orderLetter = chinese.mid(1, 1);

    // The kill/keep tail, from the first 下期; without one, the category of the header.
    QString working;
    const qsizetype p = chinese.indexOf(u"下期");
    if (p >= 0) {
        r.hasKillTail = true;
        const QChar c = charAt(chinese, p + 2);
        const bool isFlagWord = c == u'杀' || c == u'生' || c == u'留';
        // The file import of 特码, 平特 and 平码 alone reads a tail without a kill/keep word.
        const bool wordMayFollow = variant == ParseVariant::FileImport && s.banben != app::BanbenPingwei;
        r.bolKill = wordMayFollow ? !(c == u'生' || c == u'留') : c == u'杀';
        QString word;
        if (charAt(chinese, p + 3) == u'一')
            word = chinese.mid(p + 4, 3);
        else if (!wordMayFollow || isFlagWord)
            word = chinese.mid(p + 3, 3);
        else
            word = chinese.mid(p + 2, 3);
        r.categoryWord = trimFormulaText(word);
        r.category = ZhongleiCibiao(s.banben, CategoryWords::Tail, r.categoryWord);
        r.maType = r.category != kNoCategory ? r.category : s.intZhonglei;
        if (p == 0) return r;   // the line begins with 下期: no formula before the tail
        // The character before 下期 ("=" in a well-formed tail) goes with the tail.
        working = trimFormulaText(chinese.left(p - 1));
    } else {
        working = chinese;
        r.categoryWord = chinese.mid(2, 3);
        r.category = ZhongleiCibiao(s.banben, CategoryWords::Header, r.categoryWord);
        r.maType = r.category != kNoCategory ? r.category : s.intZhonglei;
    }

    // The typed formula converts a header text only when its category is known; the header then
    // sets the current category. Its Chinese text is the text without the kill/keep tail.
    if (typed) {
        if (r.categoryWord.isEmpty() || r.category == kNoCategory || !working.startsWith(u'[')) return r;
        r.setsZhonglei = true;
        r.gongshiCN = working;
    }

    // The header ends with the "]" at position 6, else 7, else 5; else eight characters are taken.
    const qsizetype offset = charAt(working, 5) == u']' ? 6
                             : charAt(working, 6) == u']' ? 7
                             : charAt(working, 4) == u']' ? 5
                                                           : 8;
    if (working.size() < offset) return r;   // nothing after the header

    // An expression longer than any formula the engine compiles is refused unconverted: the word
    // table would only make it longer. It is reported like every other refused line, without its
    // header and tails.
    const QString expression = working.mid(offset);
    if (expression.size() > verify::kMaxFormulaLength) {
        r.rejectedText = expression;
        return r;
    }
    // A line too long as a whole (a long tail after a short expression) is reported as it stands.
    if (overLong) return r;
    r.convertedText = CanshuCibiao(expression, r.orderLetter, s.bolYear, s.bolDqkj);
    r.gongshi = trimFormulaText(r.convertedText);
    if (r.gongshi.isEmpty()) return r;
    r.rejectedText = r.convertedText;

    // Accepted only when every character is one of the expression's and the formula engine's
    // grammar accepts it: no word left unconverted, no SQL, nothing that cannot be evaluated.
    // (The typed formula makes no character test of its own.)
    bool ok = typed || onlyExpressionChars(r.gongshi);
    ok = ok && verify::isValidFormula(r.gongshi);
    r.status = ok ? ParseStatus::Accepted : ParseStatus::Rejected;
    return r;
}

ParseResult JiexiGongshi(const QString& line, ParseVariant variant)
{
    ParseResult r = parseFormulaLine(line, variant, ParseSettings::fromModule1());
    if (r.hasKillTail) app::m1().bolKillMode = r.bolKill;
    if (r.setsZhonglei) app::m1().intZhonglei = r.category;
    return r;
}

QString rejectedFormulaFile() { return platform::programFile(QStringLiteral("无法识别公式.txt")); }

}  // namespace formulas
