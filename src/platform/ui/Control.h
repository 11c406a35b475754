#pragma once

namespace morvane::ui
{

// What every control of a window has: it can be shown or hidden, enabled or disabled, and
// repainted at once (long operations repaint what they change because they do not return to the
// event loop in between).
class Control
{
public:
    virtual ~Control() = default;

    virtual bool visible() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual void refresh() = 0;
};

} // namespace morvane::ui
