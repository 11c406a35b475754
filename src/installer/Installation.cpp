#include "installer/Installation.h"

#include "platform/FileOps.h"

#include <sys/stat.h>

namespace morvane::installer
{

namespace
{

constexpr const char* ProgramFolder = "c:\\brisel\\hard\\";

} // namespace

const std::vector<std::string>& InstalledFolders()
{
    static const std::vector<std::string> folders = {
        "c:\\brisel", "c:\\brisel\\hard", "c:\\brisel\\hard\\Backup", "c:\\brisel\\hard\\system",
        "c:\\brisel\\hard\\temp"};
    return folders;
}

const std::vector<InstalledFile>& InstalledFiles()
{
    static const std::vector<InstalledFile> files = {
        {"Morvane", true},        {"morvane-cli", true},    {"over.htm", false},
        {"sys.htm", false},       {"enc.htm", false},       {"dec.htm", false},
        {"over-main.png", false}, {"sys-files.png", false}, {"enc-folders.png", false},
        {"enc-keys.png", false},  {"dec-backup.png", false}};
    return files;
}

InstallReport Install(std::string_view sourceFolder)
{
    InstallReport report;
    for (const auto& folder : InstalledFolders()) {
        // The program's folders hold keys and containers: its owner's alone.
        if (platform::FolderExists(folder))
            continue;
        if (Status created = platform::CreateFolder(folder, platform::Access::OwnerOnly); !created)
            report.problems.push_back(created.failure().text);
    }
    std::string source(sourceFolder);
    if (!source.ends_with('/'))
        source += '/';
    for (const auto& file : InstalledFiles()) {
        const std::string from = source + file.name;
        struct stat info {
        };
        if (::stat(from.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
            report.problems.push_back("Cannot copy " + file.name + ": it is not in " +
                                      std::string(sourceFolder) + ".");
            continue;
        }
        if (Status copied = platform::CopyFileReplacing(
                from, std::string(ProgramFolder) + file.name,
                file.program ? platform::Access::Program : platform::Access::Shared);
            !copied)
            report.problems.push_back(copied.failure().text);
    }
    return report;
}

} // namespace morvane::installer
