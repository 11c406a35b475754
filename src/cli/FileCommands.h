#pragma once

#include "cli/Arguments.h"
#include "cli/CliContext.h"

namespace morvane::cli
{

// encipher / decipher IN OUT, merge FOLDER OUT, extract CONTAINER.
int CipherCommand(const Context& context, const Arguments& arguments, CipherDirection direction);
int MergeCommand(const Context& context, const Arguments& arguments);
int ExtractCommand(const Context& context, const Arguments& arguments);

} // namespace morvane::cli
