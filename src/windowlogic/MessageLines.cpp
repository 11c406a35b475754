/*
 * Joins message-box lines with newlines, keeping at most MaxListedLines and counting the rest in a
 * closing line.
 */
#include "windowlogic/MessageLines.h"

#include <algorithm>

namespace morvane
{

std::string ListedLines(const std::vector<std::string>& lines)
{
    std::string text;
    const std::size_t shown = std::min(lines.size(), MaxListedLines);
    for (std::size_t i = 0; i < shown; ++i)
        text += (i == 0 ? "" : "\n") + lines[i];
    // With 15 lines, 12 are shown, then "and 3 more."
    if (lines.size() > shown)
        text += "\nand " + std::to_string(lines.size() - shown) + " more.";
    return text;
}

} // namespace morvane
