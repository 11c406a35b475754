#pragma once

#include "platform/OpenFolder.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace morvane
{

// Wiping a plain file after encryption: it is first renamed to a hidden name of its own
// (".morvane-wipe-N"), then overwritten with zeros and flushed, then deleted.  While a file is
// being overwritten it no longer stands under its name, so a run that finishes interrupted work
// tells a file half wiped by this program (hidden, to be finished) from one the user changed
// (under its name, to be kept).

// The hidden name the plain file at `index` of a folder's list is wiped under.
std::string WipingName(std::size_t index);

// Renames, overwrites and deletes the plain file `name`.  A file that cannot be overwritten is
// not deleted: the failure is returned, and the file stays under its hidden name (perhaps partly
// overwritten already) for the next run to finish from the journal.
Status WipeAndRemove(const platform::OpenFolder& folder, std::string_view name, std::size_t index);

// Overwrites and deletes the hidden files that an interrupted wiping of a list of `count` plain
// files left in the folder.
Status FinishWiping(const platform::OpenFolder& folder, std::size_t count);

} // namespace morvane
