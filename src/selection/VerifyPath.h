#pragma once

#include <string>

namespace morvane
{

// True when c:\windows holds at least one file: then that folder is the protected Windows
// folder, else c:\winnt.  Lists the folder on every call: the main window asks once, when it
// loads, and keeps the answer; each run over the selected entries, and each command of
// morvane-cli that checks folders or stored paths, asks again when it starts.
bool HasWindowsFolder();

// Whether a folder may be encrypted.  Lower-cases `path` (ASCII letters) on the way, as callers
// rely on.  Refused: the root of C:, anything under the application folder, the Windows folder
// (except the user's own folders inside it) and the host's own system folders, whatever drive
// reaches them.
bool VerifyPath(std::string& path, bool hasWindowsFolder);

// The message shown for a refused folder.
inline constexpr const char* RefusedFolderText =
    "Certain directories cannot be encrypted.  These are the C:\\ root drive, the Brisel "
    "application folders and Windows related folders, excepting non-system related folders.";
inline constexpr const char* RefusedFolderTitle = "Cannot Process Folder";

} // namespace morvane
