/*
 * Builds fonts from ordered family lists, so Qt uses the first family installed; songti puts 宋体
 * first at the requested size, and uiFont puts a CJK sans first at 9 points, which applyUiFont
 * sets for the whole application.
 */
#include "app/uifonts.h"

#include <QApplication>
#include <QStringList>

namespace app {

QFont songti(double pointSize)
{
    QFont f;
    f.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC"),
                   QStringLiteral("Noto Sans CJK SC")});
    f.setPointSizeF(pointSize);
    return f;
}

QFont uiFont()
{
    QFont f;
    f.setFamilies({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Source Han Sans SC"),
                   QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Microsoft YaHei"),
                   QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC")});
    f.setPointSizeF(9);
    return f;
}

void applyUiFont() { QApplication::setFont(uiFont()); }

}  // namespace app
