#pragma once

#include "folders/FolderVerification.h"
#include "selection/FolderRun.h"

#include <optional>
#include <string>
#include <vector>

namespace morvane
{

using VerifiedFolder = EntryOutcome<FolderVerification>;
using VerifyReport = EntriesReport<FolderVerification>;

// Verifies the containers of the selected entries from the top (VerifyFolder) and changes nothing:
// not the list, its marks or selection, nor any file.  The run holds the lock of the runs, so that
// no encryption changes a container while it is read, and it does not start while work a crash
// interrupted waits to be finished (its folder's container may be incomplete until then).  The
// key material is loaded once, before the first folder: keys that every folder would refuse end
// it there.
VerifyReport VerifyEntries(const std::vector<std::string>& entries,
                           const std::vector<bool>& selected, const RunSettings& settings,
                           const FolderObserver& observer);

// What a verified folder's copies proved to be, one line for the folder and one for each copy
// ("  in the folder: whole"), or one line for a folder not looked at.
std::vector<std::string> VerificationLines(const VerifiedFolder& folder);

} // namespace morvane
