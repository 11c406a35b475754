/*
 * Installs a Common Controls subclass whose id and reference data are both the object's own
 * address, so several Subclass objects on one window stay apart and the destructor removes only
 * its own. Procedure recovers the object from the reference data and asks its handler. An empty
 * answer falls through to DefSubclassProc. Copying is deleted because the address is the key.
 */
#include "wingui/Subclass.h"

#include <commctrl.h>

namespace morvane::wingui
{

Subclass::Subclass(HWND window, Handler handler) : m_window(window), m_handler(std::move(handler))
{
    ::SetWindowSubclass(window, &Subclass::Procedure, reinterpret_cast<UINT_PTR>(this),
                        reinterpret_cast<DWORD_PTR>(this));
}

Subclass::~Subclass()
{
    ::RemoveWindowSubclass(m_window, &Subclass::Procedure, reinterpret_cast<UINT_PTR>(this));
}

LRESULT CALLBACK Subclass::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR, DWORD_PTR self)
{
    if (const auto result =
            reinterpret_cast<Subclass*>(self)->m_handler(window, message, wParam, lParam))
        return *result;
    return ::DefSubclassProc(window, message, wParam, lParam);
}

} // namespace morvane::wingui
