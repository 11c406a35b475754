#pragma once

#include "keysystem/KeyComponents.h"
#include "platform/Result.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace morvane::cli
{

inline constexpr int Success = 0;
inline constexpr int Refused = 2;

struct Context {
    std::ostream& out;
    std::ostream& err;
    bool progressOnTerminal;
};

// A text for the terminal: control characters (which could clear the screen or move the cursor
// and print over what is there) shown as \xNN.  Names read from containers, lists and Systems
// are printed through it.
std::string Printable(std::string_view text);

// Prints a refusal or failure as the window would show it, and answers the exit status.
int Report(const Context& context, const Failure& failure);
// Prints the problem and the usage of `command` (of every command when it has none).
int UsageError(const Context& context, const std::string& problem, std::string_view command = {});
// The usage of one command (its lines of the usage text), or of all when `command` is empty;
// empty for a command there is none of.
std::string UsageOf(std::string_view command);
// The first argument that looks like an option (it starts with "-") and that the command's
// usage does not name; the values of its options are not looked at.  Empty when there is none.
std::string UnknownOption(std::string_view command, const std::vector<std::string>& args);

// Takes "--key1 T --key2 T --key3 T" out of the arguments; the others are left in
// `positional`.  False when a key is missing or has no text after it.
bool ParseKeys(const std::vector<std::string>& args, KeyTexts& keys,
               std::vector<std::string>& positional);

// Takes a flag such as "--replace" out of the arguments; whether it was there.
bool TakeFlag(std::vector<std::string>& args, std::string_view flag);

// The System's depth as sysdepth.dat gives it (0 when it cannot be read, which every key
// check then refuses).
std::int64_t SystemDepthOnDisk();

} // namespace morvane::cli
