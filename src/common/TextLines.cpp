/*
 * Splits text into lines and joins lines back with CR LF, plus a check for bytes that no line
 * could carry.
 */
#include "common/TextLines.h"

#include <algorithm>

namespace morvane
{

std::vector<std::string> TextLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.emplace_back(text.substr(start, i - start));
        // A CR directly followed by LF is one line end, so "a\r\nb" gives two lines rather than
        // three with an empty one between.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Text that ends in a line end adds no empty last line, and empty text gives no lines at all.
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

bool HoldsControlCharacter(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Without the unsigned cast, bytes from 128 upward would be negative chars and count as
        // below 32.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 32 || byte == 127;
    });
}

} // namespace morvane
