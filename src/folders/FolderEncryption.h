#pragma once

#include "cipher/KeyMaterial.h"
#include "folders/PlainFileRemoval.h"
#include "folders/RunFolders.h"
#include "platform/DrivePath.h"
#include "platform/FolderListing.h"
#include "platform/OpenFolder.h"
#include "platform/Result.h"
#include "stream/ByteStream.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvane
{

// One folder of an Encrypt or Decrypt run.
struct FolderTask {
    platform::DrivePath folder; // the entry's folder, parsed once when the run reached it
    std::size_t position;       // the entry's place in the list, from 0: names the container
    // What the key components name, loaded once at the start of the run: every folder of one
    // run is worked on with the same keys.
    const KeyMaterial& material;
    // The run's journal and its backup folder, where the backup copy and paths.dat go.
    const RunFolders& runFolders;
    // Decrypt: asked, with their drive paths, whether files that already stand where the
    // container's files go may be replaced.  Without an answer they are not, and the folder is
    // left as it is.
    std::function<bool(const std::vector<std::string>&)> replaceFiles = {};
    // Encrypt: each plain file is overwritten with zeros before it is deleted.
    bool wipe = false;
    // The run's token (NewRunToken), carried by the journals written for the folder.
    std::string runToken = {};
};

// What the window shows while a folder is worked on: status texts ("Processing ...",
// "Encrypting ...", ...), the pass's percentages, and the points where events may run.
struct FolderObserver {
    std::function<void(const std::string&)> status;
    ProgressObserver pass;
};

enum class FolderOutcome {
    Done,       // encrypted or decrypted
    PassedOver, // already encrypted (Encrypt) or holding no container (Decrypt)
    Rejected,   // the container is no merge container under these keys (a wrong key or a
                // damaged container); nothing was touched
    FilesKept,  // Decrypt: files stand where the container's files go and were not to be
                // replaced; nothing was touched
    Failed,     // something failed; the folder is as it was
};

struct FolderResult {
    FolderOutcome outcome = FolderOutcome::Done;
    Failure failure = {}; // for Rejected, FilesKept and Failed
    // Decrypt: the folder the container was made of, when it is not the folder decrypted (the
    // folder was moved or renamed, or the container copied); its files went into this folder.
    std::string containerFrom = {};
    // Decrypt: the container in the folder was damaged, and the files came from its backup copy.
    bool fromBackup = false;
    // Decrypt: the container carried no check (it was made before containers had one), so damage
    // to it could not have been seen.
    bool unchecked = false;
    // Encrypt: plain files kept beside the container (they changed after they were read into
    // it, or could not be wiped), and those whose name alone was deleted (hard links).
    PlainFilesLeft kept = {};
    // Encrypt: what the folder holds besides the files it lists, left as it is.
    platform::UnlistedFiles leftPlain = {};
};

// What an encryption says when the backup folder is not there.
Failure BackupFolderMissing(const std::string& backupPath);

// Replaces the folder's plain files by its encrypted container, with a backup copy in the backup
// folder recorded in paths.dat.  The plain files are deleted only after both copies are complete
// and flushed; at every moment the folder holds its plain files, or its container, or both.
FolderResult EncryptFolder(const FolderTask& task, const FolderObserver& observer);

// The folder's encrypted container: the first file of its listing named as ContainerName names one
// (in any letter case), whatever other files sort before it; a plain file kept beside it (one that
// changed while the folder was encrypted) may well come first.
std::optional<std::string> FindContainer(const platform::OpenFolder& folder);

// Replaces the folder's encrypted container (FindContainer) by the files it holds, written into
// this folder under their stored names wherever the container was made.  The container is
// deciphered straight into the files, its header checked before any of them is written, and it is
// deleted only after they are all in place and flushed.
FolderResult DecryptFolder(const FolderTask& task, const FolderObserver& observer);

} // namespace morvane
