#pragma once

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
//   EncryptDeleting    both containers are complete; `items` are the plain files to delete.
//   DecryptExtracting  the files are being written under hidden names in the folders `items`;
//                      the container is untouched.
//   DecryptCommitting  every file is complete; `items` are pairs (hidden name, final name) to
//                      rename, then the container goes.
struct WorkJournal {
    enum class Step { EncryptPlacing, EncryptDeleting, DecryptExtracting, DecryptCommitting };
    Step step = Step::EncryptPlacing;
    std::string folder;    // with a trailing backslash
    std::string container; // the container's name in the folder
    std::string backupPath;
    std::vector<std::string> items;
};

std::string JournalPath();
Status WriteJournal(const WorkJournal& journal);
std::optional<WorkJournal> ReadJournal();
Status ClearJournal();

// Finishes or undoes what the journal names.  Returns a sentence for the user saying what was
// done, empty when there was nothing to do; a failure leaves the journal for the next attempt.
Result<std::string> FinishInterruptedWork();

} // namespace morvane
