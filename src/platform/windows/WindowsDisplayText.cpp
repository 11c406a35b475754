#include "platform/DisplayText.h"

#include <windows.h>

namespace morvane::platform
{

namespace
{

// From one code page to another through UTF-16.  No flags: a byte sequence the source does not
// define becomes U+FFFD, and a character the target cannot carry becomes its default character
// ('?' in the ANSI code pages), with no best-fit look-alike in its place.
std::string Recode(std::string_view text, UINT from, UINT to)
{
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int wideLength = ::MultiByteToWideChar(from, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    ::MultiByteToWideChar(from, 0, text.data(), size, wide.data(), wideLength);
    const DWORD flags = to == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    const int length =
        ::WideCharToMultiByte(to, flags, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(to, flags, wide.data(), wideLength, result.data(), length, nullptr,
                          nullptr);
    return result;
}

} // namespace

std::string Utf8OfHostText(std::string_view hostText)
{
    return Recode(hostText, CP_ACP, CP_UTF8);
}

std::string HostTextOfUtf8(std::string_view utf8)
{
    return Recode(utf8, CP_UTF8, CP_ACP);
}

} // namespace morvane::platform
