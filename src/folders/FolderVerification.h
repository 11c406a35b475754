#pragma once

#include "folders/FolderEncryption.h"

#include <string>

namespace morvane
{

// What one copy of a folder's container proved to be.
enum class CopyState {
    Whole,       // its check matches: it gives back exactly what was encrypted
    Unchecked,   // it reads as a container but carries no check (an earlier version made it)
    Damaged,     // made with these key components, but its check does not match, its trailer is
                 // damaged or cut off, or its bytes no longer read as a container
    NotReadable, // no container under these key components: other ones, or damage
    OtherFolder, // the backup copy: a whole container, but made of another folder
    Missing,     // the backup copy is not there
    Failed,      // it could not be read (the reason says why)
};

struct CopyVerdict {
    CopyState state = CopyState::Missing;
    std::string reason = {}; // for Damaged, NotReadable and Failed
};

struct FolderVerification {
    // Done: both copies were looked at.  PassedOver: the folder holds no container.  Failed:
    // nothing could be looked at, and `failure` says why.
    FolderOutcome outcome = FolderOutcome::Done;
    Failure failure = {};
    std::string container = {}; // its name in the folder and in the backup folder
    CopyVerdict inFolder = {};
    CopyVerdict backup = {};

    // Whether a copy gives the folder's files back proved whole: decrypting would succeed.
    bool hasWholeCopy() const;
};

// Reads the folder's container (FindContainer) and its backup copy through to their ends under the
// task's key components and compares their checks, as decrypting would, and writes nothing.  A
// container without a trailer whose backup copy has one counts as damaged: its trailer was cut off;
// and a copy that reads as no container counts as damaged when the other copy's trailer reads.
FolderVerification VerifyFolder(const FolderTask& task, const FolderObserver& observer);

} // namespace morvane
