#include "cli/CliCommands.h"

#include "common/FixedFolders.h"
#include "common/FolderPaths.h"
#include "engine/CipherPass.h"
#include "engine/ContainerSplitter.h"
#include "engine/MergeWriter.h"
#include "engine/SystemSetup.h"
#include "keysystem/SystemFiles.h"
#include "keysystem/SystemNameFile.h"
#include "platform/DriveMap.h"
#include "platform/FileOps.h"
#include "platform/FolderListing.h"

#include <functional>
#include <map>
#include <ostream>

namespace morvane::cli {

namespace {

constexpr int Success = 0;
constexpr int Refused = 2;

const char* const Usage =
    "usage: morvane-cli encipher --key1 T --key2 T --key3 T IN OUT\n"
    "       morvane-cli decipher --key1 T --key2 T --key3 T IN OUT\n"
    "       morvane-cli merge FOLDER OUT\n"
    "       morvane-cli extract CONTAINER\n";

struct Context {
    std::ostream& out;
    std::ostream& err;
    bool progressOnTerminal;
};

int Report(const Context& context, const Failure& failure)
{
    context.err << failure.text << "\n";
    return Refused;
}

int UsageError(const Context& context, const std::string& problem)
{
    context.err << problem << "\n" << Usage;
    return Refused;
}

// A progress line on the terminal, rewritten in place; nothing when the output is not one.
class ProgressLine {
public:
    ProgressLine(const Context& context, std::string label)
        : m_context(context), m_label(std::move(label))
    {
        if (m_context.progressOnTerminal)
            m_observer.progress = [this](int percent) {
                m_context.err << "\r" << m_label << " " << percent << "%" << std::flush;
                m_shown = true;
            };
    }
    ~ProgressLine()
    {
        if (m_shown)
            m_context.err << "\n";
    }
    const ProgressObserver& observer() const { return m_observer; }

private:
    const Context& m_context;
    std::string m_label;
    ProgressObserver m_observer;
    bool m_shown = false;
};

// Splits "--key1 T --key2 T --key3 T" from the positional arguments.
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
        *option->second = args[++i];
        seen[args[i - 1]] = true;
    }
    return seen.size() == options.size();
}

int CipherCommand(const Context& context, const std::vector<std::string>& args, CipherMode mode)
{
    KeyTexts keys;
    std::vector<std::string> files;
    if (!ParseKeys(args, keys, files) || files.size() != 2)
        return UsageError(context, "Expected --key1, --key2, --key3, IN and OUT.");
    const auto direction =
        mode == CipherMode::Encipher ? CipherDirection::Encrypt : CipherDirection::Decrypt;
    const auto depth = ReadSystemDepth(SystemPaths().sysDepth).value_or(0);
    auto schedule = BuildKeySchedule(keys, depth, direction);
    if (!schedule)
        return Report(context, schedule.failure());
    ProgressLine line(context, mode == CipherMode::Encipher ? "Enciphering" : "Deciphering");
    const Status passed = mode == CipherMode::Encipher
                              ? EncryptFile(*schedule, files[0], files[1], line.observer())
                              : DecryptFile(*schedule, files[0], files[1], line.observer());
    return passed ? Success : Report(context, passed.failure());
}

int MergeCommand(const Context& context, const std::vector<std::string>& args)
{
    if (args.size() != 2)
        return UsageError(context, "Expected FOLDER and OUT.");
    const auto folder = platform::AsDrivePath(args[0]);
    if (!folder || !platform::FolderExists(*folder))
        return Report(context, {"The folder " + args[0] + " does not exist.", "Folder Error"});
    std::vector<std::string> files;
    for (const auto& name : platform::ListFiles(*folder))
        files.push_back(JoinPath(*folder, name));
    ProgressLine line(context, "Merging");
    const Status merged = MergeFolder(files, args[1], line.observer());
    return merged ? Success : Report(context, merged.failure());
}

int ExtractCommand(const Context& context, const std::vector<std::string>& args)
{
    if (args.size() != 1)
        return UsageError(context, "Expected CONTAINER.");
    ProgressLine line(context, "Extracting");
    const Status extracted = ExtractContainer(args[0], line.observer());
    return extracted ? Success : Report(context, extracted.failure());
}

} // namespace

int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               bool progressOnTerminal)
{
    const Context context{out, err, progressOnTerminal};
    if (args.empty())
        return UsageError(context, "Expected a command.");
    if (Status folders = EnsureFixedFolders(); !folders)
        return Report(context, folders.failure());
    InitSystemPaths();

    const std::vector<std::string> rest(args.begin() + 1, args.end());
    const std::string& command = args[0];
    if (command == "encipher")
        return CipherCommand(context, rest, CipherMode::Encipher);
    if (command == "decipher")
        return CipherCommand(context, rest, CipherMode::Decipher);
    if (command == "merge")
        return MergeCommand(context, rest);
    if (command == "extract")
        return ExtractCommand(context, rest);
    return UsageError(context, "Unknown command: " + command);
}

} // namespace morvane::cli
