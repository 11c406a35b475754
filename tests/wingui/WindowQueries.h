#pragma once

#include "windowlogic/ControlDesign.h"
#include "winui/WinText.h"

#include <cctype>
#include <string>
#include <windows.h>

namespace morvane::test
{

// What a user sees of a Win32 window: its class, whether it is shown, its caption's access key.

inline std::string ClassOf(HWND window)
{
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    return wingui::HostText(name);
}

inline bool Shown(HWND window)
{
    return (::GetWindowLongPtrW(window, GWL_STYLE) & WS_VISIBLE) != 0;
}

// The access key of a caption ("&Add to List" -> 'a'), or none.
inline char AccessKey(const std::string& caption)
{
    const auto amp = caption.find('&');
    return amp == std::string::npos || amp + 1 >= caption.size()
               ? '\0'
               : static_cast<char>(std::tolower(static_cast<unsigned char>(caption[amp + 1])));
}

// The window class of the control a window makes of a control of its design.
inline const char* Win32ClassOf(ControlKind kind)
{
    switch (kind) {
    case ControlKind::TreeView:
        return "SysTreeView32";
    case ControlKind::Label:
        return "Static";
    case ControlKind::ListBox:
        return "ListBox";
    case ControlKind::TextBox:
        return "Edit";
    case ControlKind::Button:
        return "Button";
    case ControlKind::ComboBox:
        return "ComboBox";
    case ControlKind::ProgressBar:
        return "msctls_progress32";
    }
    return "";
}

// A key pressed in `focus` and released, as the message loop of `dialog` hands it over: first to
// the dialog manager (Tab, Enter, Esc, the access keys), then to the window.
inline void PressInDialog(HWND dialog, HWND focus, WPARAM key)
{
    for (const UINT message : {WM_KEYDOWN, WM_KEYUP}) {
        MSG pressed{focus, message, key, message == WM_KEYDOWN ? 1 : (1 | (3u << 30)), 0, {}};
        if (!::IsDialogMessageW(dialog, &pressed)) {
            ::TranslateMessage(&pressed);
            ::DispatchMessageW(&pressed);
        }
    }
}

} // namespace morvane::test
