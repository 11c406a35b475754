#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace morvane
{

// A whole number as a line of a text file: the sign's place (a blank, or '-'), the digits, a
// blank, CR LF.  20 is " 20 \r\n".
std::string PrintedNumber(std::int64_t value);

// The number of a text: the longest leading part that forms a decimal number (optional sign,
// digits, optional fraction), blanks anywhere ignored; 0 when there is none.  "12abc" is 12.
double NumberOfText(std::string_view text);

// The nearest whole number, halves to the even neighbour (20.5 -> 20, 21.5 -> 22).  Values
// beyond the 64-bit range are clamped.
std::int64_t RoundHalfEven(double value);

// The number of a text when it is a whole number that fits 64 bits; nothing for fractions.
std::optional<std::int64_t> WholeNumberOfText(std::string_view text);

// The first field of a line: the text up to a comma or the line's end, leading blanks skipped.
std::string_view FirstField(std::string_view line);

// The leading decimal number of a line's first field, as printed numbers and counts are read.
// " 20 ", "20", "0" and " 0" all read; rounds halves to even.
std::int64_t NumberOfFirstField(std::string_view line);

} // namespace morvane
