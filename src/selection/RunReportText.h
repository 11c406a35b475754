#pragma once

#include "selection/FolderRun.h"

#include <string>
#include <vector>

namespace morvane
{

// How a folder of a run that was not encrypted or decrypted went, and why, in one line that the
// window's closing message and morvane-cli both show ("Passed over c:\data: it already holds an
// encrypted file"); empty for a folder that was done.
std::string NotDoneLine(const FolderReport& folder, CipherDirection direction);
// A selected folder that the run ended before.
std::string NotReachedLine(const UnreachedFolder& folder);
// Every folder of the run that was not done, in list order: those worked on, then those not
// reached.
std::vector<std::string> NotDoneLines(const RunReport& report, CipherDirection direction);

// Whether a folder of the run failed or was refused, as opposed to being passed over on purpose.
bool FolderFailed(const FolderReport& folder);

} // namespace morvane
