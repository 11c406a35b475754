/*
 * Verifies a folder's container and its backup copy by reading each to its end under the task's
 * key components, writing nothing. ReadThrough turns one read's outcome and the reader's flags
 * into a CopyState. VerifyFolder reads the copy in the folder first, then the backup copy. The
 * cross-checks between the two copies run only when the backup copy was actually read, and a
 * backup copy stored for another folder lends no evidence.
 */
#include "folders/FolderVerification.h"

#include "container/ContainerCopy.h"
#include "platform/FileOps.h"

namespace morvane
{

namespace
{

// One copy read through a reader that writes nothing.
struct ReadCopy {
    CopyVerdict verdict;
    bool trailerRead = false; // its last bytes read as a trailer under these key components
    std::string storedFolder = {};
};

ReadCopy ReadThrough(const platform::OpenFolder& folder, const std::string& name,
                     const KeyMaterial& material, const FolderObserver& observer)
{
    auto copy = ContainerCopy::Open(folder, name);
    if (!copy)
        return {{CopyState::Failed, copy.failure().text}};
    ContainerReader reader(copy->length(), observer.pass);
    const Status read = copy->readInto(reader, material, observer.pass);
    // The trailer flag and the stored folder are kept even when the read fails, since VerifyFolder
    // still uses them for its cross-checks.
    ReadCopy result{{}, copy->trailerRead(), reader.storedFolder()};
    // Order matters: a rejected read whose trailer nonetheless read proves the key components
    // right, so it is Damaged rather than NotReadable.
    if (read)
        result.verdict.state = reader.checked() ? CopyState::Whole : CopyState::Unchecked;
    else if (reader.damaged() || (reader.rejected() && copy->trailerRead()))
        result.verdict = {CopyState::Damaged, reader.problem()};
    else if (reader.rejected())
        result.verdict = {CopyState::NotReadable, reader.problem()};
    else
        result.verdict = {CopyState::Failed, read.failure().text};
    return result;
}

} // namespace

bool FolderVerification::hasWholeCopy() const
{
    // An OtherFolder backup copy does not count, even though it read whole.
    return inFolder.state == CopyState::Whole || backup.state == CopyState::Whole;
}

FolderVerification VerifyFolder(const FolderTask& task, const FolderObserver& observer)
{
    const std::string folder = task.folder.folderText();
    auto opened = platform::OpenFolder::Open(folder);
    if (!opened) {
        // A folder that is gone holds no container.
        if (!platform::FolderExists(folder))
            return {FolderOutcome::PassedOver};
        return {FolderOutcome::Failed, opened.failure()};
    }
    // A folder without a container is passed over, just as a vanished folder is.
    const auto container = FindContainer(*opened);
    if (!container)
        return {FolderOutcome::PassedOver};

    FolderVerification result{.container = *container};
    if (observer.status)
        observer.status("Verifying " + task.folder.text() + " ...");
    const ReadCopy inFolder = ReadThrough(*opened, *container, task.material, observer);
    result.inFolder = inFolder.verdict;

    if (observer.status)
        observer.status("Verifying the backup copy of " + task.folder.text() + " ...");
    auto backupFolder = platform::OpenFolder::Open(task.runFolders.backupPath());
    if (!backupFolder) {
        result.backup = {CopyState::Failed, backupFolder.failure().text};
    } else if (!backupFolder->identityOf(*container)) {
        // The backup folder opened, but it holds no file of the container's name.
        result.backup.state = CopyState::Missing;
    } else {
        const ReadCopy backup = ReadThrough(*backupFolder, *container, task.material, observer);
        result.backup = backup.verdict;
        // A backup copy made of another folder says nothing about this folder's container.
        const bool otherFolder =
            !backup.storedFolder.empty() && !platform::SameFolder(backup.storedFolder, folder);
        // Only a Whole copy is relabelled, so a damaged copy of another folder stays Damaged.
        if (result.backup.state == CopyState::Whole && otherFolder)
            result.backup.state = CopyState::OtherFolder;
        // Evidence from another folder's copy must not change this folder's verdict.
        const bool backupTrailerRead = backup.trailerRead && !otherFolder;
        if (result.inFolder.state == CopyState::Unchecked && backupTrailerRead)
            result.inFolder = {CopyState::Damaged,
                               "its check is missing, and its backup copy carries one"};
        // A copy whose trailer reads proves the key components right: the other copy, not
        // reading under them, is damaged.
        if (inFolder.trailerRead && result.backup.state == CopyState::NotReadable)
            result.backup.state = CopyState::Damaged;
        // For example, if the copy in the folder is NotReadable and the backup copy's trailer
        // reads, the copy in the folder becomes Damaged.
        if (backupTrailerRead && result.inFolder.state == CopyState::NotReadable)
            result.inFolder.state = CopyState::Damaged;
    }
    return result;
}

} // namespace morvane
