#pragma once
// The formula engine: a stored expression (gongshi) over the columns of Lishi is compiled
// against a fixed grammar and evaluated over an in-memory column store of the history.
//
// Grammar (keywords and column names without regard to case; blanks and tabs between tokens):
//   expr     := xorExpr
//   xorExpr  := orExpr  { XOR orExpr }
//   orExpr   := andExpr { OR andExpr }
//   andExpr  := notExpr { AND notExpr }
//   notExpr  := NOT notExpr | cmpExpr
//   cmpExpr  := addExpr { ( = | <> | < | > | <= | >= ) addExpr }
//   addExpr  := modExpr { ( + | - ) modExpr }
//   modExpr  := idivExpr { MOD idivExpr }
//   idivExpr := mulExpr { \ mulExpr }
//   mulExpr  := unary { ( * | / ) unary }
//   unary    := ( - | + ) unary | primary
//   primary  := number | column | [column] | ( expr )
// Columns are the draw columns of Lishi (SQQH ... QHW, L1A ... L7Q, D1A ... D7Q); the work columns
// (canshu, PreCanshu, ...) are not formula parameters. A number is digits with an optional
// fraction and exponent. Anything else is not a formula: nothing outside the grammar is executed.
// Neither compiling nor evaluating recurses once per operator: a chain of any length takes no
// more stack than a single operation (nesting is bounded by kMaxFormulaNesting).
//
// Arithmetic (the rules of the Jet dialect the formulas were written for):
//  - Columns and whole literals are whole numbers. + - * of two whole numbers is whole and is
//    checked against the 32-bit (Long) range: a result outside it is Null on that draw. (Integer
//    columns are widened to Long rather than overflowing at 16 bits, so L1A*L2A*L3A stays whole.)
//    With a fractional operand (a / result, a literal with a fraction) + - * are Double.
//  - / is Double division; a divisor of 0 gives Null.
//  - MOD and \ round each operand half to even to a Long first (Null when outside the Long range),
//    MOD keeps the sign of the dividend, \ truncates toward zero; a divisor of 0 gives Null.
//  - Comparisons give True (-1) or False (0); NOT, AND, OR, XOR work bitwise on Longs.
//  - Null propagates (Null AND False is False, Null OR True is True, as in VB).
//  - A result that is not finite is Null.
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <vector>

namespace verify {

class History;

// The longest expression the engine compiles, in characters; a longer text is not a formula. The
// program's own formulas stay far below it (the search writes at most 128 terms, some 2,000
// characters even with the longest parameter words), and it keeps the work of reading any text,
// however long, small and bounded.
constexpr int kMaxFormulaLength = 20000;
// The deepest nesting of parentheses, unary signs and NOT the engine compiles.
constexpr int kMaxFormulaNesting = 256;

// True when the engine's grammar accepts the expression: the only test of whether a formula
// may be stored. Nothing outside the grammar is ever executed.
bool isValidFormula(const QString& gongshi);

class Program {
public:
    // Compiles an expression; nothing when the grammar refuses it (the reason in `error`).
    static std::optional<Program> compile(QStringView gongshi, QString* error = nullptr);

    // The value on rows [begin, end) into out[0 .. end - begin); NaN stands for Null.
    void evaluate(const History& history, int begin, int end, double* out) const;
    // The value on one row; nothing for Null.
    std::optional<double> evaluateRow(const History& history, int row) const;

    // One term of a plain sum: a column, or a column Mod a whole number ("(QQH MOD 1000)").
    struct SumTerm {
        int32_t column;
        int32_t modulus = 0;   // 0: the column itself
    };
    // The program of the text "t1+t2+...+tn+c", the same code compile() makes of that text, built
    // without writing or reading the text (the formula search scores its candidates this way).
    static Program sum(const std::vector<SumTerm>& terms, int32_t constant);

    // True when the result is always a whole number (no / and no fractional literal).
    bool isWhole() const { return whole_; }

    enum class Op : uint8_t;
    enum class Src : uint8_t { Stack, Column, Const };
    struct Instr {
        Op op;
        Src src;          // where the right operand (or the pushed value) comes from
        int32_t column;   // for Src::Column
        double k;         // for Src::Const
    };

private:
    std::vector<Instr> code_;
    int depth_ = 0;
    bool whole_ = true;
    friend class Compiler;
};

}  // namespace verify
