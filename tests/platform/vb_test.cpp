/*
 * Checks the Visual Basic style arithmetic helpers against tables of inputs and expected results.
 * The helpers covered are half-to-even rounding, Mod and integer division on rounded operands,
 * Integer and Long overflow, and the Val, IsNumeric and CSng text conversions. An empty optional
 * stands for VB's Null or an overflow error, and each failure message names the input that failed.
 */
#include <gtest/gtest.h>

#include "platform/vb.h"

using namespace platform::vb;

// Only exact ties go to the even neighbour, so 2.5 gives 2 and -2.5 gives -2, while 2.5001 is past
// the tie and gives 3.
TEST(VbArithmetic, RoundsHalfToEven)
{
    struct Case { double in, out; };
    for (Case c : {Case{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
                   {2.4999, 2}, {2.5001, 3}, {-7.6, -8}, {10, 10}})
        EXPECT_EQ(roundHalfEven(c.in), c.out) << c.in;
}

TEST(VbArithmetic, ModAndIntegerDivisionOnRoundedOperands)
{
    struct Case { double a, b; std::optional<int32_t> mod, div; };
    // Each operand is rounded half-to-even before dividing, and nullopt means no result. The last
    // case gives 0 for Mod, but its quotient 2147483648 is one past the Long maximum.
    const Case cases[] = {
        {17, 5, 2, 3},
        {-17, 5, -2, -3},      // sign of the dividend, truncation toward zero
        {17, -5, 2, -3},
        {-17, -5, -2, 3},
        {-1, 49, -1, 0},
        {0, 12, 0, 0},
        {2.5, 2, 0, 1},        // 2.5 rounds to 2
        {3.5, 2, 0, 2},        // 3.5 rounds to 4
        {7, 2.5, 1, 3},        // divisor 2.5 rounds to 2
        {5, 0.4, std::nullopt, std::nullopt},   // divisor rounds to 0
        {5, 0, std::nullopt, std::nullopt},
        {3e9, 7, std::nullopt, std::nullopt},   // operand beyond Long
        {-2147483648.0, -1, 0, std::nullopt},   // quotient beyond Long
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mod(c.a, c.b), c.mod) << c.a << " Mod " << c.b;
        EXPECT_EQ(intDiv(c.a, c.b), c.div) << c.a << " \\ " << c.b;
    }
}

TEST(VbArithmetic, NullPropagatesThroughModAndIntegerDivision)
{
    // A default Value is Null, and Null in either operand gives no result.
    EXPECT_FALSE(mod(Value{}, Value{3.0}).has_value());
    EXPECT_FALSE(intDiv(Value{3.0}, Value{}).has_value());
    // Here -13 Mod 12 gives -1, the sign of the dividend, not 11.
    EXPECT_EQ(mod(Value{-13.0}, Value{12.0}), -1.0);
}

TEST(VbArithmetic, OverflowOfIntegerAndLongIsAnError)
{
    EXPECT_EQ(addInt(32767, 0), 32767);
    // 32767 is the Integer maximum, so adding 1 overflows.
    EXPECT_FALSE(addInt(32767, 1).has_value());
    EXPECT_EQ(cint(32767.4), 32767);
    EXPECT_FALSE(cint(32767.5).has_value());   // rounds to 32768
    EXPECT_EQ(cint(-32768.5), -32768);         // rounds to the even -32768
    EXPECT_EQ(clng(-2147483648.4), -2147483648LL);
    // VB's True is all bits set, which is -1.
    EXPECT_EQ(True, -1);
    EXPECT_EQ(fromBool(true), -1);
}

TEST(VbArithmetic, ValReadsTheLeadingNumber)
{
    // Val reads a number from the start of the text and skips whitespace anywhere: "1 2 3" gives
    // 123 and "\t4\n2" gives 42. It stops at the first character that cannot continue the number,
    // accepts D as an exponent, drops an exponent with no digits, and reads &H and &O as hex and
    // octal.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {" 12ab", 12}, {"12.5", 12.5}, {"x", 0}, {"", 0}, {"-7", -7}, {"1 2 3", 123},
        {"+.5", 0.5}, {"3.2.1", 3.2}, {"1e3", 1000}, {"2D2", 200}, {"1e", 1}, {"&H1F", 31},
        {"&o17", 15}, {"99999", 99999}, {"-", 0}, {"\t4\n2", 42},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(val(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(VbArithmetic, IsNumericAndCSngTakeTheWholeText)
{
    // Unlike Val, these need the whole text, apart from surrounding blanks, to be one number, so
    // "12abc" and "1 2" are rejected. "&O8" fails because 8 is not an octal digit.
    const struct {
        const char* text;
        bool numeric;
        float single;   // CSng when numeric
    } cases[] = {
        {"12.5", true, 12.5f}, {" 99 ", true, 99}, {"-3", true, -3}, {".5", true, 0.5f}, {"1.", true, 1},
        {"1e3", true, 1000}, {"2D1", true, 20}, {"&H10", true, 16}, {"3.1", true, 3.1f},
        {"", false, 0}, {"  ", false, 0}, {"abc", false, 0}, {"12abc", false, 0}, {"1 2", false, 0},
        {"1e", false, 0}, {"-", false, 0}, {"1.2.3", false, 0}, {"&H", false, 0}, {"&O8", false, 0},
    };
    for (const auto& c : cases) {
        const QString t = QString::fromUtf8(c.text);
        EXPECT_EQ(isNumeric(t), c.numeric) << c.text;
        const auto s = csng(t);
        EXPECT_EQ(s.has_value(), c.numeric) << c.text;
        if (s) { EXPECT_FLOAT_EQ(*s, c.single) << c.text; }
    }
    // 1e39 is beyond the largest float, about 3.4e38.
    EXPECT_FALSE(csng("1e39").has_value());   // past the Single range
}
