#pragma once
// VB/Jet arithmetic, reproduced in one place: every subsystem that computes on a formula's value
// or on a setting uses these rules.
//  - A fractional operand of Mod and \ is rounded half to even first.
//  - Mod keeps the sign of the dividend; \ truncates toward zero.
//  - True is -1, False 0.
//  - Null (an empty optional) propagates through every operation.
//  - A result outside the 16-bit (Integer) or 32-bit (Long) range, and a division by zero, is an
//    error: the operation gives Null (std::nullopt).
#include <cstdint>
#include <QString>

#include <optional>

namespace platform::vb {

constexpr int16_t True = -1;
constexpr int16_t False = 0;
inline int16_t fromBool(bool b) { return b ? True : False; }

using Value = std::optional<double>;   // a number or Null

// Rounds half to even (0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -2.5 -> -2).
double roundHalfEven(double x);

// CInt / CLng: round half to even, then Null when outside Integer / Long.
std::optional<int16_t> cint(double x);
std::optional<int32_t> clng(double x);

// a Mod b and a \ b on rounded Long operands; Null on overflow or b = 0.
std::optional<int32_t> mod(double a, double b);
std::optional<int32_t> intDiv(double a, double b);
Value mod(Value a, Value b);
Value intDiv(Value a, Value b);

// Checked Integer (16-bit) addition: Null on overflow.
std::optional<int16_t> addInt(int32_t a, int32_t b);

// Val: the number at the start of a text. Blanks, tabs and line feeds are skipped wherever
// they stand; then an optional sign, digits with at most one decimal point, and an optional
// exponent (E or D); "&H" and "&O" start a hexadecimal or octal whole number. Reading stops at
// the first character that does not fit; a text with no number gives 0.
double val(const QString& text);

// IsNumeric of a text: the whole text is one number, blanks and tabs before and after allowed:
// an optional sign, digits with at most one decimal point, an optional exponent (E or D with
// digits), or "&H" / "&O" with hexadecimal / octal digits. An empty or blank text is not numeric.
bool isNumeric(const QString& text);

// CSng of a text: the whole text as a Single. nullopt when the text is not numeric (a type
// mismatch) or its value lies outside the Single range (an overflow).
std::optional<float> csng(const QString& text);

}  // namespace platform::vb
