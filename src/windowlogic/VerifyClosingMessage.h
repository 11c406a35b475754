#pragma once

#include "platform/ui/Prompter.h"
#include "selection/VerifyRun.h"

namespace morvane
{

// The one message box that ends a Verify run.
//   - A run that could not start, or whose keys were refused before any folder was verified:
//     that refusal alone.
//   - Both copies of every selected folder's container whole: "Every container and its backup
//     copy is whole.", titled "Verified".
//   - Otherwise how many were, and the lines of every other folder (VerificationLines): titled
//     "Damage Found" with a critical icon when a copy is damaged, missing or cannot be read.
ui::Message VerifyClosingMessage(const VerifyReport& report);

} // namespace morvane
