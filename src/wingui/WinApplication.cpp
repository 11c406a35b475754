/*
 * Runs the message loop. Every message goes through handle(), where the filter may take it before
 * translation and dispatch. The m_quitting flag, shared by run(), yield() and quit(), stops both
 * loops.
 */
#include "wingui/WinApplication.h"

namespace morvane::wingui
{

void WinApplication::handle(MSG& message)
{
    if (m_filter && m_filter(message))
        return;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
}

void WinApplication::yield()
{
    MSG message;
    while (!m_quitting && ::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // Setting the flag here also stops run() afterwards, even though yield() has consumed
            // the WM_QUIT.
            m_quitting = true;
            break;
        }
        handle(message);
    }
}

void WinApplication::quit()
{
    m_quitting = true;
    ::PostQuitMessage(0);
}

int WinApplication::run()
{
    MSG message;
    while (!m_quitting && ::GetMessageW(&message, nullptr, 0, 0) > 0)
        handle(message);
    // Set on any exit, including a GetMessageW failure.
    m_quitting = true;
    return 0;
}

} // namespace morvane::wingui
