/*
 * Finds formulas backwards from typed element values and combines the chosen ones into a formula.
 * conditionCandidates builds, once per YEAR/Dqkj combination, every ball and attribute letter in
 * drawn and sorted order followed by the draw-level entries; matchParameters compiles each
 * candidate's code, evaluates it on the stored draw of each typed row and keeps, per element and
 * class, those equal to the typed value on every row. shownLists turns the matches into list
 * contents, and combineFormula joins the chosen candidates and the offset into an expression and a
 * Chinese text the formula-text parser reads back to the same category.
 */
#include "tools/condition_search.h"

#include <algorithm>
#include <cmath>

#include "app/categories.h"
#include "formulas/cibiao.h"
#include "search/vocabulary.h"
#include "verify/formula_engine.h"
#include "verify/history.h"

namespace tools {

namespace {

std::vector<ConditionParam> buildCandidates(bool bolYear, bool bolDqkj)
{
    std::vector<ConditionParam> c;
    // 2 orders × 7 balls × 16 letters + 21 draw-level entries make 245 when there are sixteen
    // attribute letters.
    c.reserve(245);
    for (int cls = DrawnOrder; cls <= SortedOrder; ++cls)
        for (int ball = 1; ball <= 7; ++ball)
            for (int l = 0; l < verify::kAttributeLetters; ++l) {
                const char letter = verify::kLetters[l];
                // Ball 3 with letter B gives "L3B" in drawn order and "D3B" in sorted order.
                c.push_back({QString(QChar(cls == DrawnOrder ? u'L' : u'D')) + QString::number(ball) + QChar(letter),
                             attributeName(ball, letter), cls});
            }
    std::array<QString, search::kDrawLevelEntries> codes, words;
    // The codes come from fillDrawLevel, so they follow YEAR and Dqkj, while the shown names come
    // from drawLevelWord for the same Dqkj setting.
    search::fillDrawLevel(bolYear, bolDqkj, codes, words);
    for (int e = 0; e < search::kDrawLevelEntries; ++e)
        c.push_back({codes[size_t(e)], search::drawLevelWord(e, bolDqkj), DrawLevel});
    return c;
}

// The category word the program writes into a formula text's header ("[L" + word + "类]") and
// tail ("=下期杀" + word): the caption of the window's category button, which the user chose,
// wherever the formula-text parser reads it back to that category in both places; otherwise
// (平位's 号码) the word the main window gives the category, which the parser reads.
QString categoryWordFor(app::Banben banben, int maType)
{
    // The condition-search caption is tried first, then the general caption of the category.
    const QStringList words = {app::categoryCaption(banben, maType, app::CaptionPlace::ConditionSearch),
                               app::categoryCaption(banben, maType)};
    for (const QString& w : words) {
        // A word is accepted only if both the header lookup (the word plus 类, cut to three
        // characters) and the tail lookup give back maType.
        const QString header = (w + QStringLiteral("类")).left(3);
        if (formulas::ZhongleiCibiao(banben, formulas::CategoryWords::Header, header) == maType &&
            formulas::ZhongleiCibiao(banben, formulas::CategoryWords::Tail, w) == maType)
            return w;
    }
    // When neither word reads back, the condition-search caption is used anyway.
    return words.front();
}

}  // namespace

QString attributeName(int ball, char letter)
{
    const int l = verify::letterIndex(letter);
    const QString word = search::kindWord(l);
    // The special ball carries no number ("特" + word); ball 3 with the word 肖 gives "平3肖".
    if (ball == 7) return QStringLiteral("特") + word;
    return QStringLiteral("平%1").arg(ball) + word;
}

const std::vector<ConditionParam>& conditionCandidates(bool bolYear, bool bolDqkj)
{
    // The four tables are built once, on the first call, and indexed by YEAR × 2 + Dqkj, so YEAR
    // on with Dqkj off selects table 2.
    static const std::array<std::vector<ConditionParam>, 4> tables = {
        buildCandidates(false, false), buildCandidates(false, true), buildCandidates(true, false),
        buildCandidates(true, true)};
    return tables[(bolYear ? 2 : 0) + (bolDqkj ? 1 : 0)];
}

QString formulaTextOf(const ConditionParam& param, bool bolYear, bool bolDqkj)
{
    // The reader takes a 下期 for the start of the kill/keep tail.
    if (param.name.startsWith(QStringLiteral("下期"))) return param.code;
    // The name only where the word table reads it back to this parameter.
    const QString order = param.cls == SortedOrder ? QStringLiteral("D") : QStringLiteral("L");
    // The name is written only if the word table, read with this parameter's order letter (D for
    // sorted, L otherwise), gives back exactly the candidate's code.
    if (formulas::CanshuCibiao(param.name, order, bolYear, bolDqkj) != param.code) return param.code;
    return param.name;
}

QString typedRowLine(const TypedRow& row, int elementCount, const QString& offset)
{
    // Value 1 is always written; for issue 101, values 3 and 5, N = 2 and offset " + 5" the line
    // reads "101  3+5 + 5".
    QString line = QString::number(row.issue) + QStringLiteral("  ") + QString::number(row.values[1]);
    for (int e = 2; e <= elementCount && e <= kMaxElements; ++e) line += u'+' + QString::number(row.values[size_t(e)]);
    return line + offset;
}

QString offsetText(bool plus, int offset)
{
    return (plus ? QStringLiteral(" + ") : QStringLiteral(" - ")) + QString::number(offset);
}

int32_t nextTypedIssue(const verify::History& h, int32_t issue)
{
    // Rows whose issue is at most `issue`; the row after them is the next stored draw.
    const int r = h.rowsBefore(issue + 1);
    if (r < h.rowCount()) return h.ints(verify::SQQH)[r];
    return issue + 1;
}

int32_t previousTypedIssue(const verify::History& h, int32_t issue)
{
    // With the same stored issues, 102 and an unstored 101 both give 100; an issue before every
    // stored draw gives issue - 1.
    const int r = h.rowsBefore(issue);
    if (r > 0) return h.ints(verify::SQQH)[r - 1];
    return issue - 1;
}

MatchResult matchParameters(const verify::History& h, const std::vector<TypedRow>& rows, int elementCount,
                            const std::vector<ConditionParam>& candidates)
{
    MatchResult result;
    // Clamping keeps every element index within found and the typed values.
    result.elementCount = std::clamp(elementCount, 0, kMaxElements);
    // The draw of every typed row, read once: its value of every candidate.
    std::vector<std::vector<std::optional<int64_t>>> values;
    values.reserve(rows.size());
    std::vector<std::optional<verify::Program>> compiled;
    compiled.reserve(candidates.size());
    // Each code is compiled once; a code the engine refuses stays empty and never matches.
    for (const ConditionParam& c : candidates) compiled.push_back(verify::Program::compile(c.code));
    for (const TypedRow& row : rows) {
        const int r = h.rowsBefore(row.issue);
        // A typed issue must be stored exactly; the first missing one stops the matching and
        // leaves found empty.
        if (r >= h.rowCount() || h.ints(verify::SQQH)[r] != row.issue) {
            result.missingIssue = row.issue;
            return result;
        }
        std::vector<std::optional<int64_t>> v(candidates.size());
        for (size_t i = 0; i < candidates.size(); ++i) {
            if (!compiled[i]) continue;
            const std::optional<double> x = compiled[i]->evaluateRow(h, r);
            // Only whole values can match: a missing or fractional value stays empty and fails
            // every comparison.
            if (x && *x == std::floor(*x)) v[i] = int64_t(*x);
        }
        values.push_back(std::move(v));
    }
    for (int p = 1; p <= result.elementCount; ++p)
        for (size_t i = 0; i < candidates.size(); ++i) {
            bool match = true;
            // A candidate must equal the typed value on every row; with no typed rows at all,
            // match stays true and every candidate matches each element.
            for (size_t r = 0; r < rows.size() && match; ++r)
                match = values[r][i] && *values[r][i] == rows[r].values[size_t(p)];
            if (match) result.found[size_t(p)][size_t(candidates[i].cls)].push_back(int(i));
        }
    return result;
}

std::vector<std::vector<int>> shownLists(const MatchResult& result, int shownClass)
{
    // Index 0 is unused, so list p belongs to element p.
    std::vector<std::vector<int>> lists(size_t(result.elementCount) + 1);
    for (int p = 1; p <= result.elementCount; ++p) {
        const auto& own = result.found[size_t(p)][size_t(shownClass)];
        const auto& level = result.found[size_t(p)][DrawLevel];
        // The first element with no match in either class stops filling, so later elements show
        // empty lists even when they have matches.
        if (own.size() + level.size() < 1) break;
        auto& list = lists[size_t(p)];
        list.insert(list.end(), own.begin(), own.end());
        list.insert(list.end(), level.begin(), level.end());
    }
    return lists;
}

formulas::NewFormula combineFormula(const CombineInput& in)
{
    const QChar z = in.sortedOrder ? u'D' : u'L';
    const QString word = categoryWordFor(in.banben, in.maType);
    // The tail form writes no category word in the header; the word then appears only in the tail.
    QString text = in.withTail ? QStringLiteral("[%1类公式]").arg(z) : QStringLiteral("[%1%2类]").arg(z).arg(word);
    QString expr;
    for (const ConditionParam* p : in.chosen) {
        // A missing choice still writes its "+", so the element is left empty in both texts.
        text += (p ? formulaTextOf(*p, in.bolYear, in.bolDqkj) : QString()) + u'+';
        expr += (p ? p->code : QString()) + u'+';
    }
    // The constant follows with the offset's own sign: a "-" offset subtracts.
    if (!in.offsetPlus && in.offset != 0) {
        if (!in.chosen.empty()) {
            text.chop(1);
            expr.chop(1);
        }
        text += u'-';
        expr += u'-';
    }
    text += QString::number(in.offset);
    expr += QString::number(in.offset);
    if (in.withTail) text += QStringLiteral("=下期") + (in.bolKill ? QStringLiteral("杀") : QStringLiteral("生")) + word;
    formulas::NewFormula f;
    f.maType = int16_t(in.maType);
    f.bolKill = in.bolKill;
    f.gongshi = expr;
    f.gongshiCN = text;
    return f;
}

}  // namespace tools
