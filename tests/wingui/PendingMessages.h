#pragma once

#include <windows.h>

namespace morvane::test
{

// Lets the windows handle what the system has queued for them, as the message loop would.
inline void HandlePending()
{
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

} // namespace morvane::test
