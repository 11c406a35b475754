/*
 * Installs Morvane by creating its folders on drive C: and copying its programs and help files
 * into the install folder. A failed step is noted in an InstallReport and the others still run.
 * Install walks InstalledFolders, then InstalledFiles, looking for each file in the places
 * PlacesOf gives it. OutcomeText turns the report into the message the user sees.
 */
#include "installer/Installation.h"

#include "installer/SetupTexts.h"
#include "platform/FileOps.h"

#include <algorithm>

namespace morvane::installer
{

namespace
{

// Where a package installs the help pages, from the folder above its programs.
constexpr const char* PackagedHelpFolder = "share/morvane/help";

// Adds a slash only when the folder lacks one, so "/usr/" and "/usr" both give "/usr/x".
std::string Joined(std::string folder, std::string_view name)
{
    if (!folder.ends_with('/'))
        folder += '/';
    return folder + std::string(name);
}

// The folder above a folder, by its spelling ("/usr/bin" -> "/usr/"); the root is its own.
std::string ParentOf(std::string folder)
{
    // Trailing slashes are dropped first, so "/usr/bin/" has the same parent as "/usr/bin"; the
    // size check keeps a lone "/".
    while (folder.size() > 1 && folder.ends_with('/'))
        folder.pop_back();
    return platform::FolderOfPath(folder);
}

// The folders a file is looked for in, in order (see Install).
std::vector<std::string> PlacesOf(const InstalledFile& file, std::string_view sourceFolder)
{
    std::vector<std::string> places = {std::string(sourceFolder)};
    // Programs are looked for only beside the setup program; help pages and pictures are also
    // looked for in the packaged help folder.
    if (!file.program)
        places.push_back(Joined(ParentOf(std::string(sourceFolder)), PackagedHelpFolder));
    return places;
}

std::string Listed(const std::vector<std::string>& folders)
{
    std::string text;
    for (const auto& folder : folders)
        text += (text.empty() ? "" : " or ") + folder;
    return text;
}

} // namespace

const std::vector<std::string>& InstalledFolders()
{
    // Each parent folder comes before the folders inside it, so Install creates a parent before
    // its subfolders.
    static const std::vector<std::string> folders = {
        "c:\\brisel", "c:\\brisel\\hard", "c:\\brisel\\hard\\Backup", "c:\\brisel\\hard\\system",
        "c:\\brisel\\hard\\temp"};
    return folders;
}

const std::vector<InstalledFile>& InstalledFiles()
{
    static const std::vector<InstalledFile> files = {
        {std::string("Morvane") + MORVANE_PROGRAM_SUFFIX, true},
        {std::string("morvane-cli") + MORVANE_PROGRAM_SUFFIX, true},
        {"over.htm", false},
        {"sys.htm", false},
        {"enc.htm", false},
        {"dec.htm", false},
        {"over-main.png", false},
        {"sys-files.png", false},
        {"enc-folders.png", false},
        {"enc-keys.png", false},
        {"dec-backup.png", false}};
    return files;
}

InstallReport Install(std::string_view sourceFolder)
{
    InstallReport report;
    for (const auto& folder : InstalledFolders()) {
        // The program's folders hold keys and containers: its owner's alone.
        if (platform::FolderExists(folder))
            continue;
        // A folder that cannot be created is noted, and the files are still tried.
        if (Status created = platform::CreateFolder(folder, platform::Access::OwnerOnly); !created)
            report.problems.push_back(created.failure().text);
    }
    for (const auto& file : InstalledFiles()) {
        const auto places = PlacesOf(file, sourceFolder);
        // The first place that holds the file wins: a help page beside the setup program is used
        // over the packaged one.
        const auto found = std::find_if(places.begin(), places.end(), [&](const auto& place) {
            return platform::FileExists(Joined(place, file.name));
        });
        if (found == places.end()) {
            report.problems.push_back("Cannot copy " + file.name + ": it is not in " +
                                      Listed(places) + ".");
            continue;
        }
        // Programs get program access so that they can be run; the help pages and pictures get
        // shared access.
        if (Status copied = platform::CopyFileReplacing(
                Joined(*found, file.name), std::string(InstallFolder) + file.name,
                file.program ? platform::Access::Program : platform::Access::Shared);
            !copied)
            report.problems.push_back(copied.failure().text);
    }
    return report;
}

std::string OutcomeText(const InstallReport& report)
{
    if (report.complete())
        return InstalledText;
    std::string text = "Not everything could be installed:";
    for (const auto& problem : report.problems)
        text += "\n" + problem;
    return text;
}

} // namespace morvane::installer
