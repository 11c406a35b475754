#include "cli/CliContext.h"

#include "keysystem/SystemFiles.h"
#include "keysystem/SystemNameFile.h"

#include <algorithm>
#include <map>
#include <ostream>

namespace morvane::cli
{

namespace
{

const char* const Usage =
    "usage: morvane-cli encipher --key1 T --key2 T --key3 T IN OUT\n"
    "       morvane-cli decipher --key1 T --key2 T --key3 T IN OUT\n"
    "       morvane-cli merge FOLDER OUT\n"
    "       morvane-cli extract [--replace] CONTAINER\n"
    "       morvane-cli encrypt [--wipe] --key1 T --key2 T --key3 T FOLDER...\n"
    "       morvane-cli decrypt [--replace] --key1 T --key2 T --key3 T FOLDER...\n"
    "       morvane-cli list\n"
    "       morvane-cli create-system --name TEXT [--key1-count N] [--depth D]\n"
    "                   [--key2-count N] [--key3-count N] [--style low|medium|high]\n"
    "       morvane-cli copy-system FOLDER\n"
    "       morvane-cli restore-system FOLDER\n"
    "       morvane-cli delete-system [--yes]\n"
    "       morvane-cli show-system\n"
    "       morvane-cli help [COMMAND]\n"
    "       morvane-cli --version\n";

// Told with the whole usage only.
const char* const Options =
    "--quiet, with any command, leaves out the progress line on standard error.\n";

} // namespace

std::string Printable(std::string_view text)
{
    static const char hex[] = "0123456789abcdef";
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // C0 controls, DEL, and the C1 controls as UTF-8 writes them (0xC2 0x80 to 0xC2 0x9F).
        const bool c1 = byte == 0xC2 && i + 1 < text.size() &&
                        (static_cast<unsigned char>(text[i + 1]) & 0xE0) == 0x80;
        if (byte >= 0x20 && byte != 0x7F && !c1) {
            shown += static_cast<char>(byte);
            continue;
        }
        const unsigned char shownByte = c1 ? static_cast<unsigned char>(text[++i]) : byte;
        shown += "\\x";
        shown += hex[shownByte >> 4];
        shown += hex[shownByte & 15];
    }
    return shown;
}

std::string UsageOf(std::string_view command)
{
    if (command.empty())
        return std::string(Usage) + Options;
    std::string lines;
    bool inCommand = false;
    std::string_view rest = Usage;
    while (!rest.empty()) {
        const std::string_view line = rest.substr(0, rest.find('\n') + 1);
        rest.remove_prefix(line.size());
        const auto at = line.find("morvane-cli ");
        if (at == std::string_view::npos) {
            if (inCommand) // a continuation line of the command's usage
                lines += line;
            continue;
        }
        const std::string_view named = line.substr(at + 12);
        inCommand = named.starts_with(command) &&
                    (named.size() == command.size() || named[command.size()] == ' ' ||
                     named[command.size()] == '\n');
        if (inCommand)
            lines += "usage: " + std::string(line.substr(at));
    }
    return lines;
}

int Report(const Context& context, const Failure& failure)
{
    context.err << Printable(failure.text) << "\n";
    return Refused;
}

int UsageError(const Context& context, const std::string& problem, std::string_view command)
{
    const std::string usage = UsageOf(command);
    context.err << Printable(problem) << "\n" << (usage.empty() ? UsageOf({}) : usage);
    return Refused;
}

std::string UnknownOption(std::string_view command, const std::vector<std::string>& args)
{
    // The usage names each option; one written "--name WORD" takes a value, "[--name]" none.
    std::map<std::string, bool, std::less<>> takesValue;
    const std::string usage = UsageOf(command);
    for (std::size_t at = usage.find("--"); at != std::string::npos; at = usage.find("--", at)) {
        const std::size_t end = usage.find_first_of(" ]\n", at);
        const std::string name = usage.substr(at, end - at);
        takesValue[name] =
            usage[end] == ' ' && usage.compare(end + 1, 2, "--") != 0 && usage[end + 1] != '[';
        at = end;
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.size() < 2 || arg[0] != '-')
            continue;
        const auto known = takesValue.find(arg);
        if (known == takesValue.end())
            return arg;
        if (known->second)
            ++i;
    }
    return {};
}

bool ParseKeys(const std::vector<std::string>& args, KeyTexts& keys,
               std::vector<std::string>& positional)
{
    std::map<std::string, std::string*> options{
        {"--key1", &keys.key1}, {"--key2", &keys.key2}, {"--key3", &keys.key3}};
    std::map<std::string, bool> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const auto option = options.find(args[i]);
        if (option == options.end()) {
            positional.push_back(args[i]);
            continue;
        }
        if (i + 1 == args.size())
            return false;
        seen[args[i]] = true;
        *option->second = args[++i];
    }
    return seen.size() == options.size();
}

bool TakeFlag(std::vector<std::string>& args, std::string_view flag)
{
    const auto found = std::find(args.begin(), args.end(), flag);
    if (found == args.end())
        return false;
    args.erase(found);
    return true;
}

std::int64_t SystemDepthOnDisk()
{
    return ReadSystemDepth(SystemPaths().sysDepth).value_or(0);
}

} // namespace morvane::cli
