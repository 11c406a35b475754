#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace morvane::platform
{

// Whether standard input is a console (a terminal) that someone types on.
bool InputIsConsole();

// Asks with `prompt` (on standard error) for one line typed on the console, not shown as it is
// typed, so that a secret typed there is neither on the screen nor on any command line; at most
// `most` bytes of it are kept.  Nothing when standard input is no console, cannot be read, or
// ended.
std::optional<std::string> ReadUnshownLine(std::string_view prompt, std::size_t most);

} // namespace morvane::platform
