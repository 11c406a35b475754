#pragma once

#include "platform/ui/Key.h"
#include "wingui/Subclass.h"

#include <commctrl.h>
#include <memory>
#include <optional>
#include <string_view>
#include <windows.h>

namespace morvane::wingui
{

// The key of a virtual key that the logic acts on, whatever modifier is held (the keypad's Enter
// is VK_RETURN too).
inline std::optional<ui::Key> KeyOf(WPARAM virtualKey)
{
    switch (virtualKey) {
    case VK_RETURN:
        return ui::Key::Enter;
    case VK_DELETE:
        return ui::Key::Delete;
    case VK_ESCAPE:
        return ui::Key::Escape;
    case VK_F5:
        return ui::Key::F5;
    default:
        return std::nullopt;
    }
}

// Esc or Enter that a control asked the dialog manager for and its logic left: in a dialog it does
// what the dialog manager would have done, Esc cancelling the dialog and Enter pressing its
// default button.  Answers whether the control was in a dialog.
inline bool PassToDialog(HWND control, WPARAM virtualKey)
{
    const HWND dialog = ::GetAncestor(control, GA_ROOT);
    wchar_t windowClass[8] = {};
    ::GetClassNameW(dialog, windowClass, 8);
    if (std::wstring_view(windowClass) != L"#32770")
        return false;
    int id = IDCANCEL;
    if (virtualKey == VK_RETURN) {
        const LRESULT defaultId = ::SendMessageW(dialog, DM_GETDEFID, 0, 0);
        id = HIWORD(defaultId) == DC_HASDEFID ? LOWORD(defaultId) : IDOK;
    }
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
    return true;
}

// Passes the key presses of `window` to `handler`.  A window navigated by the dialog manager
// (Tab, access keys) asks its controls which keys they want: these go to the handler too.  The
// character that a taken Enter or Esc would type is swallowed with it.
inline std::unique_ptr<Subclass> KeySubclass(HWND window, ui::KeyHandler handler)
{
    return std::make_unique<Subclass>(
        window,
        [handler = std::move(handler),
         swallow = false](HWND hwnd, UINT message, WPARAM wParam,
                          LPARAM lParam) mutable -> std::optional<LRESULT> {
            switch (message) {
            case WM_GETDLGCODE: {
                const auto* pressed = reinterpret_cast<const MSG*>(lParam);
                if (pressed && pressed->message == WM_KEYDOWN && KeyOf(pressed->wParam))
                    return ::DefSubclassProc(hwnd, message, wParam, lParam) | DLGC_WANTMESSAGE;
                return std::nullopt;
            }
            case WM_KEYDOWN: {
                const auto key = KeyOf(wParam);
                swallow = key && handler(*key);
                if (!swallow && (wParam == VK_ESCAPE || wParam == VK_RETURN))
                    swallow = PassToDialog(hwnd, wParam);
                if (swallow)
                    return 0;
                return std::nullopt;
            }
            case WM_CHAR:
                if (swallow && (wParam == L'\r' || wParam == L'\n' || wParam == 0x1b)) {
                    swallow = false;
                    return 0;
                }
                swallow = false;
                return std::nullopt;
            default:
                return std::nullopt;
            }
        });
}

// The part of every adapter that a Win32 control answers directly.  Visibility is the control's
// own flag (WS_VISIBLE), not whether it is on screen now, so that it reads the same before the
// window is shown.  Keys and the focus are those of the control's key window: itself, or for a
// combo box its edit box.
template <class Interface> class WinControl : public Interface
{
public:
    explicit WinControl(HWND window) : m_window(window) {}

    bool visible() const override
    {
        return (::GetWindowLongPtrW(m_window, GWL_STYLE) & WS_VISIBLE) != 0;
    }
    void setVisible(bool visible) override
    {
        ::ShowWindow(m_window, visible ? SW_SHOWNA : SW_HIDE);
    }
    bool enabled() const override { return ::IsWindowEnabled(m_window) != FALSE; }
    void setEnabled(bool enabled) override { ::EnableWindow(m_window, enabled); }
    void refresh() override
    {
        ::RedrawWindow(m_window, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    bool hasFocus() const override
    {
        const HWND focus = ::GetFocus();
        return focus != nullptr && (focus == m_window || ::IsChild(m_window, focus));
    }
    void setFocus() override { ::SetFocus(keyWindow()); }
    void onKey(ui::KeyHandler handler) override
    {
        m_keys.reset();
        m_keys = KeySubclass(keyWindow(), std::move(handler));
    }

    HWND window() const { return m_window; }

protected:
    virtual HWND keyWindow() const { return m_window; }

private:
    HWND m_window;
    std::unique_ptr<Subclass> m_keys;
};

} // namespace morvane::wingui
