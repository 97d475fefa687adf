#include "search/frmgsgl.h"

#include "app/forms.h"

namespace search {

frmGSGL::frmGSGL(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGSGL"));
    setWindowTitle(QStringLiteral("公式搜索设置以及搜索结果"));
    resize(980, 640);
}

frmGSGL* frmGSGL::instance()
{
    static QPointer<frmGSGL> slot;
    return app::formInstance(slot);
}

}  // namespace search
