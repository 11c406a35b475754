/*
 * Escapes text for display: each byte is copied unless it is a C0 control, DEL, a C1 control in
 * its UTF-8 form, or the UTF-8 form of a writing-direction control. DirectionControlAt recognises
 * those direction controls by their bytes, so ShownText can step over the whole sequence, and
 * ShownLines applies ShownText line by line, keeping each '\n'.
 */
#include "platform/DisplayText.h"

namespace morvane::platform
{

namespace
{

// The code point of a control of the writing direction written in UTF-8 at `at`, or 0.
char32_t DirectionControlAt(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) {
        // Bytes past the end read as 0, which matches no lead or continuation byte, so a sequence
        // cut short at the end is never taken for a control.
        return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0u;
    };
    if (byte(0) == 0xD8 && byte(1) == 0x9C)
        return 0x061C;
    if (byte(0) != 0xE2)
        return 0;
    // Each control sought except U+061C lies in U+2000 to U+2FFF, which UTF-8 writes as 0xE2
    // followed by two six-bit continuation bytes; for example, E2 80 AE gives 0x2000 + (0 << 6) +
    // 0x2E = U+202E.
    const char32_t point = 0x2000 + ((byte(1) & 0x3Fu) << 6) + (byte(2) & 0x3Fu);
    // Both following bytes must have the form 10xxxxxx; otherwise the bits combined above belong
    // to no valid sequence.
    const bool continued = (byte(1) & 0xC0) == 0x80 && (byte(2) & 0xC0) == 0x80;
    const bool direction = point == 0x200E || point == 0x200F ||
                           (point >= 0x202A && point <= 0x202E) ||
                           (point >= 0x2066 && point <= 0x2069);
    return continued && direction ? point : 0;
}

} // namespace

std::string ShownText(std::string_view text)
{
    static const char hex[] = "0123456789abcdef";
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (const char32_t point = DirectionControlAt(text, i)) {
            shown += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4)
                shown += hex[(point >> shift) & 15];
            // This skips the rest of the sequence (one more byte for the two-byte U+061C, two for
            // the others); the loop's ++i skips the first byte.
            i += point == 0x061C ? 1 : 2;
            continue;
        }
        const auto byte = static_cast<unsigned char>(text[i]);
        // C0 controls, DEL, and the C1 controls as UTF-8 writes them (0xC2 0x80 to 0xC2 0x9F).
        const bool c1 = byte == 0xC2 && i + 1 < text.size() &&
                        (static_cast<unsigned char>(text[i + 1]) & 0xE0) == 0x80;
        if (byte >= 0x20 && byte != 0x7F && !c1) {
            shown += static_cast<char>(byte);
            continue;
        }
        // For a C1 control only its second byte is shown, so 0xC2 0x85 becomes \x85, and i moves
        // past that second byte.
        const unsigned char shownByte = c1 ? static_cast<unsigned char>(text[++i]) : byte;
        shown += "\\x";
        shown += hex[shownByte >> 4];
        shown += hex[shownByte & 15];
    }
    return shown;
}

std::string ShownLines(std::string_view text)
{
    std::string shown;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        // When no '\n' remains, end is npos and end - start wraps around, which substr clamps to
        // the rest of the text.
        shown += ShownText(text.substr(start, end - start));
        if (end == std::string_view::npos)
            return shown;
        shown += '\n';
        start = end + 1;
    }
}

} // namespace morvane::platform
