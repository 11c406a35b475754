#pragma once

#include "folders/PathsFile.h"
#include "platform/Clock.h"
#include "platform/Result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace morvane
{

// A backup copy that paths.dat records, as restoring acts on it: the container's name, and the
// folder it goes back into (with a trailing backslash).
struct BackupCopy {
    std::string name;
    std::string folder;
};

// The record as a backup copy to restore.  paths.dat comes from the backup folder, where anything
// may have been put: only a container name, and an existing folder that could be encrypted, are
// accepted.
Result<BackupCopy> CheckBackupRecord(const PathsRecord& record, bool hasWindowsFolder);

// What the restore window tells of a backup copy that paths.dat records: the copy in the backup
// folder, and the state of the folder it belongs to.
struct BackupCopyFacts {
    enum class FolderState {
        Encrypted, // holds an encrypted container
        Decrypted, // holds none
        Missing,   // is no folder
    };
    std::optional<std::int64_t> size;           // nothing when the copy is missing
    std::optional<platform::LocalTime> written; // when the copy was last written
    FolderState folder = FolderState::Missing;
};
BackupCopyFacts LookAtBackupCopy(std::string_view backupPath, const PathsRecord& record);

// Whether the folder holds plain files, which decrypting the restored container would meet.
bool HoldsPlainFiles(std::string_view folder);

// Copies the backup copy from `backupPath` into its folder, staged and renamed into place.
Status RestoreBackupCopy(std::string_view backupPath, const BackupCopy& copy);

} // namespace morvane
