#pragma once

#include "platform/ui/Control.h"

#include <string>

namespace morvane::ui
{

// Texts are the program's bytes, in the host's encoding, shown decoded.
class Label : public Control
{
public:
    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;
};

} // namespace morvane::ui
