#pragma once
// The program's colours and the rule that keeps every text readable on its background.
//
// Colour values are 32-bit with red in the low byte (0x00BBGGRR), as the grids keep them. The
// windows set the values below; what the screen shows of a text colour is readableText() of it
// against the background it stands on: the colour itself where it stands out by a contrast ratio
// of at least kMinContrast (relative luminance, as for body text), else the same hue made darker
// on a light background or lighter on a dark one, and black or white for a text without a hue.
// The grid (platform::FlexGrid) and setTextColour() apply the rule, so no window can show a text
// that cannot be read.
#include <QColor>
#include <QString>

class QWidget;

namespace platform {

inline constexpr double kMinContrast = 4.5;

// Text colours.
inline constexpr quint32 kBlackText = 0x000000u;
inline constexpr quint32 kWhiteText = 0xFFFFFFu;
inline constexpr quint32 kGreenText = 0x00FF00u;     // 滤杀 rows, marked ranks, green-wave numbers
inline constexpr quint32 kRedText = 0x0000FFu;       // red-wave numbers, the category being searched
inline constexpr quint32 kBlueText = 0xFF0000u;      // blue-wave numbers, the chosen category
inline constexpr quint32 kMagentaText = 0xFF00FFu;   // the chosen position's heading

// Back colours.
inline constexpr quint32 kWhiteBack = 0xFFFFFFu;
inline constexpr quint32 kBlueMark = 0xFF0000u;      // a ticked formula, a prediction that came true, the drawn number
inline constexpr quint32 kGreenMark = 0x00FF00u;     // a wrong prediction, a marked value
// The special number among the drawn numbers of a position list row: a red dark enough for white
// text and for the green of a marked rank.
inline constexpr quint32 kSpecialMark = 0x0000AAu;
inline constexpr quint32 kMagentaButton = 0xFF00FFu; // the position list's export button
// The mark of regular position i (1..6): RGB(0, 0, b), b = i × 42.5 rounded half to even.
quint32 positionMark(int i);

// The contrast ratio of two colours, 1 to 21 (the relative luminance of the lighter plus 0.05
// over that of the darker plus 0.05).
double contrastRatio(const QColor& a, const QColor& b);

// The colour in which text of colour `text` is shown on `back` (see above).
QColor readableText(const QColor& text, const QColor& back);

// Sets the text colour of a label, button or option button: `value` (0x00BBGGRR) as readable on
// the widget's own background.
void setTextColour(QWidget* widget, quint32 value);
// Makes the application palette's disabled texts (a box that takes no typing, a disabled button)
// readable: a grey with kMinContrast on the disabled window, base and button colours and on the
// shade a frame paints behind them, darker than they are on a light palette and lighter on a dark
// one. Called once before the first window is made.
void applyReadablePalette();

// The same as a style sheet rule ("color: #rrggbb") for a widget on the window's background.
QString textColourRule(quint32 value);

}  // namespace platform
