#include "platform/choice.h"

#include <QAbstractButton>
#include <memory>

namespace platform {

void onChosen(QAbstractButton* button, QObject* context, std::function<void()> handler)
{
    // A click emits pressed, then toggled (when the check changes), then clicked, all in one call.
    // `ranByToggle` tells clicked that toggled has already run the handler for this click; pressed
    // clears it, so that a toggle from elsewhere never swallows a later click.
    auto ranByToggle = std::make_shared<bool>(false);
    auto run = std::make_shared<std::function<void()>>(std::move(handler));
    QObject::connect(button, &QAbstractButton::pressed, context, [ranByToggle] { *ranByToggle = false; });
    QObject::connect(button, &QAbstractButton::toggled, context, [ranByToggle, run](bool on) {
        if (!on) return;
        *ranByToggle = true;
        (*run)();
    });
    QObject::connect(button, &QAbstractButton::clicked, context, [ranByToggle, run] {
        if (*ranByToggle) {
            *ranByToggle = false;
            return;
        }
        (*run)();
    });
}

}  // namespace platform
