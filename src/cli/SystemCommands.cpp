/*
 * Runs the System commands: create, copy or restore, delete and show. Each hands its SystemOutcome
 * to Finish, which prints the messages gathered on the way and the outcome's own. It writes to
 * standard output and returns Success when the outcome is done; otherwise it writes to standard
 * error and returns Refused. Create and copy first refuse early, through a creation check or a
 * missing folder, before any work starts.
 */
#include "cli/SystemCommands.h"

#include "cli/CliPrompter.h"
#include "cli/ProgressLine.h"
#include "keysystem/CreateSystem.h"
#include "keysystem/SystemInPlace.h"
#include "keysystem/SystemMaintenance.h"
#include "platform/DriveMap.h"
#include "platform/FileOps.h"
#include "selection/DirsFile.h"

#include <algorithm>
#include <iterator>
#include <ostream>

namespace morvane::cli
{

namespace
{

// What a System command told: on standard output when it did what was asked, else on standard
// error.  `told` are the messages shown on the way, before the outcome's own.
int Finish(const Context& context, const std::vector<ui::Message>& told,
           const SystemOutcome& outcome)
{
    std::ostream& stream = outcome.done() ? context.out : context.err;
    for (const auto& message : told)
        stream << Printable(message.text) << "\n";
    // An outcome with empty text adds no line.
    if (!outcome.message.text.empty())
        stream << Printable(outcome.message.text) << "\n";
    return outcome.done() ? Success : Refused;
}

} // namespace

int CreateSystemCommand(const Context& context, const Arguments& arguments)
{
    // The parsing let only the names of the styles through; none given is the first.
    const auto style = std::find(std::begin(StyleNames), std::end(StyleNames),
                                 arguments.value("--style", StyleNames[0]));
    // Checked before the recipe and progress line exist, so a refusal prints only its message.
    if (SystemOutcome allowed = CheckCreateAllowed(); !allowed.done())
        return Finish(context, {}, allowed);
    // Counts and depth pass on as text, with defaults when absent; the style is its position in
    // StyleNames plus one, so "low" gives 1 and "high" 3.
    const SystemRecipe recipe{arguments.value("--name"),
                              arguments.value("--key1-count", "10"),
                              arguments.value("--depth", "20"),
                              arguments.value("--key2-count", "1000"),
                              arguments.value("--key3-count", "1000"),
                              static_cast<KeyStyle>(style - std::begin(StyleNames) + 1)};
    ProgressLine line(context, "");
    // Only percentages are passed on, not byte counts, so the line never shows a rate or time
    // left; each phase name replaces the label.
    const CreateObserver observer{[&](const std::string& phase) { line.setLabel(phase); },
                                  line.observer().progress};
    SecureRandomSource random;
    const SystemOutcome created = CreateNewSystem(recipe, random, platform::Now, observer);
    line.clear();
    return Finish(context, {}, created);
}

int CopySystemCommand(const Context& context, const Arguments& arguments, bool restore)
{
    const std::vector<std::string>& args = arguments.operands;
    const auto folder = platform::AsDrivePath(args[0]);
    if (!folder || !platform::FolderExists(*folder))
        return Report(context, {"The folder " + args[0] + " does not exist.", "Folder Missing"});
    // Restoring needs neither the list nor --replace.
    if (restore)
        return Finish(context, {}, RestoreSystemFrom(*folder));
    // Without --replace, System files already in the folder are kept: nobody is asked.
    const bool replace = arguments.has("--replace");
    // Set inside the question callback, so the --replace hint can follow the outcome's messages.
    bool declined = false;
    const auto listed = ReadDirsFile();
    if (!listed)
        return Report(context, listed.failure());
    // Each question is answered with --replace; when that is no, the question is printed so the
    // user sees what was kept.
    const SystemOutcome copied = CopySystemTo(*folder, *listed, [&](const ui::Message& question) {
        declined = !replace;
        if (declined)
            context.err << Printable(question.text) << "\n";
        return replace;
    });
    const int status = Finish(context, {}, copied);
    if (declined)
        context.err << "Add --replace to replace them.\n";
    return status;
}

int DeleteSystemCommand(const Context& context, const Arguments& arguments)
{
    // --yes and whether the terminal may ask decide how questions are answered; the messages it
    // told are printed before the outcome.
    CliPrompter prompter(context.err, arguments.has("--yes"), context.askOnTerminal);
    const SystemOutcome outcome = DeleteSystemFiles(prompter);
    return Finish(context, prompter.told, outcome);
}

int ShowSystemCommand(const Context& context, const Arguments&)
{
    const SystemInPlace system = ReadSystemInPlace();
    context.out << Printable(system.nameLine) << "\n";
    // Key Component 1 counts the numbers listed; 2 and 3 count records. The command returns
    // Success whatever the System holds.
    const std::size_t counts[] = {system.key1Numbers.size(),
                                  static_cast<std::size_t>(system.key2Records),
                                  static_cast<std::size_t>(system.key3Records)};
    for (int n = 0; n < 3; ++n)
        context.out << "Key Component " << n + 1 << ": " << counts[n] << "\n";
    return Success;
}

} // namespace morvane::cli
