#include "wingui/WinTextBox.h"

#include "winui/WinText.h"

namespace morvane::wingui
{

WinTextBox::WinTextBox(HWND window)
    : WinControl(window), m_events(window, [this](HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
          return handle(hwnd, message, wParam);
      })
{
}

std::string WinTextBox::text() const
{
    return WindowText(window());
}

void WinTextBox::setText(const std::string& text)
{
    ::SetWindowTextW(window(), Wide(text).c_str());
}

void WinTextBox::setEnabled(bool enabled)
{
    // A box disabled while it holds the focus loses it to no window at all: that is leaving it.
    m_disabling = !enabled;
    WinControl::setEnabled(enabled);
    m_disabling = false;
}

std::optional<LRESULT> WinTextBox::handle(HWND window, UINT message, WPARAM wParam)
{
    if (message == WM_LBUTTONDOWN && m_click)
        m_click();
    if (message == WM_KILLFOCUS && m_leave) {
        // The focus going to a message box or to another program leaves the box where it was.
        const HWND next = reinterpret_cast<HWND>(wParam);
        const bool sameWindow =
            next != nullptr && ::GetAncestor(next, GA_ROOT) == ::GetAncestor(window, GA_ROOT);
        if (sameWindow || m_disabling)
            m_leave();
    }
    return std::nullopt;
}

} // namespace morvane::wingui
