#pragma once

#include "platform/OpenFolder.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace morvane
{

// Whether a plain file, as it stands now, is still the file its container holds.  Asked on
// several threads at once.
using StillInContainer = std::function<bool(std::size_t index, const platform::FileIdentity& now)>;

// Takes a folder's plain files `names` away once its container stands complete, on a few
// threads at once: on a disk that discards freed blocks each delete waits for the disk, and the
// waits overlap.  Each file is checked just before it goes; one that fails the check (the user
// changed it since it was read into the container) is kept, and its index goes to `kept`, in
// ascending order.  One that is gone already is passed over.
//
// Wiping, each file is first renamed to a hidden name of its own (".morvane-wipe-N", N its index)
// and overwritten with zeros; the file system is flushed once for all of them, and then they are
// deleted.  While a file is being overwritten it no longer stands under its name, so that a run
// that finishes stopped work tells a file this program was wiping (hidden: overwritten again and
// deleted with the others) from one the user wrote since (under its name: checked).  A file that
// cannot be overwritten is not deleted: the failure is returned, and the file stays under its
// hidden name, perhaps partly overwritten, for the next run to finish.
//
// Any failure stops the work after the files in hand; running it again goes on from there.
Status RemovePlainFiles(const platform::OpenFolder& folder, const std::vector<std::string>& names,
                        bool wipe, const StillInContainer& unchanged,
                        std::vector<std::size_t>& kept);

} // namespace morvane
