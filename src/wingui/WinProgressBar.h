/*
 * Wraps a progress bar whose range is set to 0 to 100 on construction. setValue therefore takes a
 * percentage, and value reads the current position back from the control.
 */
#pragma once

#include "platform/ui/ProgressBar.h"
#include "wingui/WinControl.h"

namespace morvane::wingui
{

// A progress bar control over 0 to 100.
class WinProgressBar : public WinControl<ui::ProgressBar>
{
public:
    explicit WinProgressBar(HWND window) : WinControl(window)
    {
        ::SendMessageW(window, PBM_SETRANGE32, 0, 100);
    }
    int value() const override
    {
        return static_cast<int>(::SendMessageW(window(), PBM_GETPOS, 0, 0));
    }
    void setValue(int percent) override { ::SendMessageW(window(), PBM_SETPOS, percent, 0); }
};

} // namespace morvane::wingui
