#include "folders/RecoveryMessages.h"

namespace morvane
{

namespace
{

// Completes "The record of an interrupted operation, PATH, ...".
std::string RefusalText(JournalRefusal refusal, const std::optional<WorkJournal>& journal,
                        std::string_view backupPath)
{
    switch (refusal) {
    case JournalRefusal::Unreadable:
        return "cannot be read";
    case JournalRefusal::NotTheLastRun:
        return "was not left by the last encryption or decryption";
    case JournalRefusal::OtherBackupFolder:
        return "names " + journal->backupPath + " as its backup folder, not " +
               std::string(backupPath) + ", the backup folder in use";
    case JournalRefusal::ForeignFiles:
        break;
    }
    return "names files that no operation of this program touches";
}

// A sentence naming `files` after `head`; empty when there are none.
std::string FilesNote(std::string_view head, const std::vector<std::string>& files)
{
    if (files.empty())
        return {};
    std::string note(head);
    for (std::size_t i = 0; i < files.size(); ++i)
        note += (i == 0 ? "" : ", ") + files[i];
    return note + ".";
}

} // namespace

Failure SetAsideMessage(JournalRefusal refusal, const std::optional<WorkJournal>& journal,
                        std::string_view backupPath, const Status& setAside)
{
    const std::string head = "The record of an interrupted operation, " + JournalPath() + ", " +
                             RefusalText(refusal, journal, backupPath) +
                             ".  Nothing has been changed for it";
    if (!setAside)
        return {head + ", and it could not be set aside: " + setAside.failure().text,
                setAside.failure().title};
    return {head + "; it has been set aside as " + SetAsideJournalPath() +
                ", and the next run goes on without it.",
            "Interrupted Operation"};
}

Failure NotFinishedMessage(const WorkJournal& journal, const Failure& failure)
{
    return {"An interrupted operation on " + journal.folder +
                " could not be finished: " + failure.text,
            failure.title};
}

std::string LeftFilesNote(const PlainFilesLeft& left)
{
    return FilesNote("  These files were changed after the container was made and have been kept "
                     "beside it: ",
                     left.changed) +
           FilesNote("  These files could not be written, so they were not wiped, and have been "
                     "kept beside the container as they are: ",
                     left.notWiped) +
           FilesNote("  These files have other names elsewhere (hard links): only their names "
                     "here were deleted, and their data stays under the others: ",
                     left.linked);
}

std::string SettledMessage(const WorkJournal& journal, std::string_view note)
{
    switch (journal.step) {
    case WorkJournal::Step::EncryptPlacing:
        return "An interrupted encryption of " + journal.folder +
               " was undone: its files are as they were.";
    case WorkJournal::Step::EncryptDeleting:
    case WorkJournal::Step::EncryptWiping:
        return "An interrupted encryption of " + journal.folder + " was completed." +
               std::string(note);
    case WorkJournal::Step::DecryptExtracting:
        return "An interrupted decryption of " + journal.folder +
               " was undone: it still holds its encrypted container.";
    case WorkJournal::Step::DecryptCommitting:
        break;
    }
    return "An interrupted decryption of " + journal.folder + " was completed.";
}

} // namespace morvane
