#include "folders/FolderEncryption.h"

#include "cipher/KeySchedule.h"
#include "common/FixedFolders.h"
#include "common/FolderPaths.h"
#include "container/CheckedContainer.h"
#include "container/ContainerNames.h"
#include "container/ContainerSplitter.h"
#include "container/MergeSource.h"
#include "folders/DecryptionSplit.h"
#include "folders/OwnContainers.h"
#include "folders/PathsFile.h"
#include "folders/WorkJournal.h"
#include "folders/WorkRecovery.h"
#include "platform/FileOps.h"
#include "platform/FolderListing.h"
#include "platform/ReplacingFile.h"
#include "stream/CipherPass.h"

namespace morvane
{

namespace
{

void Show(const FolderObserver& observer, const std::string& text)
{
    if (observer.status)
        observer.status(text);
}

FolderResult Failed(Failure failure)
{
    return {FolderOutcome::Failed, std::move(failure)};
}

// The cipher's output goes to the folder's container and to its backup copy at once.
class TwoFileSink : public ByteSink
{
public:
    TwoFileSink(platform::File& first, platform::File& second) : m_first(first), m_second(second) {}
    Status write(const std::uint8_t* buffer, std::size_t size) override
    {
        if (Status written = m_first.writeAll(buffer, size); !written)
            return written;
        return m_second.writeAll(buffer, size);
    }

private:
    platform::File& m_first;
    platform::File& m_second;
};

// Writes the container into the folder and into the backup folder, each complete and flushed
// under its own name before anything else happens to the folder.
Status PlaceContainers(KeySchedule& schedule, CheckedMergeSource& merge,
                       const std::shared_ptr<const platform::OpenFolder>& folder,
                       const std::string& container, const std::string& inBackup,
                       const ProgressObserver& observer)
{
    auto folderCopy =
        platform::ReplacingFile::Begin(folder, container, platform::Access::OwnerOnly);
    if (!folderCopy)
        return folderCopy.failure();
    auto backupCopy = platform::ReplacingFile::Begin(inBackup, platform::Access::OwnerOnly);
    if (!backupCopy)
        return backupCopy.failure();
    folderCopy->file().setWriteBehind(true);
    backupCopy->file().setWriteBehind(true);
    TwoFileSink sink(folderCopy->file(), backupCopy->file());
    if (Status passed = RunCipherPass(schedule, CipherDirection::Encipher, merge, sink,
                                      merge.length(), observer);
        !passed)
        return passed;
    if (Status placed = backupCopy->commit(); !placed)
        return placed;
    return folderCopy->commit();
}

// A step that failed midway is settled as crash recovery would settle it; when that fails as
// well, the journal stays for the next run.
void SettleAfterFailure(const WorkJournal& journal, const RunFolders& runFolders)
{
    std::string note;
    if (SettleWork(journal, note))
        (void)ClearJournal(*runFolders.program());
}

// The folder in hand, opened once: everything written, renamed or deleted in it goes through
// this handle.
Result<std::shared_ptr<const platform::OpenFolder>> OpenTheFolder(const std::string& folder)
{
    auto opened = platform::OpenFolder::Open(folder);
    if (!opened)
        return opened.failure();
    return std::make_shared<const platform::OpenFolder>(std::move(*opened));
}

} // namespace

FolderResult EncryptFolder(const FolderTask& task, const FolderObserver& observer)
{
    const std::string shown = task.folder.text();
    const std::string folder = task.folder.folderText();
    Show(observer, "Processing " + shown + " ...");
    if (!platform::FolderExists(folder))
        return Failed({"The folder " + shown + " does not exist.", "Folder Missing"});
    const auto handle = OpenTheFolder(folder);
    if (!handle)
        return Failed(handle.failure());
    const auto listed = (*handle)->files();
    if (OwnContainers(task.runFolders.backupPath()).in(folder, listed))
        return {FolderOutcome::PassedOver, {}};
    std::vector<std::string> files;
    for (const auto& file : listed) {
        // A file named like a container that is not this folder's own may still be one whose
        // record was lost: enciphering it again would hide it, passing the folder over would
        // leave the rest plain.
        if (IsContainerName(file.name, true))
            return Failed({"The folder " + shown + " holds " + file.name +
                               ", which is named like an encrypted container, but the backup "
                               "folder records no such container for this folder.  Decrypt the "
                               "folder if it is its container, or rename the file.  Nothing has "
                               "been changed.",
                           "Unrecorded Container"});
        files.push_back(folder + file.name);
    }
    // paths.dat would cut the path short, and a later restore could go to the wrong folder.
    if (folder.size() > PathsFolderWidth)
        return Failed({"The path of the folder " + shown + " is longer than " +
                           std::to_string(PathsFolderWidth - 1) +
                           " characters, more than the record of its backup copy can hold.  "
                           "Nothing has been changed.",
                       "Folder Path Too Long"});

    Show(observer, "Encrypting Data ...");
    const std::string& backupPath = task.runFolders.backupPath();
    if (!platform::FolderExists(backupPath))
        return Failed(BackupFolderMissing(backupPath));

    // The backup copy must outlive the folder's container and the temp folder's clean-ups; and
    // no container in the backup folder, or in a folder inside it, is ever decrypted.
    if (task.runFolders.inBackup(folder) || task.runFolders.backupIsTemp())
        return Failed({"The backup folder cannot be the folder being encrypted, hold it, or be "
                       "the temp folder.  Choose another one with Change Backup Path.",
                       "Backup Folder"});

    Show(observer, "Merging " + shown + " ...");
    auto merge = MergeSource::Open(files, *handle);
    if (!merge)
        return Failed(merge.failure());
    merge->setFileDone(observer.pass.yield);
    const TrailerSalt salt = NewTrailerSalt();
    auto check = ContainerCheck::Start(task.material, salt);
    if (!check)
        return Failed(check.failure());
    CheckedMergeSource checked(*merge, std::move(*check), salt);
    KeySchedule schedule(task.material);

    const std::string container = ContainerName(task.position);
    WorkJournal journal{.step = WorkJournal::Step::EncryptPlacing,
                        .folder = folder,
                        .container = container,
                        .backupPath = backupPath,
                        .token = task.runToken};
    if (Status noted = WriteJournal(journal, task.runFolders.program()); !noted)
        return Failed(noted.failure());
    Show(observer, "Encrypting " + shown + " ...");
    Status placed = PlaceContainers(schedule, checked, *handle, container,
                                    JoinPath(backupPath, container), observer.pass);
    if (placed)
        placed = RecordBackup(backupPath, container, folder);
    if (!placed) {
        // The plain files are untouched; take back a container that may already stand beside
        // them.  Should that fail, the journal stays and the next run takes it back.
        SettleAfterFailure(journal, task.runFolders);
        return Failed(placed.failure());
    }

    journal.step =
        task.wipe ? WorkJournal::Step::EncryptWiping : WorkJournal::Step::EncryptDeleting;
    journal.files = files;
    journal.identities = merge->identities();
    // Whichever journal a failed write leaves (the step before or this one), the next run can
    // act on it safely: touch nothing more here.
    if (Status noted = WriteJournal(journal, task.runFolders.program()); !noted)
        return Failed(noted.failure());
    // A file that is no longer what was read into the container (edited, replaced since it was
    // opened) is kept.
    PlainFilesLeft left;
    if (Status deleted = FinishEncryption(**handle, journal, left); !deleted) {
        // The container is complete; the journal stays so that the next run deletes the rest.
        return Failed({"The folder " + shown +
                           " has been encrypted, but not all of its plain files could be " +
                           (task.wipe ? "wiped and deleted: " : "deleted: ") +
                           deleted.failure().text,
                       deleted.failure().title});
    }
    if (Status cleared = ClearJournal(*task.runFolders.program()); !cleared)
        return Failed(cleared.failure());
    return {.kept = std::move(left), .leftPlain = (*handle)->unlisted()};
}

Failure BackupFolderMissing(const std::string& backupPath)
{
    return {"The backup folder " + backupPath +
                " does not exist.  Choose another one with Change Backup Path.",
            "Backup Folder Missing"};
}

std::optional<std::string> FindContainer(const platform::OpenFolder& folder)
{
    const auto files = folder.files();
    const auto found = std::find_if(files.begin(), files.end(), [](const auto& file) {
        return IsContainerName(file.name, true);
    });
    if (found == files.end())
        return std::nullopt;
    return found->name;
}

FolderResult DecryptFolder(const FolderTask& task, const FolderObserver& observer)
{
    const std::string shown = task.folder.text();
    const std::string folder = task.folder.folderText();
    Show(observer, "Processing " + shown + " ...");
    const auto handle = OpenTheFolder(folder);
    if (!handle) {
        // A folder that is gone holds no container.
        if (!platform::FolderExists(folder))
            return {FolderOutcome::PassedOver, {}};
        return Failed(handle.failure());
    }
    const auto found = FindContainer(**handle);
    if (!found)
        return {FolderOutcome::PassedOver, {}};
    // The backup copies there are containers too, but a container's stored names must never
    // replace them or paths.dat.
    if (task.runFolders.inBackup(folder))
        return Failed({"The folder " + shown +
                           " is the backup folder or lies inside it, where no container is "
                           "decrypted: its files could replace the backup copies.  Nothing has "
                           "been changed.",
                       "Backup Folder"});
    const std::string container = *found;

    Show(observer, "Decrypting " + shown + " ...");
    if (observer.pass.yield)
        observer.pass.yield();

    WorkJournal journal{
        .step = WorkJournal::Step::DecryptExtracting,
        .folder = folder,
        .container = container,
        .backupPath = task.runFolders.backupPath(),
        .token = task.runToken,
        .folders = {folder},
    };
    if (Status noted = WriteJournal(journal, task.runFolders.program()); !noted)
        return Failed(noted.failure());

    DecryptionSplit flow(task, observer, *handle);
    SplitCopy split = flow.splitInFolder(container);
    bool fromBackup = false;
    // A container whose check does not match, or that does not read at all, may have a whole
    // backup copy; so may one whose trailer was cut off, which its backup copy then still has.
    const bool cutOff =
        split.status && !split.splitter->checked() && flow.backupCarriesCheck(container);
    if (cutOff || split.unreadable()) {
        const bool trailerRead = split.trailerRead;
        // What the first copy staged goes before the second is split; files that will not go
        // are left to the journal, which removes them later.
        if (Status discarded = split.splitter->discard(); !discarded) {
            split.splitter->release();
            SettleAfterFailure(journal, task.runFolders);
            return Failed(discarded.failure());
        }
        SplitCopy backup = flow.splitBackup(container);
        if (backup.status) {
            split = std::move(backup);
            fromBackup = true;
        } else {
            if (backup.splitter)
                backup.splitter->release();
            SettleAfterFailure(journal, task.runFolders);
            if (cutOff || trailerRead || backup.trailerRead)
                return {FolderOutcome::Rejected,
                        {"The encrypted file " + container + " in " + shown + " is damaged: " +
                             (cutOff ? "its check is missing" : "its check does not match") +
                             ", and its backup copy cannot replace it.  Nothing has been changed.",
                         "Damaged Container"}};
            return {FolderOutcome::Rejected,
                    {"The Key Components do not match the encrypted file " + container + " in " +
                         shown + ", or the file is damaged.  Nothing has been changed.",
                     "Cannot Decrypt"}};
        }
    }
    if (!split.status) {
        // The staged files go; when one will not, the journal stays to remove it later.
        if (split.splitter)
            split.splitter->release();
        SettleAfterFailure(journal, task.runFolders);
        return {flow.filesKept() ? FolderOutcome::FilesKept : FolderOutcome::Failed,
                split.status.failure()};
    }

    journal.step = WorkJournal::Step::DecryptCommitting;
    journal.folders.clear();
    journal.staged = split.splitter->staged();
    // From here the journal on the disk names either step; both need the staged files as they
    // are.
    split.splitter->release();
    if (Status noted = WriteJournal(journal, task.runFolders.program()); !noted)
        return Failed(noted.failure());
    if (Status committed = FinishDecryption(**handle, journal); !committed)
        return Failed(committed.failure()); // the journal stays: the next run finishes the renames
    if (Status cleared = ClearJournal(*task.runFolders.program()); !cleared)
        return Failed(cleared.failure());
    return {.containerFrom = flow.containerFrom(),
            .fromBackup = fromBackup,
            .unchecked = !split.splitter->checked()};
}

} // namespace morvane
