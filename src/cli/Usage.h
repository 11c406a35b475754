#pragma once

#include "cli/CommandTable.h"

#include <string>

namespace morvane::cli
{

// "usage: morvane-cli NAME OPTIONS OPERANDS", wrapped to a terminal's 80 columns.
std::string UsageOf(const Command& command);
// The usage of every command, then what the options every command takes do.
std::string FullUsage();

} // namespace morvane::cli
