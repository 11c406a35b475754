#include "cli/KeyInput.h"

#include "platform/Console.h"
#include "platform/FileOps.h"

#include <algorithm>
#include <array>
#include <istream>
#include <ostream>

namespace morvane::cli
{

namespace
{

// More than a key component ever needs: a record number, or the path of a K1 file.
constexpr std::size_t MostPerKey = 1024;
// Three keys of that length, with their line breaks.
constexpr std::size_t MostKeysText = 3 * (MostPerKey + 2);

const char* const KeysTitle = "Key Components";

// Key Components 1, 2 and 3 on the first three lines of `text` (the last may lack its break).
Result<KeyTexts> KeysOfLines(std::string_view text, const std::string& source)
{
    std::array<std::string, 3> keys;
    for (std::string& key : keys) {
        if (text.empty())
            return Failure{source + " holds fewer than three lines: Key Components 1, 2 and 3, one "
                                    "to a line.",
                           KeysTitle};
        const auto end = std::min(text.find('\n'), text.size());
        key = text.substr(0, end);
        if (key.ends_with('\r'))
            key.pop_back();
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return KeyTexts{keys[0], keys[1], keys[2]};
}

// Three lines of standard input, and no more: what follows them is left for the questions.
std::string ThreeLinesOf(std::istream& in)
{
    std::string text;
    int lines = 0;
    char c = 0;
    while (lines < 3 && text.size() < MostKeysText && in.get(c)) {
        text += c;
        lines += c == '\n' ? 1 : 0;
    }
    return text;
}

Result<KeyTexts> KeysTypedAtPrompt(const Context& context)
{
    KeyTexts keys;
    std::string* const wanted[] = {&keys.key1, &keys.key2, &keys.key3};
    for (int i = 0; i < 3; ++i) {
        context.err << std::flush;
        const auto typed =
            platform::ReadUnshownLine("Key Component " + std::to_string(i + 1) + ": ", MostPerKey);
        if (!typed)
            return Failure{"No key components were typed.", KeysTitle};
        *wanted[i] = *typed;
    }
    return keys;
}

} // namespace

Result<KeyTexts> GatherKeys(const Context& context, const Arguments& arguments)
{
    const bool onCommandLine = arguments.has("--key1");
    if (onCommandLine && arguments.has("--keys-from"))
        return Failure{"Give the key components with --key1, --key2 and --key3 or with "
                       "--keys-from, not both.",
                       KeysTitle};
    if (onCommandLine)
        return arguments.keys();
    if (arguments.has("--keys-from")) {
        const std::string file = arguments.value("--keys-from");
        if (file == "-")
            return KeysOfLines(ThreeLinesOf(context.in), "Standard input");
        const auto text = platform::ReadWholeFile(file, static_cast<std::int64_t>(MostKeysText),
                                                  platform::Readers::OwnerOnly);
        if (!text)
            return text.failure();
        return KeysOfLines(*text, file);
    }
    if (context.askOnTerminal)
        return KeysTypedAtPrompt(context);
    return Failure{"No key components were given: add --keys-from FILE (or - for standard "
                   "input), or run the command on a terminal to type them.",
                   KeysTitle};
}

} // namespace morvane::cli
