#pragma once

#include "platform/ui/Application.h"

#include <functional>
#include <windows.h>

namespace morvane::wingui
{

// The program's message loop.  Each message goes first to the filter (a window's own keys, the
// dialog manager's Tab and access keys), and to its window when the filter leaves it.
class WinApplication : public ui::Application
{
public:
    using Filter = std::function<bool(MSG&)>;
    void setFilter(Filter filter) { m_filter = std::move(filter); }

    void yield() override;
    // Ends the loop; no window event is handled after it.
    void quit() override;
    bool quitting() const { return m_quitting; }

    // Runs the loop until quit() or WM_QUIT; answers the program's exit code.
    int run();

private:
    void handle(MSG& message);

    Filter m_filter;
    bool m_quitting = false;
};

} // namespace morvane::wingui
