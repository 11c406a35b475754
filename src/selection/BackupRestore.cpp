#include "selection/BackupRestore.h"

#include "common/FolderPaths.h"
#include "container/ContainerNames.h"
#include "platform/FileOps.h"
#include "platform/FolderListing.h"
#include "selection/VerifyPath.h"

#include <algorithm>

namespace morvane
{

Result<BackupCopy> CheckBackupRecord(const PathsRecord& record, bool hasWindowsFolder)
{
    BackupCopy copy{TrimmedField(record.name), WithTrailingBackslash(TrimmedField(record.folder))};
    const std::string& name = copy.name;
    if (!IsEncryptedFileName(name) || name.starts_with('.') ||
        name.find_first_of("\\/:") != std::string::npos)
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
