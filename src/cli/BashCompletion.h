#pragma once

#include <string>

namespace morvane::cli
{

// The bash completion script of morvane-cli, made from its table of commands: the commands,
// each command's options, the choices of an option that has them, nothing after an option whose
// value is free text, and files, folders or command names where a command takes them.
std::string BashCompletion();

} // namespace morvane::cli
