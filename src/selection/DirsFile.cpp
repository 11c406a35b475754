#include "selection/DirsFile.h"

#include "common/FixedFolders.h"
#include "common/FolderPaths.h"
#include "common/TextLines.h"
#include "platform/FileOps.h"
#include "platform/FolderListing.h"
#include "selection/ListMarks.h"

namespace morvane
{

std::string DirsFilePath()
{
    return std::string(AppFolder) + "dirs.dat";
}

Status WriteDirsFile(const std::vector<std::string>& entries)
{
    std::vector<std::string> folders;
    for (const auto& entry : entries)
        folders.push_back(EntryFolder(entry));
    return platform::WriteWholeFile(DirsFilePath(), JoinLines(folders),
                                    platform::Access::OwnerOnly);
}

std::vector<std::string> ReadDirsFile()
{
    // One line per entry of the list; a list of many thousands of folders stays far below.
    auto text = platform::ReadWholeFile(DirsFilePath(), 16 << 20);
    return text ? TextLines(*text) : std::vector<std::string>{};
}

std::vector<std::string> LoadSelectedFolders()
{
    if (platform::FileLength(DirsFilePath()).value_or(0) == 0) {
        (void)platform::DeleteFile(DirsFilePath());
        return {};
    }
    std::vector<std::string> entries;
    for (const auto& folder : ReadDirsFile()) {
        const bool encrypted = !platform::ListFiles(WithTrailingBackslash(folder), "*.enc").empty();
        entries.push_back(folder + std::string(encrypted ? EncryptedMark : DecryptedMark));
    }
    return entries;
}

} // namespace morvane
