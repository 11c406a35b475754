#pragma once

#include "cli/Arguments.h"
#include "cli/CliContext.h"

namespace morvane::cli
{

// encrypt / decrypt FOLDER...: the folders as entries of the saved Selected Folders list, processed
// as the Encrypt and Decrypt buttons process selected entries.
int FolderCommand(const Context& context, const Arguments& arguments, CipherDirection direction);

// verify FOLDER...: each folder's container and its backup copy read through and checked, nothing
// written (not even the list).
int VerifyCommand(const Context& context, const Arguments& arguments);

// list: the saved list with the marks the window shows at start-up.
int ListCommand(const Context& context, const Arguments& arguments);

} // namespace morvane::cli
