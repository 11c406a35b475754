#pragma once

#include <functional>
#include <optional>
#include <windows.h>

namespace morvane::wingui
{

// Hands a window's messages to a function first (a subclass, Common Controls 6), which answers
// the message's result when it took it; the window's own procedure gets the others.  Owned by
// the adapter that installed it, so that it goes with the adapter even while the window stays.
// Several may watch one window (a parent's notifications reach each adapter's own).
class Subclass
{
public:
    using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

    Subclass(HWND window, Handler handler);
    ~Subclass();
    Subclass(const Subclass&) = delete;
    Subclass& operator=(const Subclass&) = delete;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR id, DWORD_PTR self);

    HWND m_window;
    Handler m_handler;
};

} // namespace morvane::wingui
