#pragma once

#include "cli/CliContext.h"

namespace morvane::cli
{

// create-system --name TEXT [--key1-count N] [--depth D] [--key2-count N] [--key3-count N]
//               [--style low|medium|high]
int CreateSystemCommand(const Context& context, const std::vector<std::string>& args);
// copy-system FOLDER, restore-system FOLDER
int CopySystemCommand(const Context& context, const std::vector<std::string>& args, bool restore);
// delete-system [--yes]
int DeleteSystemCommand(const Context& context, const std::vector<std::string>& args,
                        bool askOnTerminal);
// show-system: the name line and how many entries each key box lists.
int ShowSystemCommand(const Context& context, const std::vector<std::string>& args);

} // namespace morvane::cli
