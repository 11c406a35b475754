#include "cli/CliCommands.h"

#include "cli/CommandTable.h"
#include "cli/Usage.h"
#include "common/FixedFolders.h"

#include <algorithm>
#include <ostream>

namespace morvane::cli
{

namespace
{

// Prints the problem and the usage of `command`, or of every command.
int UsageError(const Context& context, const std::string& problem, const Command* command = nullptr)
{
    context.err << Printable(problem) << "\n" << (command ? UsageOf(*command) : FullUsage());
    return Refused;
}

// help [COMMAND]: the usage of one command, or of all when none is named.
int Help(const Context& context, const std::string& about)
{
    if (about.empty()) {
        context.out << FullUsage();
        return Success;
    }
    const Command* command = FindCommand(about);
    if (!command)
        return UsageError(context, "Unknown command: " + about);
    context.out << UsageOf(*command);
    return Success;
}

} // namespace

int RunCommand(std::vector<std::string> args, std::istream& in, std::ostream& out,
               std::ostream& err, bool progressOnTerminal, bool askOnTerminal)
{
    // --quiet, anywhere: no progress line even on a terminal.
    if (const auto quiet = std::find(args.begin(), args.end(), "--quiet"); quiet != args.end()) {
        args.erase(quiet);
        progressOnTerminal = false;
    }
    const Context context{in, out, err, progressOnTerminal, askOnTerminal};
    if (args.empty())
        return UsageError(context, "Expected a command.");
    const std::string& name = args[0];
    // Questions about the tool itself touch nothing on disk.
    if (name == "--version" || name == "version") {
        out << "morvane-cli " << MORVANE_VERSION << "\n";
        return Success;
    }
    if (name == "help" || name == "--help")
        return Help(context, args.size() > 1 ? args[1] : "");
    if (std::find(args.begin(), args.end(), "--help") != args.end())
        return Help(context, name);

    const Command* command = FindCommand(name);
    if (!command)
        return UsageError(context, "Unknown command: " + name);
    const ParsedArguments parsed =
        ParseArguments(*command, std::vector<std::string>(args.begin() + 1, args.end()));
    if (!parsed.problem.empty())
        return UsageError(context, parsed.problem, parsed.unknownOption ? command : nullptr);
    if (Status folders = EnsureFixedFolders(); !folders)
        return Report(context, folders.failure());
    return command->run(context, parsed.arguments);
}

} // namespace morvane::cli
