#pragma once

#include "container/ContainerSplitter.h"
#include "platform/OpenFolder.h"
#include "platform/Result.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvane
{

// pending.dat in the application folder says which folder is between two states while it is
// encrypted or decrypted, so that work a crash interrupts can be finished or undone at the next
// run (see WorkRecovery.h).  Each step is written (and flushed) before the changes it covers:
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

std::string JournalPath();
// Where a journal that is not acted on is moved, out of the way of the runs after it.
std::string SetAsideJournalPath();
// Whether a journal waits for the next run to finish or undo its work.
bool WorkIsPending();
Status WriteJournal(const WorkJournal& journal);
std::optional<WorkJournal> ReadJournal();
Status ClearJournal();
// The same through the program's folder as a run holds it open (see RunFolders).
bool WorkIsPending(const platform::OpenFolder& program);
Status WriteJournal(const WorkJournal& journal,
                    const std::shared_ptr<const platform::OpenFolder>& program);
Status ClearJournal(const platform::OpenFolder& program);

// The name of the file a host path of `staged` names, in its folder.
std::string_view HostFileName(std::string_view hostPath);

} // namespace morvane
