#include "platform/FileNames.h"

#include "platform/Detail.h"

#include <array>

namespace morvane::platform
{

namespace
{

// The digit of COMn and LPTn: an ASCII digit, or a superscript one (¹²³), as the code pages of
// Western Europe and UTF-8 write it.
bool IsDeviceDigit(std::string_view digit)
{
    static constexpr std::array<std::string_view, 6> superscripts = {
        "\xb9", "\xb2", "\xb3", "\xc2\xb9", "\xc2\xb2", "\xc2\xb3"};
    if (digit.size() == 1 && digit[0] >= '0' && digit[0] <= '9')
        return true;
    for (const auto superscript : superscripts) {
        if (digit == superscript)
            return true;
    }
    return false;
}

bool IsDeviceName(std::string_view stem)
{
    static constexpr std::array<std::string_view, 6> devices = {"CON", "PRN",    "AUX",
                                                                "NUL", "CONIN$", "CONOUT$"};
    for (const auto device : devices) {
        if (detail::EqualIgnoringAsciiCase(stem, device))
            return true;
    }
    return stem.size() > 3 &&
           (detail::EqualIgnoringAsciiCase(stem.substr(0, 3), "COM") ||
            detail::EqualIgnoringAsciiCase(stem.substr(0, 3), "LPT")) &&
           IsDeviceDigit(stem.substr(3));
}

} // namespace

bool IsWindowsName(std::string_view name)
{
    if (name.empty() || name.back() == '.' || name.back() == ' ')
        return false;
    for (const char c : name) {
        if (static_cast<unsigned char>(c) < 32 ||
            std::string_view("<>:\"/\\|?*").find(c) != std::string_view::npos)
            return false;
    }
    // A device answers to its name with any extension, and with blanks before the extension.
    std::string_view stem = name.substr(0, name.find('.'));
    while (stem.ends_with(' '))
        stem.remove_suffix(1);
    return !IsDeviceName(stem);
}

bool HostCanName(std::string_view component)
{
    return detail::CanNameAFile(component);
}

} // namespace morvane::platform
