#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace morvane
{

// Lines of a message box beyond this many are told as "and N more.": fifty folders stay readable.
inline constexpr std::size_t MaxListedLines = 12;

// The lines one under the other, the ones beyond MaxListedLines counted.
std::string ListedLines(const std::vector<std::string>& lines);

} // namespace morvane
