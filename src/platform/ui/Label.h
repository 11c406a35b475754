#pragma once

#include "platform/ui/Control.h"

#include <string>

namespace morvane::ui
{

// Texts are the program's bytes (UTF-8 on the host), shown decoded.
class Label : public Control
{
public:
    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;
};

} // namespace morvane::ui
