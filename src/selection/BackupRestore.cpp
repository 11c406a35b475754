#include "selection/BackupRestore.h"

#include "common/FolderPaths.h"
#include "container/ContainerNames.h"
#include "platform/FileOps.h"
#include "platform/FolderListing.h"
#include "selection/VerifyPath.h"

#include <algorithm>

namespace morvane
{

namespace
{

// A name from paths.dat names a backup copy only when it is a container's name, of a file in the
// backup folder itself.
bool IsBackupCopyName(std::string_view name)
{
    return IsEncryptedFileName(name) && !name.starts_with('.') &&
           name.find_first_of("\\/:") == std::string_view::npos;
}

bool HoldsContainer(std::string_view folder)
{
    const auto files = platform::ListFiles(folder);
    return std::any_of(files.begin(), files.end(),
                       [](const auto& file) { return IsEncryptedFileName(file); });
}

} // namespace

Result<BackupCopy> CheckBackupRecord(const PathsRecord& record, bool hasWindowsFolder)
{
    BackupCopy copy{TrimmedField(record.name), WithTrailingBackslash(TrimmedField(record.folder))};
    const std::string& name = copy.name;
    if (!IsBackupCopyName(name))
        return Failure{"The record of " + name + " names no backup copy.", "Cannot Restore"};
    std::string checked = WithoutTrailingBackslash(copy.folder);
    if (!VerifyPath(checked, hasWindowsFolder))
        return Failure{"The record of " + name + " names the folder " + copy.folder +
                           ", which cannot hold encrypted folders.",
                       "Cannot Restore"};
    if (!platform::FolderExists(copy.folder))
        return Failure{"Cannot restore " + name + ": the folder " + copy.folder +
                           " does not exist.",
                       "Cannot Restore"};
    return copy;
}

BackupCopyFacts LookAtBackupCopy(std::string_view backupPath, const PathsRecord& record)
{
    BackupCopyFacts facts;
    if (const std::string name = TrimmedField(record.name); IsBackupCopyName(name)) {
        const std::string copy = JoinPath(backupPath, name);
        facts.size = platform::FileLength(copy);
        if (const auto written = platform::ModifiedTime(copy); written && facts.size)
            facts.written = platform::LocalTimeOf(*written / 1'000'000'000);
    }
    const std::string folder = WithTrailingBackslash(TrimmedField(record.folder));
    if (platform::FolderExists(folder))
        facts.folder = HoldsContainer(folder) ? BackupCopyFacts::FolderState::Encrypted
                                              : BackupCopyFacts::FolderState::Decrypted;
    return facts;
}

bool HoldsPlainFiles(std::string_view folder)
{
    const auto files = platform::ListFiles(folder);
    return std::any_of(files.begin(), files.end(),
                       [](const auto& file) { return !IsEncryptedFileName(file); });
}

Status RestoreBackupCopy(std::string_view backupPath, const BackupCopy& copy)
{
    return platform::CopyFileReplacing(JoinPath(backupPath, copy.name), copy.folder + copy.name,
                                       platform::Access::OwnerOnly);
}

} // namespace morvane
