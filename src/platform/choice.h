#pragma once
// One handler for an option button, however the user makes the choice.
//
// An option button's Click handler runs whenever the button becomes the chosen one: by a mouse
// click, by the keyboard, through the accessibility interface (a screen reader's toggle checks the
// button without a click) or by code that sets it. A click on the button that is already chosen
// runs it too, as a click always has. The handler runs once per choice.
#include <functional>

class QAbstractButton;
class QObject;

namespace platform {

// Connects `handler` to `button` for the lifetime of `context`.
void onChosen(QAbstractButton* button, QObject* context, std::function<void()> handler);

}  // namespace platform
