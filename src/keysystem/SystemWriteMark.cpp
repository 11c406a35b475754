/*
 * Keeps the commit mark of Create and Restore: a file in the program folder whose presence means a
 * System write was cut short. BeginSystemWrite clears what such a write left, keeping only the
 * name and depth files, before it sets the mark; EndSystemWrite removes the mark and syncs the
 * folder.
 */
#include "keysystem/SystemWriteMark.h"

#include "common/FixedFolders.h"
#include "keysystem/SystemFiles.h"
#include "platform/FileOps.h"
#include "platform/FolderListing.h"

#include <algorithm>

namespace morvane
{

namespace
{

// Create writes the System's name and depth before the key files, whatever becomes of them.
bool IsNameOrDepth(std::string_view name)
{
    std::string lower(name);
    // Only ASCII letters are lowered, so a listed name such as SysName.DAT still matches the
    // lowercase path.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    const auto& paths = SystemPaths();
    return std::string(SystemFolder) + lower == paths.sysName ||
           std::string(SystemFolder) + lower == paths.sysDepth;
}

// Everything else in the System folder is the interrupted write's.
Status ClearInterruptedWrite()
{
    if (Status cleared = platform::RemoveStaleTemps(SystemFolder); !cleared)
        return cleared;
    for (const auto& name : platform::ListFiles(SystemFolder)) {
        if (IsNameOrDepth(name))
            continue;
        const std::string path = std::string(SystemFolder) + name;
        // Stops at the first failed delete; the mark still stands, so the next BeginSystemWrite
        // clears again.
        if (Status removed = platform::DeleteFile(path); !removed)
            return removed;
    }
    return platform::SyncFolder(SystemFolder);
}

} // namespace

std::string SystemWriteMarkPath()
{
    return std::string(AppFolder) + "syswrite.dat";
}

bool SystemWriteInterrupted()
{
    return platform::FileExists(SystemWriteMarkPath());
}

Status BeginSystemWrite(std::string_view operation)
{
    if (SystemWriteInterrupted()) {
        if (Status cleared = ClearInterruptedWrite(); !cleared)
            return cleared;
    }
    return platform::WriteWholeFile(SystemWriteMarkPath(), std::string(operation) + "\r\n",
                                    platform::Access::OwnerOnly);
}

Status EndSystemWrite()
{
    // If the mark cannot be deleted, the folder is not synced and the write still counts as
    // interrupted.
    if (Status removed = platform::DeleteFile(SystemWriteMarkPath()); !removed)
        return removed;
    return platform::SyncFolder(AppFolder);
}

} // namespace morvane
