#pragma once
// Secondary windows live as one program-wide instance each, created on first use. Closing a
// window with its close box unloads it; using it again loads it afresh.
#include <QDialog>
#include <QPointer>

#include "app/frmmain.h"

namespace app {

// The instance held in slot, created (owned by the main window, deleted when closed) when there
// is none.
template <class Form>
Form* formInstance(QPointer<Form>& slot)
{
    if (!slot) {
        slot = new Form(mainWindow());
        slot->setAttribute(Qt::WA_DeleteOnClose);
    }
    return slot;
}

// Shows the form modal: returns when it has been closed.
inline void showModal(QDialog* form) { form->exec(); }

// Shows the form modeless: the main window stays usable beside it.
inline void showModeless(QDialog* form)
{
    form->setModal(false);
    form->show();
    form->raise();
    form->activateWindow();
}

}  // namespace app
