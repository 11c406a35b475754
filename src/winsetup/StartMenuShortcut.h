#pragma once

#include <optional>
#include <string>

namespace morvane::installer
{

// The shortcut's file in its folder: "Morvane" as the Start menu lists it.
inline constexpr const wchar_t* ShortcutFileName = L"Morvane.lnk";

// The user's own Programs folder of the Start menu (FOLDERID_Programs); nothing when the system
// names none.
std::optional<std::wstring> UserProgramsFolder();

// Saves the shortcut "Morvane" into `folder`: it starts the installed c:\brisel\hard\Morvane.exe
// (as the drives map it) in c:\brisel\hard, with the program's own icon.  False when it could not
// be made; nothing else is touched either way.  COM is started on the calling thread for it, as
// an apartment of its own unless the thread has one already.
bool AddProgramShortcut(const std::wstring& folder);

} // namespace morvane::installer
