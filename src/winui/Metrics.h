#pragma once

#include <windows.h>

namespace morvane::wingui
{

// The dots per inch of the screen that `window` is on (96 where the system does not say).
UINT DpiOf(HWND window);

// The system's dialog font (the message font), bold where asked; the caller's to delete.
HFONT DialogFont(bool bold);

} // namespace morvane::wingui
