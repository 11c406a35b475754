#pragma once

#include <string_view>

namespace morvane::platform
{

// Whether a single path component is a name that a file or folder on Windows can have: no
// character the system reserves (<>:"/\|?* and control characters; a ':' would name a stream of
// another file), no trailing dot or blank (the system drops them, so the name would stand for
// another file), and no device name (CON, PRN, AUX, NUL, COM0-9, LPT0-9, also with the
// superscript digits, CONIN$, CONOUT$), whatever the case and with any extension.  Written once
// for both hosts, so that the rule can be tested anywhere.
bool IsWindowsName(std::string_view name);

// Whether this host's file system can give a file or folder the name `component` as it stands:
// on Windows a Windows name that the code page carries; on Linux any component of a drive path.
bool HostCanName(std::string_view component);

} // namespace morvane::platform
