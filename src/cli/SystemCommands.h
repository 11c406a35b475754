#pragma once

#include "cli/Arguments.h"
#include "cli/CliContext.h"

#include <string_view>

namespace morvane::cli
{

// The values of create-system's --style, in the order of KeyStyle.
inline constexpr std::string_view StyleNames[] = {"low", "medium", "high"};

// create-system --name TEXT [--key1-count N] [--depth D] [--key2-count N] [--key3-count N]
//               [--style low|medium|high]
int CreateSystemCommand(const Context& context, const Arguments& arguments);
// copy-system FOLDER, restore-system FOLDER
int CopySystemCommand(const Context& context, const Arguments& arguments, bool restore);
// delete-system [--yes]
int DeleteSystemCommand(const Context& context, const Arguments& arguments);
// show-system: the name line and how many entries each key box lists.
int ShowSystemCommand(const Context& context, const Arguments& arguments);

} // namespace morvane::cli
