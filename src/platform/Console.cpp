/*
 * Wraps the host console calls; a line is given only when standard input is a console and the read
 * neither failed nor ended.
 */
#include "platform/Console.h"

#include "platform/HostCalls.h"

namespace morvane::platform
{

bool InputIsConsole()
{
    return detail::StandardInputIsConsole();
}

std::optional<std::string> ReadUnshownLine(std::string_view prompt, std::size_t most)
{
    if (!detail::StandardInputIsConsole())
        return std::nullopt;
    std::string line;
    bool ended = false;
    if (detail::ReadConsoleLineUnechoed(prompt, most, line, ended) != 0 || ended)
        return std::nullopt;
    // Drops one CR left at the line's end.
    if (line.ends_with('\r'))
        line.pop_back();
    return line;
}

} // namespace morvane::platform
