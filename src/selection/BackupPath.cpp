/*
 * Keeps the backup folder in backpath.dat and decides whether a folder may become the backup
 * folder. LoadBackupPath reads the file's first line, or writes the default and returns it.
 * CheckBackupPathChange refuses any change while interrupted work is pending. CheckBackupFolder
 * refuses a folder that overlaps the System or temp folders, the program's folder, or an entry of
 * the list. Every failure carries the title "Backup Folder".
 */
#include "selection/BackupPath.h"

#include "common/FixedFolders.h"
#include "common/FolderPaths.h"
#include "common/TextLines.h"
#include "folders/WorkJournal.h"
#include "platform/FileOps.h"
#include "selection/ListMarks.h"

namespace morvane
{

namespace
{

// The message reads "<folder> cannot be the backup folder: <reason>".
Failure Refusal(std::string_view folder, const std::string& reason)
{
    return {std::string(folder) + " cannot be the backup folder: " + reason, "Backup Folder"};
}

} // namespace

std::string BackPathFile()
{
    return std::string(AppFolder) + "backpath.dat";
}

std::string LoadBackupPath()
{
    // A missing file has no length, and value_or(0) treats it like an empty one: both end up with
    // the default written.
    if (platform::FileLength(BackPathFile()).value_or(0) > 0) {
        if (auto text = platform::ReadWholeFile(BackPathFile(), 64 << 10)) { // one line
            const auto lines = TextLines(*text);
            // Only the first line counts. When TextLines yields no line the answer is an empty
            // string, and the file is left as it is.
            return lines.empty() ? std::string() : lines.front();
        }
    }
    (void)SaveBackupPath(DefaultBackupPath);
    // The result of the save is ignored, so the default is returned even when it could not be
    // written.
    return DefaultBackupPath;
}

Status SaveBackupPath(std::string_view backupPath)
{
    // The path is written as one CRLF-terminated line that only the owner may access.
    return platform::WriteWholeFile(BackPathFile(), std::string(backupPath) + "\r\n",
                                    platform::Access::OwnerOnly);
}

Status CheckBackupPathChange()
{
    if (WorkIsPending())
        return Failure{"The backup folder cannot be changed now: an interrupted encryption or "
                       "decryption is waiting to be finished, and finishing it needs the backup "
                       "folder it was started with.  Press Encrypt or Decrypt once to finish it, "
                       "then change the backup folder.",
                       "Backup Folder"};
    return {};
}

Status CheckBackupFolder(std::string_view folder, const std::vector<std::string>& entries)
{
    // The checks run in this order and the first refusal is returned.
    if (IsSameOrInside(folder, SystemFolder))
        return Refusal(folder, "the System folder and the folders inside it hold the System's "
                               "files alone.  Choose another folder.");
    if (IsSameOrInside(folder, TempFolder))
        return Refusal(folder, "the temp folder and the folders inside it hold only the work in "
                               "hand of an encryption or decryption.  Choose another folder.");
    // Only the program's folder itself is refused, by SameFolder; folders inside it pass.
    if (platform::SameFolder(folder, AppFolder))
        return Refusal(folder, "it is the program's own folder.  Choose " +
                                   std::string(DefaultBackupPath) + " or another folder.");
    for (const auto& entry : entries) {
        const std::string listed = EntryFolder(entry);
        if (platform::SameFolder(folder, listed))
            return Refusal(folder, "it is in the Selected Folders list, and backup copies are "
                                   "kept apart from the folders to be encrypted.  Choose another "
                                   "folder.");
        if (IsSameOrInside(folder, listed))
            return Refusal(folder, "it lies inside " + listed +
                                       ", which is in the Selected Folders list, and backup "
                                       "copies are kept apart from the folders to be encrypted.  "
                                       "Choose another folder.");
        if (IsSameOrInside(listed, folder))
            return Refusal(folder, "it holds " + listed +
                                       ", which is in the Selected Folders list, and no folder "
                                       "inside the backup folder is encrypted.  Choose another "
                                       "folder.");
    }
    return {};
}

} // namespace morvane
