#pragma once

#include "platform/ui/Control.h"

#include <functional>
#include <string>

namespace morvane::ui
{

// A one-line box that the user can type into.
class TextBox : public Control
{
public:
    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;

    // A mouse press in the box.
    virtual void onClick(std::function<void()> handler) = 0;
    // The focus leaving the box for another control of the same window; the window losing the
    // focus (to a message box, to another program) is not leaving the box.
    virtual void onLeave(std::function<void()> handler) = 0;
};

} // namespace morvane::ui
