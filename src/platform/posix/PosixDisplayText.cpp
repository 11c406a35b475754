#include "platform/DisplayText.h"

namespace morvane::platform
{

// The host's texts are UTF-8 already: the toolkit decodes them, and bytes that are no UTF-8 are
// shown as U+FFFD by the toolkit itself.
std::string Utf8OfHostText(std::string_view hostText)
{
    return std::string(hostText);
}

std::string HostTextOfUtf8(std::string_view utf8)
{
    return std::string(utf8);
}

} // namespace morvane::platform
