#pragma once

#include "platform/OpenFolder.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace morvane
{

// A question about a plain file as it stands now, by its index; asked on several threads at once.
using PlainFileCheck = std::function<bool(std::size_t index, const platform::FileIdentity& now)>;

// The plain files that were not simply taken away, by the names they stand under in the folder,
// in the order of their indices.
struct PlainFilesLeft {
    // No longer the file its container holds (the user changed it since it was read): kept.
    std::vector<std::string> changed = {};
    // Wiping only: a file that cannot be opened for writing cannot be wiped, and is kept, plain,
    // under its own name (or, left over from an earlier run whose name is taken again, under its
    // hidden wiping name).  It never stops the work: one such file must not hold up every run.
    std::vector<std::string> notWiped = {};
    // Wiping only: a file with other names (hard links, as backups made with `cp -al` have) is
    // not overwritten, for that would zero every copy: this name alone is deleted, and its bytes
    // stay under the others.
    std::vector<std::string> linked = {};
};

// Takes a folder's plain files `names` away once its container stands complete, on a few
// threads at once: on a disk that discards freed blocks each delete waits for the disk, and the
// waits overlap.  Each file is checked just before it goes; one that fails `unchanged` is kept.
// One that is gone already is passed over.
//
// Wiping, each file is opened for writing first, then renamed to a hidden name of its own
// (".morvane-wipe-N", N its index), found to be the very file opened, and overwritten with
// zeros; the file system is flushed once for all of them, and then they are deleted.  While a
// file is being overwritten it no longer stands under its name, so that a run that finishes
// stopped work tells a file this program was wiping (hidden: overwritten again and deleted with
// the others) from one the user wrote since (under its name: checked).  Such a hidden file is
// touched only when it is the file recorded at that index (`recorded`: the same file, though
// renaming and a part overwritten may have changed its times).  A failure to write zeros is
// returned, and the file stays under its hidden name, perhaps partly overwritten, for the next
// run to finish.
//
// Any failure stops the work after the files in hand; running it again goes on from there.
Status RemovePlainFiles(const platform::OpenFolder& folder, const std::vector<std::string>& names,
                        bool wipe, const PlainFileCheck& unchanged, const PlainFileCheck& recorded,
                        PlainFilesLeft& left);

} // namespace morvane
