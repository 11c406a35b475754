#include "cli/SystemCommands.h"

#include "cli/CliPrompter.h"
#include "cli/ProgressLine.h"
#include "keysystem/CreateSystem.h"
#include "keysystem/SystemInPlace.h"
#include "keysystem/SystemMaintenance.h"
#include "platform/DriveMap.h"
#include "platform/FileOps.h"

#include <map>
#include <ostream>

namespace morvane::cli
{

namespace
{

// Options of the form --name VALUE; false when one is unknown or has no value.
bool ParseOptions(const std::vector<std::string>& args, std::map<std::string, std::string>& options)
{
    for (std::size_t i = 0; i < args.size(); i += 2) {
        if (!options.count(args[i]) || i + 1 == args.size())
            return false;
        options[args[i]] = args[i + 1];
    }
    return true;
}

// What a System command told: on standard output when it did what was asked, else on standard
// error.  `told` are the messages shown on the way, before the outcome's own.
int Finish(const Context& context, const std::vector<ui::Message>& told,
           const SystemOutcome& outcome)
{
    std::ostream& stream = outcome.done() ? context.out : context.err;
    for (const auto& message : told)
        stream << Printable(message.text) << "\n";
    if (!outcome.message.text.empty())
        stream << Printable(outcome.message.text) << "\n";
    return outcome.done() ? Success : Refused;
}

} // namespace

int CreateSystemCommand(const Context& context, const std::vector<std::string>& args)
{
    std::map<std::string, std::string> options{{"--name", ""},           {"--key1-count", "10"},
                                               {"--depth", "20"},        {"--key2-count", "1000"},
                                               {"--key3-count", "1000"}, {"--style", "low"}};
    if (!ParseOptions(args, options))
        return UsageError(context,
                          "Expected --name TEXT and the optional counts, depth and style.");
    const std::map<std::string, KeyStyle> styles{
        {"low", KeyStyle::Low}, {"medium", KeyStyle::Medium}, {"high", KeyStyle::High}};
    if (!styles.count(options["--style"]))
        return UsageError(context, "The style is low, medium or high.");

    if (SystemOutcome allowed = CheckCreateAllowed(); !allowed.done())
        return Finish(context, {}, allowed);
    const SystemRecipe recipe{options["--name"],       options["--key1-count"],
                              options["--depth"],      options["--key2-count"],
                              options["--key3-count"], styles.at(options["--style"])};
    ProgressLine line(context, "");
    const CreateObserver observer{[&](const std::string& phase) { line.setLabel(phase); },
                                  line.observer().progress};
    SecureRandomSource random;
    const SystemOutcome created = CreateNewSystem(recipe, random, platform::Now, observer);
    line.clear();
    return Finish(context, {}, created);
}

int CopySystemCommand(const Context& context, const std::vector<std::string>& args, bool restore)
{
    if (args.size() != 1)
        return UsageError(context, "Expected FOLDER.");
    const auto folder = platform::AsDrivePath(args[0]);
    if (!folder || !platform::FolderExists(*folder))
        return Report(context, {"The folder " + args[0] + " does not exist.", "Folder Missing"});
    return Finish(context, {}, restore ? RestoreSystemFrom(*folder) : CopySystemTo(*folder));
}

int DeleteSystemCommand(const Context& context, const std::vector<std::string>& args,
                        bool askOnTerminal)
{
    const bool yes = args.size() == 1 && args[0] == "--yes";
    if (!args.empty() && !yes)
        return UsageError(context, "delete-system takes only --yes.");
    CliPrompter prompter(context.err, yes, askOnTerminal);
    const SystemOutcome outcome = DeleteSystemFiles(prompter);
    return Finish(context, prompter.told, outcome);
}

int ShowSystemCommand(const Context& context, const std::vector<std::string>& args)
{
    if (!args.empty())
        return UsageError(context, "show-system takes no arguments.");
    const SystemInPlace system = ReadSystemInPlace();
    context.out << Printable(system.nameLine) << "\n";
    const std::size_t counts[] = {system.key1Numbers.size(),
                                  static_cast<std::size_t>(system.key2Records),
                                  static_cast<std::size_t>(system.key3Records)};
    for (int n = 0; n < 3; ++n)
        context.out << "Key Component " << n + 1 << ": " << counts[n] << "\n";
    return Success;
}

} // namespace morvane::cli
