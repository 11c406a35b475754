#pragma once

#include "folders/FolderEncryption.h"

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
};

struct FolderReport {
    std::size_t position;
    std::string folder;
    FolderResult result;
};

struct RunReport {
    std::string recovered;          // what was done about work a crash had interrupted
    std::optional<Failure> stopped; // why the run ended before its last selected entry
    bool stoppedByUser = false;     // it ended there because it was asked to
    std::vector<FolderReport> folders;
};

// Encrypts the selected entries from the top, each at its list position.  Before the first
// folder: work a crash interrupted is finished, dirs.dat is rewritten from `entries`, the temp
// folder emptied, paths.dat started afresh when every entry is selected.  Each folder encrypted
// gets the mark " (encrypted)" and is deselected; entries passed over stay selected.  A refusal
// of the key components ends the run (it would refuse every folder alike), and so does a
// failure that leaves work to finish; other failures go on with the next entry.
RunReport EncryptEntries(std::vector<std::string>& entries, std::vector<bool>& selected,
                         const RunSettings& settings, const FolderObserver& observer);

// Decrypts the selected entries from the top; each folder decrypted gets " (decrypted)" and is
// deselected.  dirs.dat and paths.dat are not touched.
RunReport DecryptEntries(std::vector<std::string>& entries, std::vector<bool>& selected,
                         const RunSettings& settings, const FolderObserver& observer);

} // namespace morvane
