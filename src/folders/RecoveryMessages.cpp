/*
 * Builds the sentences shown to the user about interrupted work: why a journal was set aside, why
 * its work could not be finished, which plain files were left, and what was done for each step.
 */
#include "folders/RecoveryMessages.h"

#include "folders/FolderNotes.h"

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
        // Dereferences `journal`, so this refusal may only be passed with a journal that was read.
        return "names " + journal->backupPath + " as its backup folder, not " +
               std::string(backupPath) + ", the backup folder in use";
    case JournalRefusal::ForeignFiles:
        break;
    }
    // ForeignFiles breaks out of the switch to this text, and so does any value outside the cases.
    return "names files that no operation of this program touches";
}

} // namespace

Failure SetAsideMessage(JournalRefusal refusal, const std::optional<WorkJournal>& journal,
                        std::string_view backupPath, const Status& setAside)
{
    const std::string head = "The record of an interrupted operation, " + JournalPath() + ", " +
                             RefusalText(refusal, journal, backupPath) +
                             ".  Nothing has been changed for it";
    // When setting the journal aside failed, the message keeps that failure's title; otherwise it
    // uses "Interrupted Operation".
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
    std::string note;
    // Each sentence gets two blanks before it, so sentences A and B give "  A  B", and no
    // sentences give an empty note.
    for (const auto& sentence : KeptFileSentences(left))
        note += "  " + sentence;
    return note;
}

std::string SettledMessage(const WorkJournal& journal, std::string_view note)
{
    // The placing and extracting steps are reported as undone, and the deleting and wiping steps
    // as completed with `note` appended. DecryptCommitting falls through to a completed
    // decryption, without the note.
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
