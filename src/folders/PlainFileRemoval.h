#pragma once

#include "platform/OpenFolder.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace morvane
{

// Takes the plain files out of a folder once its container stands complete: deletes them, or,
// when they are to be wiped, renames each to a hidden name of its own (".morvane-wipe-N", N its
// place in the folder's list) and overwrites it with zeros, flushes the file system once for all
// of them, and deletes them.  While a file is being overwritten it no longer stands under its
// name, so a run that finishes interrupted work tells a file this program was wiping (hidden, to
// be finished) from one the user changed since (under its name, to be kept).
class PlainFileRemoval
{
public:
    PlainFileRemoval(const platform::OpenFolder& folder, bool wipe) : m_folder(folder), m_wipe(wipe)
    {
    }

    // Deletes the file `name`, the one at `index` of the list; or hides and overwrites it.  A file
    // that cannot be overwritten is not deleted: the failure is returned, and the file stays
    // under its hidden name (perhaps partly overwritten) for the next run to finish.
    Status remove(std::string_view name, std::size_t index);
    // When wiping: the hidden files that an interrupted wiping of a list of `count` files left,
    // overwritten (again), to be deleted with the others.
    Status takeUpInterrupted(std::size_t count);
    // Flushes the overwritten files, deletes them, and flushes the folder's entries.
    Status finish();

private:
    static std::string WipingName(std::size_t index);

    const platform::OpenFolder& m_folder;
    bool m_wipe;
    std::vector<std::size_t> m_overwritten;
};

} // namespace morvane
