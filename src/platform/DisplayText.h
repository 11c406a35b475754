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

// A text from outside (a name, a path, a System's name, a message that quotes them) as the
// terminal and the windows show it: control characters, which could clear a terminal or move its
// cursor and print over what is there, as \xNN; the controls of the writing direction (U+200E,
// U+200F, U+061C, U+202A to U+202E, U+2066 to U+2069), which could make the rest of a name read
// backwards so that "annexe\u202etxt.exe" seemed to end in ".txt", as \uNNNN.  Everything else
// is shown as it is.  Only what is shown goes through it: a name is used by its own bytes.
std::string ShownText(std::string_view text);
// The same for a text of several lines: its line breaks stay line breaks.
std::string ShownLines(std::string_view text);

} // namespace morvane::platform
