#pragma once

#include "platform/Result.h"
#include "platform/ui/Prompter.h"

namespace morvane
{

// How a System command ended, and the message that says so: the window shows it in a message
// box, morvane-cli prints it.
struct SystemOutcome {
    enum class Kind {
        Done,    // the command did what was asked
        Refused, // turned down by a check, or by the user
        Failed,  // a file operation failed on the way
    };
    Kind kind = Kind::Done;
    ui::Message message; // empty when there is nothing to tell

    bool done() const { return kind == Kind::Done; }

    // Turned down for the reason `failure` gives (another run holds the lock of the runs, say).
    static SystemOutcome RefusedFor(const Failure& failure)
    {
        return {Kind::Refused, {failure.text, failure.title, ui::Icon::Critical}};
    }
};

} // namespace morvane
