#include "tools/frmgsguolv.h"

#include "app/forms.h"

namespace tools {

frmGSGuolv::frmGSGuolv(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGSGuolv"));
    setWindowTitle(QStringLiteral("公式过滤设置窗口"));
    resize(318, 437);
}

frmGSGuolv* frmGSGuolv::instance()
{
    static QPointer<frmGSGuolv> slot;
    return app::formInstance(slot);
}

}  // namespace tools
