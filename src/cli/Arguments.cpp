/*
 * Splits a command's argument words into options and operands, then checks them against the
 * command's table entry in three stages. An unknown option stops the scan at once. Next come the
 * operand count and the required and together rules, which give the command's own problem text.
 * Last, a value must be one of its option's choices. The first stage that fails sets the problem.
 */
#include "cli/Arguments.h"

#include "cli/CommandTable.h"

#include <algorithm>

namespace morvane::cli
{

namespace
{

const Option* FindOption(const Command& command, std::string_view name)
{
    // The search is by exact name, so an abbreviation or a "--key1=value" form is not found and is
    // refused as unknown.
    const auto found = std::find_if(command.options.begin(), command.options.end(),
                                    [name](const Option& option) { return option.name == name; });
    return found == command.options.end() ? nullptr : &*found;
}

// "The style is low, medium or high."
std::string WrongChoice(const Option& option)
{
    // Drops the two leading dashes of the name. A single choice gets no separator, and the last
    // pair is joined by " or ".
    std::string text = "The " + std::string(option.name.substr(2)) + " is ";
    for (std::size_t i = 0; i < option.choices.size(); ++i) {
        if (i > 0)
            text += i + 1 == option.choices.size() ? " or " : ", ";
        text += option.choices[i];
    }
    return text + ".";
}

} // namespace

std::string Arguments::value(std::string_view option, std::string_view fallback) const
{
    const auto found = options.find(option);
    // A flag that was given answers its own empty value, not the fallback.
    return found == options.end() ? std::string(fallback) : found->second;
}

KeyTexts Arguments::keys() const
{
    // A key option that was not given yields an empty text.
    return {value("--key1"), value("--key2"), value("--key3")};
}

ParsedArguments ParseArguments(const Command& command, const std::vector<std::string>& args)
{
    ParsedArguments parsed;
    bool fits = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" is a name like any other.
        if (arg.size() < 2 || arg[0] != '-') {
            parsed.arguments.operands.push_back(arg);
            continue;
        }
        const Option* option = FindOption(command, arg);
        if (!option) {
            parsed.problem = "Unknown option: " + arg;
            parsed.unknownOption = true;
            return parsed;
        }
        if (!option->takesValue()) {
            fits = fits && !parsed.arguments.has(arg);
            // operator[] inserts the flag with an empty value. A second use clears fits but the
            // scan goes on, so a later unknown option is still the problem told.
            parsed.arguments.options[arg];
        } else if (i + 1 == args.size()) {
            fits = false;
        } else {
            // The next word is taken as the value even when it starts with "-". A repeated value
            // option keeps its last value and is not refused.
            parsed.arguments.options[arg] = args[++i];
        }
    }

    const std::size_t operands = parsed.arguments.operands.size();
    fits = fits && operands >= command.operands.least && operands <= command.operands.most;
    std::size_t together = 0;
    std::size_t givenTogether = 0;
    for (const Option& option : command.options) {
        fits = fits && (option.need != Need::Required || parsed.arguments.has(option.name));
        // Together options are counted so that the number given must be zero or all of them:
        // giving two of the three keys fails.
        if (option.need == Need::Together) {
            ++together;
            givenTogether += parsed.arguments.has(option.name) ? 1 : 0;
        }
    }
    fits = fits && (givenTogether == 0 || givenTogether == together);
    if (!fits) {
        parsed.problem = command.problem;
        return parsed;
    }
    for (const Option& option : command.options) {
        if (option.choices.empty() || !parsed.arguments.has(option.name))
            continue;
        const std::string given = parsed.arguments.value(option.name);
        if (std::find(option.choices.begin(), option.choices.end(), given) ==
            option.choices.end()) {
            parsed.problem = WrongChoice(option);
            return parsed;
        }
    }
    return parsed;
}

} // namespace morvane::cli
