#pragma once

#include "platform/DisplayText.h"
#include "platform/Result.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace morvane::cli
{

// Exit statuses.  Refused also answers a command line that does not fit the usage.
inline constexpr int Success = 0;
inline constexpr int Refused = 2;
// encrypt and decrypt: no folder failed, but at least one was left as it was (already
// encrypted, no container first, files in the way kept).  verify: no copy is damaged or missing,
// but a folder holds no container or its copies carry no check.
inline constexpr int PassedOver = 3;
// verify: a copy of a container is damaged, missing or unreadable while the other copy is whole
// or carries no check.
inline constexpr int CopyDamaged = 4;

struct Context {
    std::istream& in; // keys read with --keys-from -
    std::ostream& out;
    std::ostream& err;
    bool progressOnTerminal;
    // Only a terminal is asked questions; elsewhere the answer is No.
    bool askOnTerminal;
};

// A text for the terminal, its controls escaped (platform::ShownText).  Names read from
// containers, lists and Systems are printed through it.
inline std::string Printable(std::string_view text)
{
    return platform::ShownText(text);
}

// Prints a refusal or failure as the window would show it, and answers the exit status.
int Report(const Context& context, const Failure& failure);
// The System's depth as sysdepth.dat gives it (0 when it cannot be read, which every key
// check then refuses).
std::int64_t SystemDepthOnDisk();

} // namespace morvane::cli
