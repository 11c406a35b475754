#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <windows.h>

namespace morvane::wingui
{

// The program's texts are the host's bytes; the Win32 controls speak UTF-16.  As in the Qt
// windows, a text crosses through UTF-8 (platform::Utf8OfHostText and back), so that both sets
// of windows show a name alike.
std::wstring Wide(std::string_view hostText);
// The program's own texts (the About texts) are written in UTF-8, whatever the host's code page.
std::wstring WideOfUtf8(std::string_view utf8);
std::string HostText(std::wstring_view wide);

// A text from outside (a name, a path, a System's name) as a control shows it: its controls
// escaped (platform::ShownText), so that none can turn the rest of it around.
std::wstring ShownWide(std::string_view hostText);

// A path the system handed over (a file dropped on a list, the program's own), as a host path
// ("C:/Data", written with '/' as the host layer writes one): nothing when the host's code page
// cannot carry it, since any stand-in would name another file.
std::optional<std::string> HostPath(std::wstring_view wide);
// A host path as Windows writes it ("C:\\Data"), for the shell and for the user to read: the
// other way from HostPath.
std::string WindowsWrittenPath(std::string hostPath);

// A window's own text (an edit box, a combo box), as the user typed it.
std::string WindowText(HWND window);

} // namespace morvane::wingui
