#pragma once

#include <windows.h>

namespace morvane::wingui
{

// What a window of Win32 controls makes of a control of its design, beside the design's own name
// and caption: the window class, the styles and the place, in pixels of a 96-dpi screen.
struct ControlLook {
    const wchar_t* windowClass;
    DWORD style;
    DWORD exStyle;
    struct {
        int x, y, width, height;
    } place;
};

// The name a window of Win32 controls adds the control of `role` by: its design's name, which
// DesignOf finds in the window's design.
template <class Role> const char* NameOf(Role role)
{
    return DesignOf(role).name;
}

} // namespace morvane::wingui
