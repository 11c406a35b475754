/*
 * Saves and reloads the Selected Folders list in dirs.dat, one folder path per line without its
 * state mark. WriteDirsFile takes the marks off and leaves out unlistable folders. ReadDirsFile
 * reads the paths back, and fails only when the file is there but unreadable. LoadSavedFolders
 * marks each folder by whether it holds the program's own container in the backup folder.
 * LoadSelectedFolders keeps just the marked entries.
 */
#include "selection/DirsFile.h"

#include "common/FixedFolders.h"
#include "common/TextLines.h"
#include "folders/OwnContainers.h"
#include "platform/FileOps.h"
#include "platform/FolderListing.h"
#include "selection/BackupPath.h"
#include "selection/ListMarks.h"

namespace morvane
{

std::string DirsFilePath()
{
    return std::string(AppFolder) + "dirs.dat";
}

bool IsListableFolder(std::string_view folder)
{
    // Only control characters make a folder unlistable.
    return !HoldsControlCharacter(folder);
}

std::optional<Failure> RefusedAsEntry(std::string_view folder)
{
    if (!IsListableFolder(folder))
        return Failure{UnlistableFolderText, UnlistableFolderTitle};
    // EntryFolder takes a state mark off, so a changed result means the path ends in one. "Photos
    // (decrypted)" becomes "Photos" and is refused.
    if (EntryFolder(folder) != folder)
        return Failure{MarkedFolderText, UnlistableFolderTitle};
    return std::nullopt;
}

Status WriteDirsFile(const std::vector<std::string>& entries)
{
    std::vector<std::string> folders;
    for (const auto& entry : entries) {
        // Entries are saved without their marks, and unlistable ones are dropped without notice.
        if (std::string folder = EntryFolder(entry); IsListableFolder(folder))
            folders.push_back(std::move(folder));
    }
    return platform::WriteWholeFile(DirsFilePath(), JoinLines(folders),
                                    platform::Access::OwnerOnly);
}

Result<std::vector<std::string>> ReadDirsFile()
{
    std::vector<std::string> folders;
    // A missing file is an empty list, not a failure.
    if (!platform::FileExists(DirsFilePath()))
        return folders;
    // One line per entry of the list; a list of many thousands of folders stays far below.
    auto text = platform::ReadWholeFile(DirsFilePath(), 16 << 20);
    if (!text)
        return Failure{"The saved list of folders " + DirsFilePath() + " cannot be read.  " +
                           text.failure().text,
                       "Saved List"};
    for (auto& line : TextLines(*text)) {
        // A line with a control character is skipped; the other lines are kept in order.
        if (IsListableFolder(line))
            folders.push_back(std::move(line));
    }
    return folders;
}

Status SetAsideDirsFile()
{
    // Any earlier dirs-unreadable.dat is replaced.
    return platform::RenameReplacing(DirsFilePath(),
                                     std::string(AppFolder) + "dirs-unreadable.dat");
}

Result<std::vector<SavedFolder>> LoadSavedFolders()
{
    // A missing or zero-length file gives an empty list. The delete's result is ignored.
    if (platform::FileLength(DirsFilePath()).value_or(0) == 0) {
        (void)platform::DeleteFile(DirsFilePath());
        return std::vector<SavedFolder>{};
    }
    auto folders = ReadDirsFile();
    if (!folders)
        return folders.failure();
    std::vector<SavedFolder> saved;
    // LoadBackupPath may write backpath.dat with the default folder when that file is empty.
    const OwnContainers own(LoadBackupPath());
    for (const auto& folder : *folders) {
        // One listing per folder serves both the state check and the files returned.
        auto files = platform::ListFilesWithSizes(folder);
        const bool encrypted = own.in(folder, files).has_value();
        saved.push_back(
            {folder + std::string(encrypted ? EncryptedMark : DecryptedMark), std::move(files)});
    }
    return saved;
}

Result<std::vector<std::string>> LoadSelectedFolders()
{
    auto saved = LoadSavedFolders();
    if (!saved)
        return saved.failure();
    std::vector<std::string> entries;
    for (auto& folder : *saved)
        entries.push_back(std::move(folder.entry));
    return entries;
}

} // namespace morvane
