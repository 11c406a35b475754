#pragma once

#include "platform/ui/Control.h"

#include <string>

namespace morvane::ui
{

// A one-line box that the user can type into.
class TextBox : public Control
{
public:
    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;
};

} // namespace morvane::ui
