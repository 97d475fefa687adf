#pragma once
// The rows of the calculation-steps window (frmGsbz "公式计算步骤"): for every draw its numbers,
// the formula with each term replaced by its value on the draw, and the formula's value.
//
// The step text reads the expression as a chain of terms joined by "+": a bare column gives its
// value, a term "(column MOD n)" (MOD in any letter case) gives the column's value Mod n, and
// the last piece (after the last "+") is written as it stands, a column by its value; a numeric
// last piece adds its number rounded half to even. A term of any other form is left out of the
// text and the sum. Wherever that reading is not the formula's value, or left something out (a
// "-", "*", "/" or "\", a parenthesis holding a "+", blanks around a name, a bracketed name, a
// remainder standing last), the step text is instead the expression as written with every
// column replaced by its value.
//
// The value is always the formula's value as the formula engine computes it.
#include <QString>

#include <cstdint>
#include <optional>

namespace verify {
class History;
class Program;
}

namespace tools {

// The seven numbers of a draw as "03 17 25 08 41 30 + 12": L1A..L6A and L7A (sorted: D1A..D7A).
QString drawNumbersText(const verify::History& history, int row, bool sorted);

// The term rule on one draw: its step text and its sum (64-bit); complete when every term and
// the last piece were read (none left out, none standing as written).
struct TermSteps {
    QString text;
    int64_t sum = 0;
    bool complete = true;
};
TermSteps termSteps(const QString& gongshi, const verify::History& history, int row);

// The expression as written with every column name (bare or bracketed) replaced by its value on
// the draw.
QString substitutedText(const QString& gongshi, const verify::History& history, int row);

// The step text and value text of one draw. `program` is the compiled expression (nullptr when
// the engine refuses it: no value).
struct StepRow {
    QString text;
    QString value;   // empty where the formula has no value
};
StepRow stepRow(const QString& gongshi, const verify::Program* program, const verify::History& history, int row);

// A formula value as the value column writes it: whole numbers plainly, others with up to 15
// significant digits.
QString valueText(double v);

}  // namespace tools
