#include "winui/WinText.h"

#include "platform/DisplayText.h"
#include "platform/windows/WideText.h"

#include <algorithm>

namespace morvane::wingui
{

std::wstring Wide(std::string_view hostText)
{
    // The host layer gives valid UTF-8 (undefined bytes as U+FFFD), which always converts.
    return WideOfUtf8(platform::Utf8OfHostText(hostText));
}

std::wstring WideOfUtf8(std::string_view utf8)
{
    return platform::detail::ToWide(utf8, CP_UTF8).value_or(L"");
}

std::string HostText(std::wstring_view wide)
{
    // Unpaired surrogates, which UTF-8 cannot carry, are left out rather than failing the whole.
    std::wstring whole;
    for (std::size_t i = 0; i < wide.size(); ++i) {
        const wchar_t c = wide[i];
        if (IS_HIGH_SURROGATE(c) && i + 1 < wide.size() && IS_LOW_SURROGATE(wide[i + 1])) {
            whole += c;
            whole += wide[++i];
        } else if (!IS_HIGH_SURROGATE(c) && !IS_LOW_SURROGATE(c)) {
            whole += c;
        }
    }
    return platform::HostTextOfUtf8(platform::detail::FromWide(whole, CP_UTF8).value_or(""));
}

std::wstring ShownWide(std::string_view hostText)
{
    return Wide(platform::ShownText(hostText));
}

std::optional<std::string> HostPath(std::wstring_view wide)
{
    // The host layer writes a host path with '/' ("C:/Data"), and takes one with '\\' for a path
    // of its own drives.
    std::wstring path(wide);
    for (wchar_t& c : path) {
        if (c == L'\\')
            c = L'/';
    }
    return platform::detail::FromWide(path);
}

std::string WindowsWrittenPath(std::string hostPath)
{
    std::replace(hostPath.begin(), hostPath.end(), '/', '\\');
    return hostPath;
}

std::string WindowText(HWND window)
{
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return HostText(text);
}

} // namespace morvane::wingui
