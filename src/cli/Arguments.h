#pragma once

#include "keysystem/KeyComponents.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace morvane::cli
{

struct Command;

// The arguments after a command's name, sorted by its options.
struct Arguments {
    // Each option given, with its value (empty for a flag); the last value of one given twice.
    std::map<std::string, std::string, std::less<>> options;
    std::vector<std::string> operands;

    bool has(std::string_view option) const { return options.find(option) != options.end(); }
    std::string value(std::string_view option, std::string_view fallback = {}) const;
    // The texts of --key1, --key2 and --key3.
    KeyTexts keys() const;
};

struct ParsedArguments {
    Arguments arguments;
    // Empty when the arguments fit the command; else what is wrong, as it is told.
    std::string problem;
    // The problem is an option the command does not have: its own usage is shown, not the whole.
    bool unknownOption = false;
};

// Sorts the arguments by the command's options.  A word that starts with "-" is an option
// unless it is the value of the one before it; one that the command does not have is refused
// before anything else is looked at.  Then the arguments fit when every option that takes a
// value has one, no flag is given twice, every required option is there, the options that go
// together are all there or none, the operands are as many as the command takes, and a value
// with choices is one of them.
ParsedArguments ParseArguments(const Command& command, const std::vector<std::string>& args);

} // namespace morvane::cli
