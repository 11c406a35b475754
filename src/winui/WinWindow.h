#pragma once

#include "platform/ui/Window.h"

#include <windows.h>

namespace morvane::wingui
{

// A top-level window as the logic sees it.  The busy pointer covers the window's controls too:
// the window answers WM_SETCURSOR for all of them while busy() (see ShowsBusyPointer).
class WinWindow : public ui::Window
{
public:
    explicit WinWindow(HWND window) : m_window(window) {}

    void setBusyPointer(bool busy) override
    {
        m_busy = busy;
        ::SetCursor(::LoadCursorW(nullptr, busy ? IDC_WAIT : IDC_ARROW));
    }
    void refresh() override
    {
        ::RedrawWindow(m_window, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    bool busy() const { return m_busy; }

private:
    HWND m_window;
    bool m_busy = false;
};

} // namespace morvane::wingui
