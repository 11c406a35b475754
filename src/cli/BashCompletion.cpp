/*
 * Builds the completion script as text from three parts. A fixed start gets the command names and
 * the common options in place of its placeholders. Then comes one case arm per command, made from
 * its table entry. A fixed end picks what to offer from the options and takes that the arm set.
 * The script finds the command as the first word after the program name that does not start with
 * "-".
 */
#include "cli/BashCompletion.h"

#include "cli/CommandTable.h"

namespace morvane::cli
{

namespace
{

const char* const Start =
    R"(# bash completion for morvane-cli: its commands, each command's options, and files or folders
# where a command takes them.  Made from morvane-cli's own table of commands when it is built.
_morvane_cli()
{
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}
    local commands="@COMMANDS@"
    local command="" word
    for word in "${COMP_WORDS[@]:1:COMP_CWORD-1}"; do
        case $word in
            -*) ;;
            *) command=$word; break ;;
        esac
    done

    if [[ -z $command ]]; then
        COMPREPLY=($(compgen -W "$commands @COMMON@" -- "$cur"))
        return
    fi

    local options="@COMMON@" takes=none
    case $command in
)";

const char* const End = R"(    esac

    if [[ $takes == commands ]]; then
        COMPREPLY=($(compgen -W "$commands" -- "$cur"))
    elif [[ $cur == -* || $takes == none ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
    elif [[ $takes == folders ]]; then
        COMPREPLY=($(compgen -d -- "$cur"))
    else
        COMPREPLY=($(compgen -f -- "$cur"))
    fi
}
complete -o filenames -F _morvane_cli morvane-cli
)";

// Puts the separator only between words, so a single word comes back alone and no words give an
// empty text.
std::string Joined(const auto& words, std::string_view separator)
{
    std::string text;
    for (const auto& word : words) {
        if (!text.empty())
            text += separator;
        text += word;
    }
    return text;
}

std::string Replaced(std::string text, std::string_view placeholder, const std::string& by)
{
    // Each search resumes after the inserted text, so every occurrence is replaced (@COMMON@
    // appears twice) and a replacement that contains the placeholder is not scanned again.
    for (auto at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + by.size()))
        text.replace(at, placeholder.size(), by);
    return text;
}

// The completion's word for what the operands are.
std::string KindWord(OperandKind kind)
{
    switch (kind) {
    case OperandKind::Files:
        return "files";
    case OperandKind::Folders:
        return "folders";
    case OperandKind::Commands:
        return "commands";
    case OperandKind::None:
        break;
    }
    // Reached for None and for any value outside the named kinds, so the completion then offers
    // only options.
    return "none";
}

// One arm of the `case $command`: the command's options, what follows an option that takes a
// value, and what its operands are.
std::string Arm(const Command& command)
{
    const std::string indent(12, ' ');
    std::string arm = std::string(8, ' ') + std::string(command.name) + ")\n";
    std::vector<std::string_view> names;
    std::vector<std::string_view> freeText;
    std::string valueArms;
    // Example: for encipher, the three key options take free text, so nothing is offered after one
    // of them. --keys-from names a file and gets file names. All four go into options.
    for (const Option& option : command.options) {
        names.push_back(option.name);
        if (!option.choices.empty())
            valueArms += indent + "    " + std::string(option.name) +
                         ") COMPREPLY=($(compgen -W \"" + Joined(option.choices, " ") +
                         "\" -- \"$cur\")); return ;;\n";
        else if (option.namesFile)
            valueArms += indent + "    " + std::string(option.name) +
                         ") COMPREPLY=($(compgen -f -- \"$cur\")); return ;;\n";
        else if (option.takesValue())
            freeText.push_back(option.name);
    }
    if (!names.empty())
        arm += indent + "options+=\" " + Joined(names, " ") + "\"\n";
    if (!valueArms.empty() || !freeText.empty()) {
        arm += indent + "case $prev in\n" + valueArms;
        if (!freeText.empty())
            arm += indent + "    " + Joined(freeText, " | ") + ") return ;;\n";
        arm += indent + "esac\n";
    }
    // takes tells the script's end what to offer for a word that does not start with "-".
    arm += indent + "takes=" + KindWord(command.operands.kind) + " ;;\n";
    return arm;
}

} // namespace

std::string BashCompletion()
{
    std::vector<std::string_view> names;
    std::string arms;
    for (const Command& command : Commands()) {
        names.push_back(command.name);
        // The script never takes a word that starts with "-" for the command (--version).
        if (!command.name.starts_with('-'))
            arms += Arm(command);
    }
    // Every command, --version included, is offered as a first word; only the arms leave --version
    // out.
    std::string start = Replaced(Start, "@COMMANDS@", Joined(names, " "));
    start = Replaced(start, "@COMMON@", Joined(CommonOptions, " "));
    return start + arms + End;
}

} // namespace morvane::cli
