#pragma once

#include "cipher/CipherDirection.h"
#include "platform/ui/Prompter.h"
#include "selection/FolderRun.h"

namespace morvane
{

// The one message box that ends an Encrypt or Decrypt run.
//   - A run that could not start, or whose keys were refused before any folder was done: that
//     refusal alone.
//   - Every selected folder done: "Encryption Completed" / "Decryption Completed", titled "Done".
//   - Otherwise how many of the selected folders were done ("Nothing was encrypted." when none
//     was), and a line for each folder that was not, saying why; a critical icon when one failed.
// Done folders add what was left beside their container (hidden files, files that changed).
ui::Message RunClosingMessage(const RunReport& report, CipherDirection direction);

} // namespace morvane
