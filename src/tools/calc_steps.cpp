/*
 * Builds the text of each row of the calculation-steps view: the draw's numbers, the formula with
 * its terms replaced by values, and the formula's value. stepRow asks the compiled program for the
 * value first, then tries termSteps, which walks the "+"-separated chain and sums it; that text is
 * kept only when the chain was read completely and its sum equals the engine's value, otherwise
 * substitutedText rewrites the expression as written with each column replaced. columnValue is the
 * single column lookup both readings share; a name that is not a column gives nothing.
 */
#include "tools/calc_steps.h"

#include <QStringList>

#include <cmath>

#include "platform/vb.h"
#include "verify/formula_engine.h"
#include "verify/history.h"

namespace tools {

namespace {

std::optional<double> columnValue(const verify::History& h, QStringView name, int row)
{
    const int id = verify::columnId(name);
    // A name that is no column gives nothing, and so does a column with no value on this row.
    return id >= 0 ? h.value(id, row) : std::nullopt;
}

// llround rounds half away from zero, so 2.5 is written "3" and -2.5 "-3".
QString wholeText(double v) { return QString::number(static_cast<long long>(std::llround(v))); }

// A text that converts as a whole to a number (blanks around it allowed).
std::optional<double> numeric(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    // The whole trimmed text must convert, so "5x" gives nothing while " 12 " gives 12; infinities
    // and NaN are refused as well.
    return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

// A term "(column MOD n)": the column's value Mod n; nothing when the term does not resolve.
std::optional<int32_t> remainderTerm(const QString& term, const verify::History& h, int row)
{
    // The first and last characters are dropped as the parentheses; fewer than two characters
    // cannot hold them.
    if (term.size() < 2) return std::nullopt;
    const QString inner = term.mid(1, term.size() - 2);
    // For "(QQH MOD 1000)" the inner text is "QQH MOD 1000": the column is "QQH" before MOD and
    // the divisor " 1000" after it, which reads 1000.
    const int m = inner.indexOf(QLatin1String("MOD"), 0, Qt::CaseInsensitive);
    if (m < 0) return std::nullopt;
    const std::optional<double> v = columnValue(h, inner.left(m).trimmed(), row);
    const std::optional<double> n = numeric(inner.mid(m + 3));
    if (!v || !n) return std::nullopt;
    // A divisor that cint cannot bring to a 16-bit integer, or a zero divisor, leaves the term
    // unresolved.
    const std::optional<int16_t> divisor = platform::vb::cint(*n);
    if (!divisor || *divisor == 0) return std::nullopt;
    return platform::vb::mod(*v, double(*divisor));
}

bool isNameStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isNamePart(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

}  // namespace

QString drawNumbersText(const verify::History& h, int row, bool sorted)
{
    const auto two = [&](int ball) {
        const std::optional<double> v = h.value(verify::attributeColumn(ball, 'A', sorted), row);
        // Each number is padded to two digits (3 is written "03"); a missing value writes an empty
        // text.
        return v ? QStringLiteral("%1").arg(static_cast<long long>(std::llround(*v)), 2, 10, QLatin1Char('0')) : QString();
    };
    QStringList six;
    for (int i = 1; i <= 6; ++i) six << two(i);
    return six.join(QLatin1Char(' ')) + QStringLiteral(" + ") + two(7);
}

TermSteps termSteps(const QString& gongshi, const verify::History& h, int row)
{
    TermSteps out;
    QString rest = gongshi;
    // Each piece before a "+" is a term and rest keeps what follows, so "L3B+PH+5" gives the terms
    // "L3B" and "PH" and leaves "5" as the last piece.
    for (int p = rest.indexOf(u'+'); p >= 0; p = rest.indexOf(u'+')) {
        const QString term = rest.left(p);
        rest = rest.mid(p + 1);
        std::optional<int64_t> v;
        // A term without MOD is read as a bare column name; a "+" inside parentheses splits the
        // term, so neither half resolves.
        if (!term.contains(QLatin1String("MOD"), Qt::CaseInsensitive)) {
            if (const std::optional<double> c = columnValue(h, term, row)) v = std::llround(*c);
        } else if (const std::optional<int32_t> r = remainderTerm(term, h, row)) {
            v = *r;
        }
        if (!v) {
            out.complete = false;   // a term that does not resolve adds nothing, not even its "+"
            continue;
        }
        out.text += QString::number(*v) + QLatin1Char('+');
        out.sum += *v;
    }
    // The last piece: a number as written, a column by its value, anything else as written.
    if (const std::optional<double> n = numeric(rest)) {
        out.text += rest;
        out.sum += static_cast<int64_t>(platform::vb::roundHalfEven(*n));
    } else if (const std::optional<double> c = columnValue(h, rest, row)) {
        out.text += wholeText(*c);
        out.sum += std::llround(*c);
    } else {
        out.text += rest;
        out.complete = false;
    }
    return out;
}

QString substitutedText(const QString& gongshi, const verify::History& h, int row)
{
    QString out;
    const int n = gongshi.size();
    int i = 0;
    const auto valueOf = [&](QStringView name, QString& text) {
        if (verify::columnId(name) < 0) return false;
        const std::optional<double> v = columnValue(h, name, row);
        text = v ? wholeText(*v) : QStringLiteral("Null");
        return true;
    };
    while (i < n) {
        const QChar c = gongshi[i];
        // Numbers are scanned before names so that an exponent such as "1E5" is not read as a
        // number followed by the name "E5"; the exponent is taken only when digits follow it, so
        // in "2E" the "E" starts a name.
        if (c.isDigit() || c == u'.') {
            // A number stays as written, its exponent included.
            int j = i;
            while (j < n && (gongshi[j].isDigit() || gongshi[j] == u'.')) ++j;
            if (j < n && (gongshi[j] == u'E' || gongshi[j] == u'e')) {
                int k = j + 1;
                if (k < n && (gongshi[k] == u'+' || gongshi[k] == u'-')) ++k;
                if (k < n && gongshi[k].isDigit()) {
                    while (k < n && gongshi[k].isDigit()) ++k;
                    j = k;
                }
            }
            out += gongshi.mid(i, j - i);
            i = j;
        } else if (isNameStart(c)) {
            int j = i;
            while (j < n && isNamePart(gongshi[j])) ++j;
            const QStringView name = QStringView(gongshi).mid(i, j - i);
            QString text;
            // valueOf refuses names that are no column, so function names and operators such as
            // MOD stay as written; a column with no value on the row writes "Null".
            out += valueOf(name, text) ? text : name.toString();
            i = j;
        } else if (c == u'[') {
            const int close = gongshi.indexOf(u']', i + 1);
            QString text;
            // "[L3B]" is replaced by its value with both brackets consumed; when no "]" follows or
            // the bracketed text is no column, only the "[" is copied and scanning continues
            // inside.
            if (close > i && valueOf(QStringView(gongshi).mid(i + 1, close - i - 1).trimmed(), text)) {
                out += text;
                i = close + 1;
            } else {
                out += c;
                ++i;
            }
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

QString valueText(double v)
{
    // Whole numbers below 1e15 are written plainly (12.0 as "12"); anything else uses up to 15
    // significant digits (0.5 as "0.5", 1e20 as "1e+20").
    if (v == std::floor(v) && std::fabs(v) < 1e15) return QString::number(static_cast<long long>(v));
    return QString::number(v, 'g', 15);
}

StepRow stepRow(const QString& gongshi, const verify::Program* program, const verify::History& h, int row)
{
    StepRow out;
    // Without a compiled program the value text stays empty, and so the substituted text is always
    // chosen.
    const std::optional<double> value = program ? program->evaluateRow(h, row) : std::nullopt;
    if (value) out.value = valueText(*value);
    const TermSteps steps = termSteps(gongshi, h, row);
    // For "L3B+PH+5" with L3B 7 and PH 20 the chain is "7+20+5" with sum 32; it is shown only if
    // the engine also gives 32, otherwise the substituted expression is.
    out.text = value && steps.complete && double(steps.sum) == *value ? steps.text : substitutedText(gongshi, h, row);
    return out;
}

}  // namespace tools
