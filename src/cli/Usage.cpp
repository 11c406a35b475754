#include "cli/Usage.h"

namespace morvane::cli
{

namespace
{

constexpr std::string_view Program = "morvane-cli ";
// "usage: " and the blanks that line the other commands up under the first.
constexpr std::size_t Indent = 7;
constexpr std::size_t Width = 80;

// "--name TEXT", "--style low|medium|high", "--yes".
std::string Shown(const Option& option)
{
    std::string value(option.value);
    for (std::size_t i = 0; i < option.choices.size(); ++i)
        value += (i == 0 ? "" : "|") + std::string(option.choices[i]);
    return std::string(option.name) + (value.empty() ? "" : " " + value);
}

// The options as the usage shows them, one word each: "--name TEXT", "[--depth D]", and the
// options that go together in one pair of brackets, "[--key1 T --key2 T --key3 T]".
std::vector<std::string> OptionWords(const std::vector<Option>& options)
{
    std::vector<std::string> words;
    for (std::size_t i = 0; i < options.size(); ++i) {
        const Option& option = options[i];
        if (option.need == Need::Together) {
            std::string group = Shown(option);
            while (i + 1 < options.size() && options[i + 1].need == Need::Together)
                group += " " + Shown(options[++i]);
            words.push_back("[" + group + "]");
        } else {
            words.push_back(option.need == Need::Optional ? "[" + Shown(option) + "]"
                                                          : Shown(option));
        }
    }
    return words;
}

// The command's line after `Indent` columns; its continuation lines start under its name.
std::string Synopsis(const Command& command)
{
    std::vector<std::string> words = OptionWords(command.options);
    if (!command.operands.usage.empty())
        words.emplace_back(command.operands.usage);
    const std::size_t start = Indent + Program.size();
    std::string text = std::string(Program) + std::string(command.name);
    std::size_t column = start + command.name.size();
    for (const std::string& word : words) {
        if (column + 1 + word.size() > Width) {
            text += "\n" + std::string(start, ' ') + word;
            column = start + word.size();
        } else {
            text += " " + word;
            column += 1 + word.size();
        }
    }
    return text + "\n";
}

} // namespace

std::string UsageOf(const Command& command)
{
    return "usage: " + Synopsis(command);
}

std::string FullUsage()
{
    std::string text;
    for (const Command& command : Commands())
        text += text.empty() ? UsageOf(command) : std::string(Indent, ' ') + Synopsis(command);
    return text + "--quiet, with any command, leaves out the progress line on standard error.\n";
}

} // namespace morvane::cli
