#include "tools/frmshuoming.h"

#include "app/forms.h"

namespace tools {

frmShuoming::frmShuoming(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmShuoming"));
    setWindowTitle(QStringLiteral("说明"));
    resize(599, 582);
}

frmShuoming* frmShuoming::instance()
{
    static QPointer<frmShuoming> slot;
    return app::formInstance(slot);
}

}  // namespace tools
