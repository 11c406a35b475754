#pragma once

#include "platform/ui/Key.h"

namespace morvane::ui
{

// What every control of a window has: it can be shown or hidden, enabled or disabled, and
// repainted at once (long operations repaint what they change because they do not return to the
// event loop in between); it can hold the keyboard focus, and the keys pressed while it does
// reach the logic.
class Control
{
public:
    virtual ~Control() = default;

    virtual bool visible() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual void refresh() = 0;

    // One control of the program holds the keyboard focus at a time; a control that is disabled
    // loses it.
    virtual bool hasFocus() const = 0;
    virtual void setFocus() = 0;
    // Keys pressed while the control holds the focus go to `handler` first.
    virtual void onKey(KeyHandler handler) = 0;
};

} // namespace morvane::ui
