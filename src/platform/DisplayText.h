#pragma once

#include <string>
#include <string_view>

namespace morvane::platform
{

// The program's texts (names, paths, what the user typed) are the host's own bytes; a window
// toolkit speaks Unicode.  These two cross that boundary, the one way for showing a text, the
// other for a text the user typed or picked.  A text crosses unchanged where the host's encoding
// and Unicode agree; what cannot cross is shown as U+FFFD (or written as '?'), never as another
// character that could name an existing file.
std::string Utf8OfHostText(std::string_view hostText);
std::string HostTextOfUtf8(std::string_view utf8);

} // namespace morvane::platform
