#pragma once
// The parameter-condition search: formulas found backwards from the values their elements had
// on some draws. The user fixes the element count N, types per draw the value of each element,
// the matching finds per element every draw parameter that had exactly those values, and the
// combination joins one chosen parameter per element and the offset into a formula.
//
// Everything here is logic over plain data; the window (frmgscsss) reads its boxes into it and
// shows what it returns.
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "app/edition.h"
#include "formulas/gongshi_table.h"

namespace verify {
class History;
}

namespace tools {

// Limits of the window's tables.
constexpr int kMaxElements = 16;       // elements of a formula
constexpr int kMaxTypedRows = 64;      // typed draws
constexpr int kMaxCombined = 1024;     // combined formulas waiting to be stored

// Classes of candidate parameters: the attributes of the numbers in drawn order (L) and with the
// six regular numbers sorted (D), and the draw-level values.
enum ParamClass { DrawnOrder = 0, SortedOrder = 1, DrawLevel = 2 };

struct ConditionParam {
    QString code;   // the expression a formula carries: L3B, D7Q, PHW, (QQH MOD 1000)
    QString name;   // the name the lists show: 平3肖, 特码, 平合尾, 总期数
    int cls = DrawnOrder;
};

// Name of attribute letter x of ball 1..7: "平" + ball + word for the regular balls, "特" + word
// for the special number (平3肖, 平1半头, 特码, 特合尾).
QString attributeName(int ball, char letter);

// The 245 candidates in matching order: class 0 (ball 1..7, letter A..Q), class 1 likewise, then
// the 21 draw-level entries. YEAR chooses the whole issue or its serial for entries 12 and 18;
// Dqkj chooses the names of entries 12..20.
const std::vector<ConditionParam>& conditionCandidates(bool bolYear, bool bolDqkj);

// The text a combined formula carries for a candidate: its name, or its code where the name is
// not a word the formula-text parser reads back to the same parameter (the 下期 names of Dqkj,
// which the parser takes for the kill/keep tail; 上期合尾, which the word table reads as QHHW).
QString formulaTextOf(const ConditionParam& param, bool bolYear, bool bolDqkj);

// One typed draw: its issue and the values of elements 1..16 (index 0 unused).
struct TypedRow {
    int32_t issue = 0;
    std::array<int16_t, kMaxElements + 1> values{};
};

// The List1 line of a typed row: issue, two blanks, values 1..N joined by "+", the offset text.
QString typedRowLine(const TypedRow& row, int elementCount, const QString& offsetText);

// The offset text of Text5(0) after a confirmation: " + 5" or " - 5".
QString offsetText(bool plus, int offset);

// The issue after `issue` for the next typed row: the next stored draw's issue, or issue + 1 when
// no stored draw follows. The issue before: the previous stored draw's, or issue - 1.
int32_t nextTypedIssue(const verify::History& history, int32_t issue);
int32_t previousTypedIssue(const verify::History& history, int32_t issue);

// The result of a matching: per element 1..N and class, the candidates (indices into
// conditionCandidates) whose value on every typed row's draw equals the typed value.
struct MatchResult {
    std::array<std::array<std::vector<int>, 3>, kMaxElements + 1> found;
    int elementCount = 0;
    std::optional<int32_t> missingIssue;   // a typed issue with no stored draw: nothing matched
};

MatchResult matchParameters(const verify::History& history, const std::vector<TypedRow>& rows, int elementCount,
                            const std::vector<ConditionParam>& candidates);

// What one list List2(p) shows: the matches of the shown class, then the draw-level matches, as
// candidate indices. Elements after the first one with no entry show nothing (an empty list).
std::vector<std::vector<int>> shownLists(const MatchResult& result, int shownClass);

// The parts of a combination.
struct CombineInput {
    app::Banben banben = app::BanbenTema;
    bool bolYear = false;
    bool bolDqkj = false;
    bool sortedOrder = false;     // 顺序: order letter D
    bool withTail = false;        // the form "[X类公式]A+B=下期杀xx"
    int maType = 0;               // the chosen category button
    bool bolKill = true;          // 杀 or 生 at the time of combining
    bool offsetPlus = true;       // sign of the offset
    int offset = 0;               // its size
    std::vector<const ConditionParam*> chosen;   // the parameter chosen for elements 1..N
};

// The combined formula: expression, Chinese text, category and kill/keep flag. The text's
// category word is the chosen button's caption where the formula-text parser reads that caption
// as the category, else the parser's word for it (平位's 号码 is written 平位码), so that the
// text reads back through the parser to the same formula.
formulas::NewFormula combineFormula(const CombineInput& in);

}  // namespace tools
