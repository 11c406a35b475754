/*
 * Finds a caption's access key: the character after the first lone '&', with ASCII capitals
 * lowered. "&&" pairs and a trailing '&' are skipped.
 */
#include "windowlogic/ControlDesign.h"

namespace morvane
{

char AccessKey(std::string_view caption)
{
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&')
            continue;
        const char key = caption[i + 1];
        if (key != '&')
            return key >= 'A' && key <= 'Z' ? static_cast<char>(key + ('a' - 'A')) : key;
        ++i; // "&&" shows one ampersand
    }
    return '\0';
}

} // namespace morvane
