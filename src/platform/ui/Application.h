#pragma once

namespace morvane::ui
{

// The program's event loop.
class Application
{
public:
    virtual ~Application() = default;
    // Lets the event loop handle what is pending (repaints, input), once, and returns.
    virtual void yield() = 0;
    // Ends the program at once, without further window events.
    virtual void quit() = 0;
};

} // namespace morvane::ui
