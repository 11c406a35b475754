#pragma once

// The program's texts are 8-bit, in the user's ANSI code page on Windows; the system's file
// calls take UTF-16.  Every name crosses between the two here, and a name that one side cannot
// carry is refused rather than changed into another.

#include "platform/Result.h"

#include <optional>
#include <string>
#include <string_view>
#include <windows.h>
// The host layer has a DeleteFile of its own; the system's is called by its full name.
#undef DeleteFile

namespace morvane::platform::detail
{

// Nothing when the text holds a byte sequence that the code page (the user's ANSI code page
// unless another is named) does not define.
std::optional<std::wstring> ToWide(std::string_view text, UINT codePage = CP_ACP);
// Nothing when the name holds a character that the code page cannot carry (no stand-in
// characters are put in its place).
std::optional<std::string> FromWide(std::wstring_view text, UINT codePage = CP_ACP);

// The system's text for an error code, without its line break.
std::string SystemErrorText(DWORD error);

} // namespace morvane::platform::detail
