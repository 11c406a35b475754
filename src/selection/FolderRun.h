#pragma once

#include "folders/FolderEncryption.h"
#include "keysystem/KeyComponents.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace morvane
{

// An Encrypt or Decrypt run over the selected entries of the Selected Folders list.
struct RunSettings {
    KeyTexts keys;
    std::int64_t depth = 0;
    std::string backupPath;
    // Decrypt: whether files that stand where a container's files go may be replaced.
    std::function<bool(const std::vector<std::string>&)> replaceFiles = {};
    // Asked before each selected entry: true ends the run there (the entries not reached keep
    // their selection and marks).
    std::function<bool()> stopRequested = {};
    // Encrypt: each plain file is overwritten with zeros before it is deleted.
    bool wipe = false;
    // The key records of the System in place.  When given, the keys are checked against them
    // before anything else is done, and a refusal gives the valid range.
    std::optional<KeyRecordCounts> keyRecords = {};
};

// A selected entry that the run ended before.
struct UnreachedFolder {
    std::size_t position;
    std::string folder;
};

// How one selected entry of a run went: FolderResult for Encrypt and Decrypt,
// FolderVerification for Verify.
template <class Outcome> struct EntryOutcome {
    std::size_t position;
    std::string folder;
    Outcome result;
};

// How a run over the selected entries went, folder by folder.
template <class Outcome> struct EntriesReport {
    std::string recovered = {};          // what was done about work a crash had interrupted
    std::optional<Failure> stopped = {}; // why the run ended before its last selected entry
    bool stoppedByUser = false;          // it ended there because it was asked to
    std::vector<EntryOutcome<Outcome>> folders = {};
    std::vector<UnreachedFolder> notReached = {}; // after the place where it ended

    // The run could not start (another run holds the lock, interrupted work cannot be
    // finished or waits, the keys were refused or their files cannot be read, dirs.dat or
    // paths.dat cannot be written): no folder was touched, and `stopped` says why.
    bool startFailed() const { return stopped && folders.empty(); }
};

using FolderReport = EntryOutcome<FolderResult>;

struct RunReport : EntriesReport<FolderResult> {
    std::size_t doneCount() const;
};

// The selected entries from `from` on: those a run that ends there does not reach.
std::vector<UnreachedFolder> SelectedFrom(const std::vector<std::string>& entries,
                                          const std::vector<bool>& selected, std::size_t from);

// Encrypts the selected entries from the top, each at its list position.  Before the first
// folder: the keys are checked against the System's records (when given), work a crash interrupted
// is finished, dirs.dat is rewritten from `entries`, the temp folder emptied, paths.dat started
// afresh when every entry is selected, and the key material the key components name is loaded,
// once for every folder.  Each folder encrypted gets the mark " (encrypted)" and is deselected;
// entries passed over stay selected.  A failure that leaves work to finish ends the run; other
// failures go on with the next entry.
RunReport EncryptEntries(std::vector<std::string>& entries, std::vector<bool>& selected,
                         const RunSettings& settings, const FolderObserver& observer);

// Decrypts the selected entries from the top; each folder decrypted gets " (decrypted)" and is
// deselected.  dirs.dat and paths.dat are not touched.
RunReport DecryptEntries(std::vector<std::string>& entries, std::vector<bool>& selected,
                         const RunSettings& settings, const FolderObserver& observer);

} // namespace morvane
