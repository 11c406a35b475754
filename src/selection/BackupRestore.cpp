/*
 * Checks and restores the backup copies that paths.dat records. CheckBackupRecord turns a record
 * into a BackupCopy, or a failure titled "Cannot Restore". LookAtBackupCopy gathers the copy's
 * size and time and its folder's state for display. HoldsPlainFiles and HoldsContainerNamed tell
 * what a restore would meet. RestoreBackupCopy copies the file through a handle on the backup
 * folder.
 */
#include "selection/BackupRestore.h"

#include "common/FolderPaths.h"
#include "container/ContainerNames.h"
#include "platform/FileOps.h"
#include "platform/FolderListing.h"
#include "platform/OpenFolder.h"
#include "selection/VerifyPath.h"

#include <algorithm>

namespace morvane
{

Result<BackupCopy> CheckBackupRecord(const PathsRecord& record, bool hasWindowsFolder)
{
    // Both fields are trimmed. The folder gets a trailing backslash, so that folder + name forms
    // the file's path.
    BackupCopy copy{TrimmedField(record.name), WithTrailingBackslash(TrimmedField(record.folder))};
    const std::string& name = copy.name;
    // The name is checked first, so every later message quotes a container name.
    if (!IsContainerName(name))
        return Failure{"The record of " + name + " names no backup copy.", "Cannot Restore"};
    // Hidden folders hold settings and programs that run by themselves, never encrypted folders.
    if (copy.folder.find("\\.") != std::string::npos)
        return Failure{"The record of " + name + " names the hidden folder " + copy.folder +
                           ", which cannot hold encrypted folders.",
                       "Cannot Restore"};
    std::string checked = WithoutTrailingBackslash(copy.folder);
    // VerifyPath takes the folder without its trailing backslash.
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

BackupCopyFacts LookAtBackupCopy(std::string_view backupPath, const PathsRecord& record,
                                 const OwnContainers& own)
{
    BackupCopyFacts facts;
    // A record without a container's name leaves both size and time empty.
    if (const std::string name = TrimmedField(record.name); IsContainerName(name)) {
        const std::string copy = JoinPath(backupPath, name);
        facts.size = platform::FileLength(copy);
        // A time is shown only when the size is known too. The modification time is divided by
        // 1'000'000'000, dropping the fraction, before LocalTimeOf converts it.
        if (const auto written = platform::ModifiedTime(copy); written && facts.size)
            facts.written = platform::LocalTimeOf(*written / 1'000'000'000);
    }
    const std::string folder = WithTrailingBackslash(TrimmedField(record.folder));
    // A folder that does not exist keeps the default state, Missing.
    if (platform::FolderExists(folder))
        facts.folder = own.heldBy(folder) ? BackupCopyFacts::FolderState::Encrypted
                                          : BackupCopyFacts::FolderState::Decrypted;
    return facts;
}

bool HoldsPlainFiles(std::string_view folder)
{
    const auto files = platform::ListFiles(folder);
    // Any file whose name is not a container's counts as plain. An empty folder gives false.
    return std::any_of(files.begin(), files.end(),
                       [](const auto& file) { return !IsContainerName(file, true); });
}

bool HoldsContainerNamed(const BackupCopy& copy)
{
    return platform::FileExists(copy.folder + copy.name);
}

Status RestoreBackupCopy(std::string_view backupPath, const BackupCopy& copy)
{
    // Whatever was put in the backup folder under the copy's name is read only when it is a plain
    // file there: no link leads the copy to a file elsewhere, no pipe or device to endless bytes.
    const auto backup = platform::OpenFolder::Open(backupPath);
    // A backup folder that cannot be opened stops the restore with that failure.
    if (!backup)
        return backup.failure();
    auto in = backup->openRead(copy.name);
    if (!in)
        return in.failure();
    // The file that replaces the old one is given owner-only access.
    return platform::CopyFileReplacing(*in, copy.folder + copy.name, platform::Access::OwnerOnly);
}

} // namespace morvane
