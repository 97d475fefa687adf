#pragma once
// The window font of the program's Chinese captions and boxes (宋体), with the CJK fonts that
// stand in for it where it is not installed.
#include <QFont>

namespace app {

QFont songti(double pointSize);

}  // namespace app
