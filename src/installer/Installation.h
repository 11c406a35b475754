#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace morvane::installer
{

// The folder the programs and help pages are copied into.
inline constexpr const char* InstallFolder = "c:\\brisel\\hard\\";

// The folders the installer lays out on drive C:, in the order it creates them.
const std::vector<std::string>& InstalledFolders();

// The files it copies from the source folder into c:\brisel\hard\, in order: the programs (named
// as the host names programs: "Morvane", or "Morvane.exe" on Windows), then the help pages and
// their pictures.
struct InstalledFile {
    std::string name;
    bool program; // copied so that it can be run
};
const std::vector<InstalledFile>& InstalledFiles();

// What an installation did not manage: one line per folder or file, with the reason.
struct InstallReport {
    std::vector<std::string> problems;
    bool complete() const { return problems.empty(); }
};

// What the user is told of an installation: "Brisel Hard Disk Encryption Installed" only when it
// is complete, else each thing that was not done, with its reason.
std::string OutcomeText(const InstallReport& report);

// Creates the folders (an existing one is left as it is) and copies every file, replacing earlier
// copies; a step that fails is noted and the rest go on.  Nothing else is touched: the program's
// own files (System, lists, backups) are not created or changed.
//
// Where the files are looked for: `sourceFolder` (a host path) is the folder that holds the setup
// program itself, and Morvane's programs stand beside it, as they do in an unpacked copy and in
// the bin/ folder of an installed package.  The help pages and their pictures are looked for
// there first, then in ../share/morvane/help from it, where the package puts them
// (PREFIX/bin/morvane-setup, PREFIX/share/morvane/help/over.htm).
InstallReport Install(std::string_view sourceFolder);

} // namespace morvane::installer
