#pragma once

#include "container/ContainerSplitter.h"
#include "folders/PlainFileRemoval.h"
#include "platform/OpenFolder.h"
#include "platform/Result.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvane
{

// pending.dat in the application folder says which folder is between two states while it is
// encrypted or decrypted, so that work a crash interrupts can be finished or undone at the next
// run.  Each step is written (and flushed) before the changes it covers:
//   EncryptPlacing     the containers are being written; the plain files are all there.
//   EncryptDeleting    both containers are complete; `files` are the plain files to delete, each
//                      with its identity when it was read into the container.
//   DecryptExtracting  the files are being written under hidden names in the folders `folders`;
//                      the container is untouched.
//   DecryptCommitting  every file is complete; `staged` are the hidden files to rename to their
//                      targets, then the container goes.
//   EncryptWiping      as EncryptDeleting, but each plain file is overwritten before it goes.
//
// The file is a list of fields, each ended by a NUL: the step's name ("encrypt-placing",
// "encrypt-deleting", "decrypt-extracting", "decrypt-committing", "encrypt-wiping"), the folder,
// the container's name and the backup folder, then "run TOKEN", the token of the run that wrote
// it (see NewRunToken; journals written before runs had tokens have no such field), then the
// step's items:
//   encrypt-deleting, encrypt-wiping  each plain file's drive path, then its identity:
//                      "identity DEVICE INODE SIZE MODIFIED CHANGED", decimal numbers parted by
//                      one blank, the times in nanoseconds (below zero before 1970).  Journals
//                      written before identities were recorded hold the paths alone.
//   decrypt-extracting the folders, as drive paths.
//   decrypt-committing each staged file's host path, then its target's.
//   encrypt-placing    none.
struct WorkJournal {
    using StagedFile = ContainerSplitter::StagedFile;
    enum class Step {
        EncryptPlacing,
        EncryptDeleting,
        DecryptExtracting,
        DecryptCommitting,
        EncryptWiping
    };

    Step step = Step::EncryptPlacing;
    std::string folder;    // with a trailing backslash
    std::string container; // the container's name in the folder
    std::string backupPath;
    std::string token = {}; // of the run that wrote it; empty in a journal from before tokens
    std::vector<std::string> files = {}; // EncryptDeleting, EncryptWiping
    // The identity of each of `files`, in their order; empty in a journal of names alone.
    std::vector<platform::FileIdentity> identities = {};
    std::vector<std::string> folders = {}; // DecryptExtracting
    std::vector<StagedFile> staged = {};   // DecryptCommitting

    bool operator==(const WorkJournal&) const = default;
};

// Each run that may write a journal takes a new token, random, and leaves it in the run lock's
// file before it writes one (see RunLock::writeStamp).  Only the run after it finds that token
// there, so a journal is acted on only when it carries the token found: one that another run
// or anyone else left, or one from before tokens, is set aside (see FinishInterruptedWork).
inline constexpr std::size_t RunTokenLength = 32; // hexadecimal digits
std::string NewRunToken();

std::string JournalPath();
// Where a journal that is not acted on is moved, out of the way of the runs after it.
std::string SetAsideJournalPath();
// Whether a journal waits for the next run to finish or undo its work.
bool WorkIsPending();
Status WriteJournal(const WorkJournal& journal);
std::optional<WorkJournal> ReadJournal();
Status ClearJournal();

// The steps that complete a job, run alike by the run that wrote the journal, in the folder it
// holds open, and by the next run when a crash stopped the first.  Either may be run again after
// a failure or a crash, and goes on from where it stopped.
//
// EncryptDeleting, EncryptWiping: takes the plain files away (RemovePlainFiles); `left` names,
// by their drive paths, the files that were not simply taken away.  A file is no longer the one
// the container holds when its identity changed, the volume's number aside (a restart may give the
// volume another).  The journal holds the identity of each file.
Status FinishEncryption(const platform::OpenFolder& folder, const WorkJournal& journal,
                        PlainFilesLeft& left);
// DecryptCommitting: puts the staged files in place (CommitStagedFiles), then deletes the
// container.
Status FinishDecryption(const platform::OpenFolder& folder, const WorkJournal& journal);

// Brings the folder out of the journal's step: undoes EncryptPlacing and DecryptExtracting (the
// folder is as it was), finishes EncryptDeleting and DecryptCommitting.  Crash recovery and a run
// that fails midway both settle their work with it.  `note` receives what the user should know
// beyond that.  A failure leaves the journal for the next attempt.
Status SettleWork(const WorkJournal& journal, std::string& note);

// Settles what the journal names and clears it.  Returns a sentence for the user saying what was
// done, empty when there was nothing to do.  `lastRunToken` is the token the run lock's file
// holds, left by the run before; `backupPath` is the backup folder in use.
//
// A journal is acted on only when it is the last run's (its token is `lastRunToken`), names
// `backupPath` as its backup folder, and names nothing but that run's work in its folder.  Any
// other, or one that cannot be read, is set aside (SetAsideJournalPath) untouched and reported
// as a failure, once: nothing is changed for it, and the runs after it go on without it.
Result<std::string> FinishInterruptedWork(std::string_view lastRunToken,
                                          std::string_view backupPath);

} // namespace morvane
