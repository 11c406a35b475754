#pragma once

#include "cli/Arguments.h"
#include "cli/CliContext.h"

#include <cstddef>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

namespace morvane::cli
{

// The commands of morvane-cli, each told once: the usage, the help, the parsing of the options
// and the bash completion are all made from this table.

// Whether an option must be given, and how the usage shows it.
enum class Need {
    Optional, // shown in brackets
    Together, // given all together or none; its run of neighbours shown in one pair of brackets
    Shown,    // shown bare; when it is missing the command itself says what is wrong
    Required, // shown bare; the command is refused without it
};

struct Option {
    std::string_view name;
    // The usage's word for its value; a flag has none.
    std::string_view value = {};
    Need need = Need::Optional;
    // The only values it takes, when it names them: the usage shows them as its value
    // ("low|medium|high"), the parsing refuses any other and the completion offers them.
    std::span<const std::string_view> choices = {};
    // Its value names a file: the completion offers file names.
    bool namesFile = false;

    bool takesValue() const { return !value.empty() || !choices.empty(); }
};

// What the completion offers for the operands.
enum class OperandKind { None, Files, Folders, Commands };

inline constexpr std::size_t Unlimited = std::numeric_limits<std::size_t>::max();

// The words after the options.
struct Operands {
    std::string_view usage = {}; // "IN OUT", "FOLDER..."
    std::size_t least = 0;
    std::size_t most = 0;
    OperandKind kind = OperandKind::None;
};

// Runs a command whose arguments fit it.
using Handler = int (*)(const Context& context, const Arguments& arguments);

struct Command {
    std::string_view name;
    std::vector<Option> options;
    Operands operands;
    // Told, with the whole usage, when the arguments do not fit the command.
    std::string_view problem = {};
    // None for the questions about the tool itself (help, --version), which the dispatch answers
    // before any command runs.
    Handler run = nullptr;
};

// Every command, in the order of the usage.
const std::vector<Command>& Commands();
// The command of that name; null when there is none.
const Command* FindCommand(std::string_view name);

// The options every command takes (--help and --quiet), which the dispatch handles.
inline constexpr std::string_view CommonOptions[] = {"--help", "--quiet"};

} // namespace morvane::cli
