#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace morvane::cli
{

// Runs one morvane-cli command (the arguments after the program name).  Returns the exit status:
// 0 on success, 2 on a refusal or failure, whose message goes to `err`, 3 when encrypt or decrypt
// passed over a folder and nothing failed.  Progress lines go to a
// terminal only, and only a terminal is asked questions (elsewhere the answer is No) or for key
// components that the command line does not give.  `in` is standard input.
int RunCommand(std::vector<std::string> args, std::istream& in, std::ostream& out,
               std::ostream& err, bool progressOnTerminal, bool askOnTerminal);

} // namespace morvane::cli
