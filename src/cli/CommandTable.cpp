/*
 * Builds the table of commands once, on first use, and looks commands up in it by exact name. Each
 * entry ties option rules, operand counts and a refusal text to a handler. The handlers here are
 * captureless lambdas that fix the cipher direction or the copy flag before calling the shared
 * command functions.
 */
#include "cli/CommandTable.h"

#include "cli/FileCommands.h"
#include "cli/FolderCommands.h"
#include "cli/SystemCommands.h"

#include <algorithm>

namespace morvane::cli
{

namespace
{

// The key components on the command line are there for scripts: while the command runs, every
// user of the host can read them.  --keys-from reads them from a file or standard input; with
// neither, they are asked for on the terminal.
constexpr Option Key1{"--key1", "T", Need::Together};
constexpr Option Key2{"--key2", "T", Need::Together};
constexpr Option Key3{"--key3", "T", Need::Together};
// Optional and with namesFile set, so the completion offers file names after it. Being Optional,
// it may come alongside the key options or without them.
constexpr Option KeysFrom{"--keys-from", "FILE", Need::Optional, {}, true};
// A flag: it has no value word and no choices, so takesValue is false.
constexpr Option Replace{"--replace"};

std::vector<Command> MakeCommands()
{
    // Captureless, so each lambda converts to the Handler function pointer.
    const auto encipher = [](const Context& context, const Arguments& arguments) {
        return CipherCommand(context, arguments, CipherDirection::Encipher);
    };
    const auto decipher = [](const Context& context, const Arguments& arguments) {
        return CipherCommand(context, arguments, CipherDirection::Decipher);
    };
    const auto encrypt = [](const Context& context, const Arguments& arguments) {
        return FolderCommand(context, arguments, CipherDirection::Encipher);
    };
    const auto decrypt = [](const Context& context, const Arguments& arguments) {
        return FolderCommand(context, arguments, CipherDirection::Decipher);
    };
    const auto copySystem = [](const Context& context, const Arguments& arguments) {
        return CopySystemCommand(context, arguments, false);
    };
    const auto restoreSystem = [](const Context& context, const Arguments& arguments) {
        return CopySystemCommand(context, arguments, true);
    };
    // Exactly two operands. The folders entry below takes from one up to Unlimited.
    const Operands inOut{"IN OUT", 2, 2, OperandKind::Files};
    const Operands folders{"FOLDER...", 1, Unlimited, OperandKind::Folders};
    const Operands folder{"FOLDER", 1, 1, OperandKind::Folders};
    const char* const keysInOut = "Expected --key1, --key2, --key3, IN and OUT.";
    const char* const keysFolders = "Expected --key1, --key2, --key3 and at least one FOLDER.";
    // The order here is the order of the usage. create-system's --name is Shown, so parsing does
    // not refuse it when it is missing. --style takes its value from StyleNames through choices.
    // help and --version have no handler or problem text, because the dispatch answers them first.
    return {
        {"encipher", {Key1, Key2, Key3, KeysFrom}, inOut, keysInOut, encipher},
        {"decipher", {Key1, Key2, Key3, KeysFrom}, inOut, keysInOut, decipher},
        {"merge",
         {},
         {"FOLDER OUT", 2, 2, OperandKind::Files},
         "Expected FOLDER and OUT.",
         MergeCommand},
        {"extract",
         {Replace},
         {"CONTAINER", 1, 1, OperandKind::Files},
         "Expected CONTAINER.",
         ExtractCommand},
        {"encrypt", {{"--wipe"}, Key1, Key2, Key3, KeysFrom}, folders, keysFolders, encrypt},
        {"decrypt", {Replace, Key1, Key2, Key3, KeysFrom}, folders, keysFolders, decrypt},
        {"verify", {Key1, Key2, Key3, KeysFrom}, folders, keysFolders, VerifyCommand},
        {"list", {}, {}, "list takes no arguments.", ListCommand},
        {"create-system",
         {{"--name", "TEXT", Need::Shown},
          {"--key1-count", "N"},
          {"--depth", "D"},
          {"--key2-count", "N"},
          {"--key3-count", "N"},
          {"--style", {}, Need::Optional, StyleNames}},
         {},
         "Expected --name TEXT and the optional counts, depth and style.",
         CreateSystemCommand},
        {"copy-system", {Replace}, folder, "Expected FOLDER.", copySystem},
        {"restore-system", {}, folder, "Expected FOLDER.", restoreSystem},
        {"delete-system", {{"--yes"}}, {}, "delete-system takes only --yes.", DeleteSystemCommand},
        {"show-system", {}, {}, "show-system takes no arguments.", ShowSystemCommand},
        {"help", {}, {"[COMMAND]", 0, 1, OperandKind::Commands}},
        {"--version", {}, {}},
    };
}

} // namespace

const std::vector<Command>& Commands()
{
    // Built on the first call; a function-local static is initialised once, even when threads call
    // at the same time.
    static const std::vector<Command> commands = MakeCommands();
    return commands;
}

const Command* FindCommand(std::string_view name)
{
    const auto& commands = Commands();
    const auto found =
        std::find_if(commands.begin(), commands.end(),
                     [name](const Command& command) { return command.name == name; });
    // The pointer points into the static table, so it stays valid while the program runs.
    return found == commands.end() ? nullptr : &*found;
}

} // namespace morvane::cli
