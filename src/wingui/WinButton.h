/*
 * A button needs only the visibility, enabling and focus calls that WinControl shares.
 */
#pragma once

#include "platform/ui/Button.h"
#include "wingui/WinControl.h"

namespace morvane::wingui
{

class WinButton : public WinControl<ui::Button>
{
public:
    using WinControl::WinControl;
};

} // namespace morvane::wingui
