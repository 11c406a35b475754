#pragma once

#include "platform/ui/Prompter.h"

#include <string>
#include <string_view>

namespace morvane::installer
{

// What setup.exe does on Install, in its window and with --install alike, and what it tells.
struct SetupOutcome {
    bool complete = false; // every folder and file is in place
    ui::Message message;
};

// The sentence added to the completion message when the shortcut could not be made.
inline constexpr const char* NoShortcutText =
    "The files are in c:\\brisel\\hard, but the shortcut to Morvane could not be put in the "
    "Start menu.";

// Installs from `sourceFolder` (see installer::Install) and, once everything is in place, adds
// the shortcut to Morvane in `shortcutFolder` (the Start menu's, see UserProgramsFolder).  A
// shortcut that cannot be made leaves the installation complete; the message then says so.
SetupOutcome InstallWithShortcut(std::string_view sourceFolder, const std::wstring& shortcutFolder);

} // namespace morvane::installer
