#pragma once

#include "platform/ui/Prompter.h"

#include <windows.h>

namespace morvane::wingui
{

// Message boxes (MessageBoxW) over `owner` (none: over no window).  Names quoted in a text or a
// title show escaped, and the lines stay lines.  The system gives the keyboard focus back to the
// owner's control when the box closes.
class WinPrompter : public ui::Prompter
{
public:
    explicit WinPrompter(HWND owner) : m_owner(owner) {}
    ui::Answer ask(const ui::Message& message) override;

private:
    HWND m_owner;
};

// The style of MessageBoxW that shows `message`: its buttons, icon and default button.
UINT MessageBoxStyle(const ui::Message& message);

} // namespace morvane::wingui
