#pragma once

#include "folders/OwnContainers.h"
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
// may have been put: only a container's name ("brisel<N>.enc"), and an existing folder that
// could be encrypted and is not hidden, are accepted.
Result<BackupCopy> CheckBackupRecord(const PathsRecord& record, bool hasWindowsFolder);

// What the restore window tells of a backup copy that paths.dat records: the copy in the backup
// folder, and the state of the folder it belongs to.
struct BackupCopyFacts {
    enum class FolderState {
        Encrypted, // holds the program's own container (OwnContainers)
        Decrypted, // holds none
        Missing,   // is no folder
    };
    std::optional<std::int64_t> size;           // nothing when the copy is missing
    std::optional<platform::LocalTime> written; // when the copy was last written
    FolderState folder = FolderState::Missing;
};
BackupCopyFacts LookAtBackupCopy(std::string_view backupPath, const PathsRecord& record,
                                 const OwnContainers& own);

// Whether the folder holds plain files, which decrypting the restored container would meet.
bool HoldsPlainFiles(std::string_view folder);

// Whether a file stands in the copy's folder under its name, which restoring would replace.
bool HoldsContainerNamed(const BackupCopy& copy);

// Copies the backup copy from `backupPath` into its folder, staged and renamed into place.  Only
// a plain file of the backup folder itself is copied: a link, a pipe or a device is refused.
Status RestoreBackupCopy(std::string_view backupPath, const BackupCopy& copy);

} // namespace morvane
