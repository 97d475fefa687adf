#pragma once
// The fonts of the program: the window font of the Chinese captions and boxes (宋体), with the CJK
// fonts that stand in for it where it is not installed, and the font of every window and grid.
#include <QFont>

namespace app {

QFont songti(double pointSize);

// The font of the windows and grids: one CJK font for Chinese, digits and Latin text alike, under
// any locale (the locale would otherwise pick a Latin font of other widths for digits).
QFont uiFont();

// Makes uiFont() the application's font; called once before the first window is made.
void applyUiFont();

}  // namespace app
