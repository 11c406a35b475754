#pragma once

#include "cli/CliContext.h"

namespace morvane::cli
{

// encipher / decipher IN OUT, merge FOLDER OUT, extract CONTAINER.
int CipherCommand(const Context& context, const std::vector<std::string>& args,
                  CipherDirection direction);
int MergeCommand(const Context& context, const std::vector<std::string>& args);
int ExtractCommand(const Context& context, std::vector<std::string> args);

} // namespace morvane::cli
