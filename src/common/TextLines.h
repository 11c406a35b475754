#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace morvane
{

// The lines of a text file without their ends.  Lines end in CR LF; a lone CR or LF also ends a
// line, and a last line without an end counts too.
std::vector<std::string> TextLines(std::string_view text);

// Lines joined as the program writes text files: every line ended by CR LF, the last included.
std::string JoinLines(const std::vector<std::string>& lines);

} // namespace morvane
