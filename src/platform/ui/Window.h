#pragma once

namespace morvane::ui
{

// The window that a piece of logic works in, as a whole.
class Window
{
public:
    virtual ~Window() = default;
    // The busy (hourglass) pointer over the window, or the normal arrow.
    virtual void setBusyPointer(bool busy) = 0;
    // Repaints the whole window at once.
    virtual void refresh() = 0;
};

} // namespace morvane::ui
