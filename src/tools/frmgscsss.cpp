#include "tools/frmgscsss.h"

#include "app/forms.h"

namespace tools {

frmGscsSs::frmGscsSs(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGscsSs"));
    setWindowTitle(QStringLiteral("参数设置公式搜索"));
    resize(702, 692);
}

frmGscsSs* frmGscsSs::instance()
{
    static QPointer<frmGscsSs> slot;
    return app::formInstance(slot);
}

}  // namespace tools
