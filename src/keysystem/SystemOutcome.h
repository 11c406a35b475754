#pragma once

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
};

} // namespace morvane
