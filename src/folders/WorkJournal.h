#pragma once

#include "container/ContainerSplitter.h"
#include "platform/Result.h"

#include <optional>
#include <string>
#include <vector>

namespace morvane
{

// pending.dat in the application folder says which folder is between two states while it is
// encrypted or decrypted, so that work a crash interrupts can be finished or undone at the next
// run.  Each step is written (and flushed) before the changes it covers:
//   EncryptPlacing     the containers are being written; the plain files are all there.
//   EncryptDeleting    both containers are complete; `files` are the plain files to delete.
//   DecryptExtracting  the files are being written under hidden names in the folders `folders`;
//                      the container is untouched.
//   DecryptCommitting  every file is complete; `staged` are the hidden files to rename to their
//                      targets, then the container goes.
//   EncryptWiping      as EncryptDeleting, but each plain file is overwritten before it goes.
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
    std::vector<std::string> files = {};   // EncryptDeleting, EncryptWiping
    std::vector<std::string> folders = {}; // DecryptExtracting
    std::vector<StagedFile> staged = {};   // DecryptCommitting
};

std::string JournalPath();
Status WriteJournal(const WorkJournal& journal);
std::optional<WorkJournal> ReadJournal();
Status ClearJournal();

// Brings the folder out of the journal's step: undoes EncryptPlacing and DecryptExtracting (the
// folder is as it was), finishes EncryptDeleting and DecryptCommitting.  Crash recovery and a run
// that fails midway both settle their work with it.  `note` receives what the user should know
// beyond that.  A failure leaves the journal for the next attempt.
Status SettleWork(const WorkJournal& journal, std::string& note);

// Settles what the journal names and clears it.  Returns a sentence for the user saying what was
// done, empty when there was nothing to do.
Result<std::string> FinishInterruptedWork();

} // namespace morvane
