/*
 * Compiles formula text into a postfix Program and evaluates it over rows of a History, with NaN
 * standing for Null throughout. tokenize turns the text into number, column, keyword and operator
 * tokens, resolving column names through columnId. Compiler parses the tokens by recursive descent
 * into a node array, tracks whether each subtree stays a whole number, and gen emits stack
 * instructions, folding leaf right operands into the operator. Program::sum builds the same kind
 * of code directly from column terms. evaluate runs the code 256 rows at a time on a thread_local
 * stack of row blocks, and evaluateRow wraps it for a single row.
 */
#include "verify/formula_engine.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "verify/history.h"

namespace verify {

enum class Program::Op : uint8_t {
    Push,
    // The W forms give Null when the result leaves the 32-bit Long range. Comparisons give -1 for
    // true and 0 for false.
    AddW, SubW, MulW,      // whole operands: checked against the Long range
    AddD, SubD, MulD,      // a fractional operand
    Div, IDiv, Mod,
    NegW, NegD,
    Eq, Ne, Lt, Gt, Le, Ge,
    Not, And, Or, Xor,
    Finite,                // a Double result that is not finite becomes Null
};

namespace {

using Op = Program::Op;
using Src = Program::Src;
using Instr = Program::Instr;

// The Null marker. It propagates through every operation, because NaN fails the range and
// finiteness checks below; And and Or are the only exceptions.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kLongMin = -2147483648.0;
constexpr double kLongMax = 2147483647.0;
// The number of rows in one evaluation pass, which is also the length of each stack slot.
constexpr int kBlock = 256;
constexpr int kMaxNesting = kMaxFormulaNesting;

// ---------------------------------------------------------------------------------------------
// Tokens

enum class Tok { End, Number, Column, LParen, RParen, Plus, Minus, Star, Slash, Backslash,
                 Mod, And, Or, Xor, Not, Eq, Ne, Lt, Gt, Le, Ge };

struct Token {
    Tok kind;
    int column = -1;
    double number = 0;
    // wholeLiteral is true only for a numeric literal written without a fraction or exponent and
    // not above kLongMax. pos is the 0-based start of the token, used in error messages.
    bool wholeLiteral = false;
    int pos = 0;
};

bool isIdentStart(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; }
bool isIdentPart(QChar c) { return isIdentStart(c) || (c >= u'0' && c <= u'9'); }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool tokenize(QStringView s, std::vector<Token>& out, QString* error)
{
    // Error positions are reported 1-based, so a fault at index 0 reads "position 1".
    auto fail = [&](int pos, const QString& why) {
        if (error) *error = QStringLiteral("%1 (position %2)").arg(why).arg(pos + 1);
        return false;
    };
    int i = 0;
    const int n = int(s.size());
    while (i < n) {
        const QChar c = s[i];
        if (c == u' ' || c == u'\t') { ++i; continue; }
        Token t{Tok::End};
        t.pos = i;
        // A number may start with '.' only when a digit follows, so ".5" is accepted, while a lone
        // "." falls through to the unexpected-character error.
        if (isDigit(c) || (c == u'.' && i + 1 < n && isDigit(s[i + 1]))) {
            int j = i;
            bool whole = true;
            while (j < n && isDigit(s[j])) ++j;
            if (j < n && s[j] == u'.') {
                whole = false;
                ++j;
                while (j < n && isDigit(s[j])) ++j;
            }
            // The exponent is taken only when digits follow. In "2E" the E is left behind, is read
            // as a column name, and fails as "unknown column E". "1e5" gives 100000, marked not
            // whole.
            if (j < n && (s[j] == u'E' || s[j] == u'e')) {
                int k = j + 1;
                if (k < n && (s[k] == u'+' || s[k] == u'-')) ++k;
                if (k < n && isDigit(s[k])) {
                    whole = false;
                    while (k < n && isDigit(s[k])) ++k;
                    j = k;
                }
            }
            bool ok = false;
            t.number = s.mid(i, j - i).toDouble(&ok);
            if (!ok || !std::isfinite(t.number)) return fail(i, QStringLiteral("bad number"));
            t.kind = Tok::Number;
            // "3000000000" has no fraction but is above kLongMax, so it is a Double. "2.0" is also
            // a Double even though its value is integral.
            t.wholeLiteral = whole && t.number <= kLongMax;
            i = j;
        } else if (isIdentStart(c)) {
            int j = i;
            while (j < n && isIdentPart(s[j])) ++j;
            const QStringView word = s.mid(i, j - i);
            // Keywords match without regard to case. Any other identifier, which may contain
            // digits after its first character (as in "L3C"), must resolve as a column.
            if (word.compare(u"MOD", Qt::CaseInsensitive) == 0) t.kind = Tok::Mod;
            else if (word.compare(u"AND", Qt::CaseInsensitive) == 0) t.kind = Tok::And;
            else if (word.compare(u"OR", Qt::CaseInsensitive) == 0) t.kind = Tok::Or;
            else if (word.compare(u"XOR", Qt::CaseInsensitive) == 0) t.kind = Tok::Xor;
            else if (word.compare(u"NOT", Qt::CaseInsensitive) == 0) t.kind = Tok::Not;
            else {
                t.column = columnId(word);
                if (t.column < 0) return fail(i, QStringLiteral("unknown column ") + word.toString());
                t.kind = Tok::Column;
            }
            i = j;
        } else if (c == u'[') {
            // A bracketed name may contain characters that a bare identifier cannot. The text
            // between the brackets goes to columnId exactly as written, spaces included.
            const int close = int(s.indexOf(u']', i + 1));
            if (close < 0) return fail(i, QStringLiteral("unclosed ["));
            t.column = columnId(s.mid(i + 1, close - i - 1));
            if (t.column < 0) return fail(i, QStringLiteral("unknown column ") + s.mid(i + 1, close - i - 1).toString());
            t.kind = Tok::Column;
            i = close + 1;
        } else {
            ++i;
            switch (c.unicode()) {
            case '(': t.kind = Tok::LParen; break;
            case ')': t.kind = Tok::RParen; break;
            case '+': t.kind = Tok::Plus; break;
            case '-': t.kind = Tok::Minus; break;
            case '*': t.kind = Tok::Star; break;
            case '/': t.kind = Tok::Slash; break;
            case '\\': t.kind = Tok::Backslash; break;
            case '=': t.kind = Tok::Eq; break;
            case '<':
                // Two-character operators are matched first, so "<>" is one Ne token and not Lt
                // followed by Gt.
                if (i < n && s[i] == u'>') { t.kind = Tok::Ne; ++i; }
                else if (i < n && s[i] == u'=') { t.kind = Tok::Le; ++i; }
                else t.kind = Tok::Lt;
                break;
            case '>':
                if (i < n && s[i] == u'=') { t.kind = Tok::Ge; ++i; }
                else t.kind = Tok::Gt;
                break;
            default:
                // i has already moved past c, so i - 1 reports the position of the offending
                // character.
                return fail(i - 1, QStringLiteral("unexpected character '%1'").arg(c));
            }
        }
        out.push_back(t);
    }
    // The trailing End token is always present, so the parser can read t_[p_] without bounds
    // checks and run() can detect leftover input.
    Token end{Tok::End};
    end.pos = n;
    out.push_back(end);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Syntax tree

struct Node {
    // a and b index into nodes_. whole means the result is always a whole number within the Long
    // range, or Null.
    enum Kind { Column, Const, Unary, Binary } kind;
    Op op = Op::Push;
    int column = -1;
    double k = 0;
    int a = -1, b = -1;
    bool whole = true;
};

}  // namespace

// Precedence runs from loosest to tightest: Xor, Or, And, Not, comparisons, + and -, Mod, \, * and
// /, unary sign, then primary. Each binary level is left-associative.
class Compiler {
public:
    Compiler(const std::vector<Token>& toks, QString* error) : t_(toks), error_(error) {}

    std::optional<Program> run()
    {
        // expr consumes the longest prefix that parses. Anything left over, as in "1 2", is
        // reported as an unexpected token.
        const int root = expr(0);
        if (root < 0) return std::nullopt;
        if (t_[p_].kind != Tok::End) {
            fail(QStringLiteral("unexpected token"));
            return std::nullopt;
        }
        Program prog;
        int depth = 0, maxDepth = 0;
        gen(root, prog.code_, depth, maxDepth);
        // Finite is appended only for a Double root. It turns an infinite result, such as 1E308 *
        // 10, into Null.
        if (!nodes_[root].whole) prog.code_.push_back(Instr{Op::Finite, Src::Stack, -1, 0});
        // At least one slot is reserved, so evaluate always has slot 0 to copy out.
        prog.depth_ = std::max(maxDepth, 1);
        prog.whole_ = nodes_[root].whole;
        return prog;
    }

private:
    // Only the first error is kept, because error_ is filled only while it is empty. The caller
    // clears it in compile. The return value -1 marks failure to every parse level.
    int fail(const QString& why)
    {
        if (error_ && error_->isEmpty())
            *error_ = QStringLiteral("%1 (position %2)").arg(why).arg(t_[p_].pos + 1);
        return -1;
    }
    Tok peek() const { return t_[p_].kind; }

    int add(Node n)
    {
        nodes_.push_back(n);
        return int(nodes_.size()) - 1;
    }
    int binary(Op op, int a, int b, bool whole)
    {
        Node n{Node::Binary};
        n.op = op;
        n.a = a;
        n.b = b;
        n.whole = whole;
        return add(n);
    }

    // Left-associative chain of one precedence level.
    template <typename Next, typename Pick>
    int chain(int depth, Next next, Pick pick)
    {
        // Calls the next tighter level through a member-function pointer. Each call returns the
        // index of a node, or -1.
        int left = (this->*next)(depth);
        while (left >= 0) {
            Op op;
            bool whole;
            if (!pick(peek(), nodes_[left].whole, op, whole)) break;
            ++p_;
            const int right = (this->*next)(depth);
            if (right < 0) return -1;
            // For "A + 0.5" the right side is not whole, so AddW becomes AddD and the node is not
            // whole. The operators of the other levels keep the whole flag set by pick.
            if (op == Op::AddW || op == Op::SubW || op == Op::MulW) {
                // whole only when both sides are whole; otherwise the Double form
                if (!(nodes_[left].whole && nodes_[right].whole)) {
                    op = op == Op::AddW ? Op::AddD : op == Op::SubW ? Op::SubD : Op::MulD;
                    whole = false;
                } else {
                    whole = true;
                }
            }
            left = binary(op, left, right, whole);
        }
        return left;
    }

    int expr(int depth)
    {
        // depth grows only with parentheses, NOT and unary signs. A long chain at one level does
        // not add depth, so only real nesting hits kMaxNesting.
        if (depth > kMaxNesting) return fail(QStringLiteral("nested too deeply"));
        return chain(depth, &Compiler::orExpr, [](Tok t, bool, Op& op, bool& w) {
            if (t != Tok::Xor) return false;
            op = Op::Xor; w = true; return true;
        });
    }
    int orExpr(int depth)
    {
        return chain(depth, &Compiler::andExpr, [](Tok t, bool, Op& op, bool& w) {
            if (t != Tok::Or) return false;
            op = Op::Or; w = true; return true;
        });
    }
    int andExpr(int depth)
    {
        return chain(depth, &Compiler::notExpr, [](Tok t, bool, Op& op, bool& w) {
            if (t != Tok::And) return false;
            op = Op::And; w = true; return true;
        });
    }
    int notExpr(int depth)
    {
        // NOT binds looser than comparison, so "NOT a = b" parses as NOT (a = b).
        if (peek() == Tok::Not) {
            if (depth > kMaxNesting) return fail(QStringLiteral("nested too deeply"));
            ++p_;
            const int a = notExpr(depth + 1);
            if (a < 0) return -1;
            Node n{Node::Unary};
            n.op = Op::Not;
            n.a = a;
            return add(n);
        }
        return cmpExpr(depth);
    }
    int cmpExpr(int depth)
    {
        return chain(depth, &Compiler::addExpr, [](Tok t, bool, Op& op, bool& w) {
            w = true;
            switch (t) {
            case Tok::Eq: op = Op::Eq; return true;
            case Tok::Ne: op = Op::Ne; return true;
            case Tok::Lt: op = Op::Lt; return true;
            case Tok::Gt: op = Op::Gt; return true;
            case Tok::Le: op = Op::Le; return true;
            case Tok::Ge: op = Op::Ge; return true;
            default: return false;
            }
        });
    }
    int addExpr(int depth)
    {
        return chain(depth, &Compiler::modExpr, [](Tok t, bool, Op& op, bool& w) {
            w = true;
            if (t == Tok::Plus) { op = Op::AddW; return true; }
            if (t == Tok::Minus) { op = Op::SubW; return true; }
            return false;
        });
    }
    int modExpr(int depth)
    {
        return chain(depth, &Compiler::idivExpr, [](Tok t, bool, Op& op, bool& w) {
            if (t != Tok::Mod) return false;
            op = Op::Mod; w = true; return true;
        });
    }
    int idivExpr(int depth)
    {
        return chain(depth, &Compiler::mulExpr, [](Tok t, bool, Op& op, bool& w) {
            if (t != Tok::Backslash) return false;
            op = Op::IDiv; w = true; return true;
        });
    }
    int mulExpr(int depth)
    {
        return chain(depth, &Compiler::unary, [](Tok t, bool, Op& op, bool& w) {
            if (t == Tok::Star) { op = Op::MulW; w = true; return true; }
            // / always yields a Double, so "4 / 2" is not whole and the program gets a final
            // Finite.
            if (t == Tok::Slash) { op = Op::Div; w = false; return true; }
            return false;
        });
    }
    int unary(int depth)
    {
        if (peek() == Tok::Minus || peek() == Tok::Plus) {
            if (depth > kMaxNesting) return fail(QStringLiteral("nested too deeply"));
            const bool neg = peek() == Tok::Minus;
            ++p_;
            const int a = unary(depth + 1);
            // Unary plus adds no node and returns its operand unchanged.
            if (a < 0 || !neg) return a;
            Node n{Node::Unary};
            // "-2147483648" becomes NegD, because the literal 2147483648 exceeds kLongMax and is
            // therefore not whole.
            n.whole = nodes_[a].whole;
            n.op = n.whole ? Op::NegW : Op::NegD;
            n.a = a;
            return add(n);
        }
        return primary(depth);
    }
    int primary(int depth)
    {
        const Token& t = t_[p_];
        switch (t.kind) {
        case Tok::Number: {
            ++p_;
            Node n{Node::Const};
            n.k = t.number;
            n.whole = t.wholeLiteral;
            return add(n);
        }
        case Tok::Column: {
            ++p_;
            Node n{Node::Column};
            n.column = t.column;
            return add(n);
        }
        case Tok::LParen: {
            ++p_;
            const int e = expr(depth + 1);
            if (e < 0) return -1;
            if (peek() != Tok::RParen) return fail(QStringLiteral("missing )"));
            ++p_;
            // Parentheses add no node and return the index of the inner expression.
            return e;
        }
        case Tok::End:
            return fail(QStringLiteral("expression ends early"));
        default:
            return fail(QStringLiteral("unexpected token"));
        }
    }

    // Postfix code; a leaf right operand is read in place instead of being pushed. The tree is
    // walked with a stack of its own, so a left-deep chain of any length costs no call depth.
    void gen(int root, std::vector<Instr>& code, int& depth, int& maxDepth)
    {
        struct Frame {
            int id;
            int state;   // 0: nothing out yet; 1: the left (or only) operand is out; 2: both are
        };
        // Frames are processed in the order of a postorder walk, so each operator is emitted after
        // its operands.
        std::vector<Frame> todo{{root, 0}};
        while (!todo.empty()) {
            const Frame f = todo.back();
            const Node& n = nodes_[f.id];
            if (n.kind == Node::Column || n.kind == Node::Const) {
                if (n.kind == Node::Column) code.push_back(Instr{Op::Push, Src::Column, n.column, 0});
                else code.push_back(Instr{Op::Push, Src::Const, -1, n.k});
                // Only pushes raise depth. maxDepth ends as the number of stack slots evaluate
                // must provide.
                maxDepth = std::max(maxDepth, ++depth);
                todo.pop_back();
                continue;
            }
            if (f.state == 0) {
                todo.back().state = 1;
                todo.push_back({n.a, 0});
                continue;
            }
            if (n.kind == Node::Unary) {
                // A unary operator changes the top slot in place, so depth is unchanged.
                code.push_back(Instr{n.op, Src::Stack, -1, 0});
                todo.pop_back();
                continue;
            }
            const Node& r = nodes_[n.b];
            // A leaf right operand is folded into the operator. "A + 3" compiles to Push A, then
            // AddW Const 3, which needs only one slot.
            if (f.state == 1 && r.kind == Node::Column) {
                code.push_back(Instr{n.op, Src::Column, r.column, 0});
                todo.pop_back();
            } else if (f.state == 1 && r.kind == Node::Const) {
                code.push_back(Instr{n.op, Src::Const, -1, r.k});
                todo.pop_back();
            } else if (f.state == 1) {
                // A right operand that is not a leaf is generated onto the stack first. The
                // operator then pops it, so depth drops by one at the else branch.
                todo.back().state = 2;
                todo.push_back({n.b, 0});
            } else {
                code.push_back(Instr{n.op, Src::Stack, -1, 0});
                --depth;
                todo.pop_back();
            }
        }
    }

    const std::vector<Token>& t_;
    QString* error_;
    size_t p_ = 0;
    std::vector<Node> nodes_;
};

std::optional<Program> Program::compile(QStringView gongshi, QString* error)
{
    // The error is cleared here so that Compiler::fail records this compile's first error and not
    // a stale one.
    if (error) error->clear();
    // The length limit is checked before tokenizing, so an over-long text fails without any
    // parsing.
    if (gongshi.size() > kMaxFormulaLength) {
        if (error) *error = QStringLiteral("longer than %1 characters").arg(kMaxFormulaLength);
        return std::nullopt;
    }
    std::vector<Token> toks;
    if (!tokenize(gongshi, toks, error)) return std::nullopt;
    return Compiler(toks, error).run();
}

// Accepts exactly the texts that compile completely: tokens, syntax, length and nesting.
bool isValidFormula(const QString& gongshi) { return Program::compile(gongshi).has_value(); }

// Example: terms [A with modulus 0, B with modulus 10] and constant -5 give Push A, Push B, Mod
// 10, AddW Stack, Push 5, NegW, AddW Stack, with depth 2. After the first term, a term with
// modulus 0 is added straight from its column without a push.
Program Program::sum(const std::vector<SumTerm>& terms, int32_t constant)
{
    Program prog;
    int depth = 0, maxDepth = 0;
    auto push = [&](Instr in) {
        prog.code_.push_back(in);
        maxDepth = std::max(maxDepth, ++depth);
    };
    // A negative constant is the literal negated, then added: "+-5" reads as + (-(5)).
    auto pushConstant = [&] {
        // The constant is converted to double before fabs, so INT32_MIN pushes 2147483648 and NegW
        // then yields -2147483648, which is inside the Long range.
        push(Instr{Op::Push, Src::Const, -1, std::fabs(double(constant))});
        if (constant < 0) prog.code_.push_back(Instr{Op::NegW, Src::Stack, -1, 0});
    };
    for (size_t i = 0; i < terms.size(); ++i) {
        const SumTerm& t = terms[i];
        if (i == 0 || t.modulus != 0) push(Instr{Op::Push, Src::Column, t.column, 0});
        if (t.modulus != 0) prog.code_.push_back(Instr{Op::Mod, Src::Const, -1, double(t.modulus)});
        if (i > 0 && t.modulus != 0) {
            prog.code_.push_back(Instr{Op::AddW, Src::Stack, -1, 0});
            --depth;
        } else if (i > 0) {
            prog.code_.push_back(Instr{Op::AddW, Src::Column, t.column, 0});
        }
    }
    // With no terms, the program is only the constant.
    if (terms.empty()) {
        pushConstant();
    } else if (constant >= 0) {
        // A constant of 0 or more is added in place, including 0.
        prog.code_.push_back(Instr{Op::AddW, Src::Const, -1, double(constant)});
    } else {
        pushConstant();
        prog.code_.push_back(Instr{Op::AddW, Src::Stack, -1, 0});
        --depth;
    }
    prog.depth_ = std::max(maxDepth, 1);
    prog.whole_ = true;
    return prog;
}

// ---------------------------------------------------------------------------------------------
// Evaluation: column at a time over blocks of rows.

namespace {

inline bool inLong(double x) { return x >= kLongMin && x <= kLongMax; }
inline double checkLong(double x) { return inLong(x) ? x : kNaN; }

// Half to even in the default rounding mode; magnitudes from 2^51 on are whole already (and far
// outside the Long range).
inline double roundEven(double x)
{
    // Adding and then subtracting 1.5·2^52 drops the fraction bits, so rounding follows the
    // current mode: 2.5 gives 2, 3.5 gives 4, and -0.5 gives -0.
    constexpr double kMagic = 6755399441055744.0;   // 1.5 * 2^52
    return std::fabs(x) < 2251799813685248.0 ? (x + kMagic) - kMagic : x;
}

inline double jetMod(double a, double b)
{
    // Both operands are rounded to whole numbers first, and the result takes the dividend's sign.
    // 7.5 Mod 2 becomes 8 Mod 2, which is 0. -7 Mod 3 is -1. A zero divisor, a NaN or an operand
    // outside the Long range gives Null.
    const double ra = roundEven(a), rb = roundEven(b);
    if (!(inLong(ra) && inLong(rb)) || rb == 0) return kNaN;
    return ra - std::trunc(ra / rb) * rb;
}

inline double jetIDiv(double a, double b)
{
    const double ra = roundEven(a), rb = roundEven(b);
    if (!(inLong(ra) && inLong(rb)) || rb == 0) return kNaN;
    return checkLong(std::trunc(ra / rb));
}

inline bool toLong(double x, int32_t& out)
{
    const double r = roundEven(x);
    if (!inLong(r)) return false;
    out = static_cast<int32_t>(r);
    return true;
}

inline double jetAnd(double a, double b)
{
    int32_t x, y;
    const bool hx = toLong(a, x), hy = toLong(b, y);
    if (hx && hy) return double(x & y);
    // Null And 0 is 0; a number beyond the Long range is an overflow, not a Null.
    if ((hx && x == 0 && b != b) || (hy && y == 0 && a != a)) return 0;
    return kNaN;
}
inline double jetOr(double a, double b)
{
    int32_t x, y;
    const bool hx = toLong(a, x), hy = toLong(b, y);
    if (hx && hy) return double(x | y);
    // -1 is all bits set, so -1 Or Null is -1 whatever the Null operand holds.
    if ((hx && x == -1 && b != b) || (hy && y == -1 && a != a)) return -1;
    return kNaN;
}
inline double jetXor(double a, double b)
{
    int32_t x, y;
    // Xor has no shortcut: any Null or out-of-range operand gives Null.
    if (toLong(a, x) && toLong(b, y)) return double(x ^ y);
    return kNaN;
}
inline double jetNot(double a)
{
    int32_t x;
    // Not is bitwise: Not 0 is -1, Not -1 is 0, and Not 5 is -6.
    return toLong(a, x) ? double(~x) : kNaN;
}

// Null for a Null operand, and for a Double that overflowed on the way (an error in Jet).
inline double cmpResult(bool c, double a, double b)
{
    // A NaN or infinite operand fails the <= max test, so the comparison result is Null and not 0.
    return (std::fabs(a) <= std::numeric_limits<double>::max() && std::fabs(b) <= std::numeric_limits<double>::max())
               ? (c ? -1.0 : 0.0)
               : kNaN;
}

// Operations work on whole blocks (the stack slots are a block long and the columns are padded),
// which lets the compiler vectorise them; values past the last row are never read back.
static_assert(kBlock <= kColumnPadding);

template <typename F>
inline void binaryOp(double* __restrict a, const double* __restrict b, double k, bool useK, F f)
{
    if (useK)
        for (int i = 0; i < kBlock; ++i) a[i] = f(a[i], k);
    else
        for (int i = 0; i < kBlock; ++i) a[i] = f(a[i], b[i]);
}

template <typename F>
inline void unaryOp(double* __restrict a, F f)
{
    for (int i = 0; i < kBlock; ++i) a[i] = f(a[i]);
}

}  // namespace

void Program::evaluate(const History& history, int begin, int end, double* out) const
{
    // The range is clamped to the history. out must hold the clamped end - begin values, and row r
    // is written to out[r - begin] using the clamped begin.
    begin = std::max(begin, 0);
    end = std::min(end, history.rowCount());
    if (begin >= end) return;
    // The scratch stack grows to depth_ blocks, is reused by later calls on the same thread, and
    // never shrinks.
    thread_local std::vector<double> scratch;
    if (scratch.size() < size_t(depth_) * kBlock) scratch.resize(size_t(depth_) * kBlock);
    double* const stack = scratch.data();

    for (int b0 = begin; b0 < end; b0 += kBlock) {
        // n only limits the final copy. Every instruction still works on the full kBlock rows.
        const int n = std::min(kBlock, end - b0);
        int sp = 0;
        for (const Instr& in : code_) {
            if (in.op == Op::Push) {
                double* dst = stack + size_t(sp++) * kBlock;
                if (in.src == Src::Column)
                    std::copy_n(history.numbers(in.column) + b0, kBlock, dst);
                else
                    std::fill_n(dst, kBlock, in.k);
                continue;
            }
            // Unary operators work on the top slot without popping.
            const bool unary = in.op == Op::NegW || in.op == Op::NegD || in.op == Op::Not || in.op == Op::Finite;
            const bool useK = in.src == Src::Const;
            const double* b = nullptr;
            if (!unary && in.src == Src::Column) b = history.numbers(in.column) + b0;
            else if (!unary && in.src == Src::Stack) b = stack + size_t(--sp) * kBlock;
            double* a = stack + size_t(sp - 1) * kBlock;
            switch (in.op) {
            case Op::AddW: binaryOp(a, b, in.k, useK, [](double x, double y) { return checkLong(x + y); }); break;
            case Op::SubW: binaryOp(a, b, in.k, useK, [](double x, double y) { return checkLong(x - y); }); break;
            case Op::MulW: binaryOp(a, b, in.k, useK, [](double x, double y) { return checkLong(x * y); }); break;
            case Op::AddD: binaryOp(a, b, in.k, useK, [](double x, double y) { return x + y; }); break;
            case Op::SubD: binaryOp(a, b, in.k, useK, [](double x, double y) { return x - y; }); break;
            case Op::MulD: binaryOp(a, b, in.k, useK, [](double x, double y) { return x * y; }); break;
            case Op::Div: binaryOp(a, b, in.k, useK, [](double x, double y) { return y != 0 ? x / y : kNaN; }); break;
            case Op::IDiv: binaryOp(a, b, in.k, useK, jetIDiv); break;
            case Op::Mod: binaryOp(a, b, in.k, useK, jetMod); break;
            case Op::Eq: binaryOp(a, b, in.k, useK, [](double x, double y) { return cmpResult(x == y, x, y); }); break;
            case Op::Ne: binaryOp(a, b, in.k, useK, [](double x, double y) { return cmpResult(x != y, x, y); }); break;
            case Op::Lt: binaryOp(a, b, in.k, useK, [](double x, double y) { return cmpResult(x < y, x, y); }); break;
            case Op::Gt: binaryOp(a, b, in.k, useK, [](double x, double y) { return cmpResult(x > y, x, y); }); break;
            case Op::Le: binaryOp(a, b, in.k, useK, [](double x, double y) { return cmpResult(x <= y, x, y); }); break;
            case Op::Ge: binaryOp(a, b, in.k, useK, [](double x, double y) { return cmpResult(x >= y, x, y); }); break;
            case Op::And: binaryOp(a, b, in.k, useK, jetAnd); break;
            case Op::Or: binaryOp(a, b, in.k, useK, jetOr); break;
            case Op::Xor: binaryOp(a, b, in.k, useK, jetXor); break;
            case Op::NegW: unaryOp(a, [](double x) { return checkLong(-x); }); break;
            case Op::NegD: unaryOp(a, [](double x) { return -x; }); break;
            case Op::Not: unaryOp(a, jetNot); break;
            case Op::Finite: unaryOp(a, [](double x) { return std::isfinite(x) ? x : kNaN; }); break;
            case Op::Push: break;
            }
        }
        // Compiled code leaves exactly one value, in slot 0, and only the rows actually in range
        // are copied from it.
        std::copy_n(stack, n, out + (b0 - begin));
    }
}

std::optional<double> Program::evaluateRow(const History& history, int row) const
{
    if (row < 0 || row >= history.rowCount()) return std::nullopt;
    double v = kNaN;
    evaluate(history, row, row + 1, &v);
    // Any Null on this row, such as a division by zero, an overflow or a Null column, gives no
    // value.
    if (std::isnan(v)) return std::nullopt;
    return v;
}

}  // namespace verify
