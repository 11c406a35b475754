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

// Whether a text holds CR, LF or another control character (the bytes below 32, and 127): no
// line of a text file can carry it as it is.
bool HoldsControlCharacter(std::string_view text);

} // namespace morvane
