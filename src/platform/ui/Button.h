#pragma once

#include "platform/ui/Control.h"

namespace morvane::ui
{

// A push button: the logic only enables, disables, shows or hides it; its clicks reach the
// logic through the window.
class Button : public Control
{
};

} // namespace morvane::ui
