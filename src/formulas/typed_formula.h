#pragma once
// Adding the formula typed into the main window's box Text2 (the button Command1
// "添加所输公式(&A)"). Two forms are taken:
//  - formula text with a header, as one line of a formula file ([L生肖类]平1肖+特肖=下期杀生肖);
//  - an expression in the column codes of Lishi without a header (L1A+L7B+3), stored as typed, its
//    Chinese text made by the reverse word table CanshuFanbiao.
// Either must be an expression the formula engine can evaluate, or nothing is stored.
#include <QString>

#include <functional>

namespace formulas {

inline const QString kTypedEmptyText = QStringLiteral("请在左边文本框输入需要添加的公式");
inline const QString kTypedEmptyTitle = QStringLiteral("添加公式失败");
inline const QString kTypedRefusedText = QStringLiteral("公式文本文件中含有无法识别公式，无法添加到软件");
inline const QString kTypedRefusedTitle = QStringLiteral("无法识别公式");

// The reverse word table: column codes to parameter words, rule by rule in its fixed order, each
// rule replacing every occurrence (AsReplace). x stands before the position in the position
// codes (the first character of the typed text); bolYear chooses the issue-number rules.
QString CanshuFanbiao(const QString& text, const QString& x, bool bolYear);

// The Chinese text of a typed expression without a header: "[" + the letter of its first L or D
// term (upper case; else its first character) + caption + "类]" + the expression, then the reverse
// word table with x = the expression's first character. caption is that of the category button
// that is selected (empty when none is).
QString typedFormulaChinese(const QString& expression, const QString& caption, bool bolYear);

enum class TypedOutcome {
    Empty,     // the box was empty (or held blanks only): the user was asked to type a formula
    Refused,   // not a formula the program can evaluate: the user was told, nothing changed
    Failed,    // the library could not be written: the user was told, nothing changed
    Added,     // stored, ticked, the refresh has run; the box is to be emptied
};

struct TypedFormulaResult {
    TypedOutcome outcome = TypedOutcome::Empty;
    int idx = 0;            // the new formula's number (Added)
    QString gongshi;        // what was stored
    QString gongshiCN;
    QString error;          // Failed: why
};

// The click of Command1. text is the box's text; selectedButton the index 0..15 of the category
// button that is selected (-1: none), whose caption heads the Chinese text of a typed expression.
// A text with a header and a known category sets intZhonglei to it; a kill/keep tail sets
// bolKillMode. The library is rebuilt (duplicates removed; every formula keeps its tick) and the
// new formula appended with the next number, ticked, in one transaction; then refresh runs (refill
// of the grids, verification).
TypedFormulaResult addTypedFormula(const QString& text, int selectedButton, const std::function<void()>& refresh);

}  // namespace formulas
