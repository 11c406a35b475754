#include "cli/CliCommands.h"

#include "cli/FileCommands.h"
#include "cli/FolderCommands.h"
#include "cli/SystemCommands.h"
#include "common/FixedFolders.h"

#include <algorithm>
#include <ostream>

namespace morvane::cli
{

int RunCommand(std::vector<std::string> args, std::ostream& out, std::ostream& err,
               bool progressOnTerminal, bool askOnTerminal)
{
    // --quiet, anywhere: no progress line even on a terminal.
    if (TakeFlag(args, "--quiet"))
        progressOnTerminal = false;
    const Context context{out, err, progressOnTerminal};
    if (args.empty())
        return UsageError(context, "Expected a command.");
    const std::string& command = args[0];
    // Questions about the tool itself touch nothing on disk.
    if (command == "--version" || command == "version") {
        out << "morvane-cli " << MORVANE_VERSION << "\n";
        return Success;
    }
    const bool askedForHelp = command == "help" || command == "--help" ||
                              std::find(args.begin(), args.end(), "--help") != args.end();
    if (askedForHelp) {
        const std::string about =
            command == "help" || command == "--help" ? (args.size() > 1 ? args[1] : "") : command;
        const std::string usage = UsageOf(about);
        if (usage.empty())
            return UsageError(context, "Unknown command: " + about);
        out << usage;
        return Success;
    }
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (UsageOf(command).empty())
        return UsageError(context, "Unknown command: " + command);
    if (const std::string option = UnknownOption(command, rest); !option.empty())
        return UsageError(context, "Unknown option: " + option, command);
    if (Status folders = EnsureFixedFolders(); !folders)
        return Report(context, folders.failure());

    if (command == "encipher" || command == "decipher")
        return CipherCommand(context, rest,
                             command == "encipher" ? CipherDirection::Encipher
                                                   : CipherDirection::Decipher);
    if (command == "merge")
        return MergeCommand(context, rest);
    if (command == "extract")
        return ExtractCommand(context, rest);
    if (command == "encrypt" || command == "decrypt")
        return FolderCommand(context, rest,
                             command == "encrypt" ? CipherDirection::Encipher
                                                  : CipherDirection::Decipher);
    if (command == "list")
        return ListCommand(context, rest);
    if (command == "create-system")
        return CreateSystemCommand(context, rest);
    if (command == "copy-system" || command == "restore-system")
        return CopySystemCommand(context, rest, command == "restore-system");
    if (command == "delete-system")
        return DeleteSystemCommand(context, rest, askOnTerminal);
    if (command == "show-system")
        return ShowSystemCommand(context, rest);
    return UsageError(context, "Unknown command: " + command);
}

} // namespace morvane::cli
