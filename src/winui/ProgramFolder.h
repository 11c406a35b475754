#pragma once

#include <optional>
#include <string>

namespace morvane::wingui
{

// The folder this program stands in, as a host path (no separator at its end); nothing when the
// host's code page cannot carry its name.
std::optional<std::string> ProgramFolder();

} // namespace morvane::wingui
