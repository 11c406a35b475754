#include "cli/SystemCommands.h"

#include "cli/CliControls.h"
#include "keysystem/CreateSystem.h"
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

// The messages a command showed: on standard output when it succeeded, else on standard error.
int Finish(const Context& context, const std::vector<ui::Message>& told, bool succeeded)
{
    for (const auto& message : told)
        (succeeded ? context.out : context.err) << message.text << "\n";
    return succeeded ? Success : Refused;
}

bool Told(const std::vector<ui::Message>& told, const std::string& text)
{
    for (const auto& message : told) {
        if (message.text == text)
            return true;
    }
    return false;
}

// The controls of the main window's System display, in memory.
struct MemoryDisplay {
    MemoryLabel label;
    MemoryComboBox key1, key2, key3;
    SystemDisplay display{label, key1, key2, key3};
};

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

    MemoryTextBox name, key1, depth, key2, key3;
    MemoryLabel label;
    ProgressLine line(context, "");
    ReportingProgressBar bar([&](int percent) {
        line.setLabel(label.text());
        if (line.observer().progress)
            line.observer().progress(percent);
    });
    NoWindow window;
    CliPrompter prompter(context.err, false, false);
    SecureRandomSource random;
    bool closed = false;
    bool created = false;
    CreateSystemWindow create(
        {name, key1, depth, key2, key3, label, bar},
        {prompter, window, [&] { closed = true; }, [&] { created = true; }, random});
    create.Open();
    create.Activate();
    if (closed)
        return Finish(context, prompter.told, false);
    name.setText(options["--name"]);
    key1.setText(options["--key1-count"]);
    depth.setText(options["--depth"]);
    key2.setText(options["--key2-count"]);
    key3.setText(options["--key3-count"]);
    create.SetStyle(styles.at(options["--style"]));
    create.CreateSystem();
    return Finish(context, prompter.told, created);
}

int CopySystemCommand(const Context& context, const std::vector<std::string>& args, bool restore)
{
    if (args.size() != 1)
        return UsageError(context, "Expected FOLDER.");
    const auto folder = platform::AsDrivePath(args[0]);
    if (!folder || !platform::FolderExists(*folder))
        return Report(context, {"The folder " + args[0] + " does not exist.", "Folder Missing"});
    CliPrompter prompter(context.err, false, false);
    NoWindow window;
    MemoryLabel status;
    const MaintenanceServices services{prompter, window, status, [&](PickMode) { return *folder; }};
    MemoryDisplay display;
    if (restore)
        RestoreSystem(services, display.display);
    else
        CopySystem(services);
    return Finish(
        context, prompter.told,
        Told(prompter.told, restore ? "System has been Restored." : "System has been Copied."));
}

int DeleteSystemCommand(const Context& context, const std::vector<std::string>& args,
                        bool askOnTerminal)
{
    const bool yes = args.size() == 1 && args[0] == "--yes";
    if (!args.empty() && !yes)
        return UsageError(context, "delete-system takes only --yes.");
    CliPrompter prompter(context.err, yes, askOnTerminal);
    NoWindow window;
    MemoryLabel status;
    const MaintenanceServices services{prompter, window, status,
                                       [](PickMode) { return std::string(); }};
    MemoryDisplay display;
    DeleteSystem(services, display.display);
    return Finish(context, prompter.told, Told(prompter.told, "System has been Deleted"));
}

int ShowSystemCommand(const Context& context, const std::vector<std::string>& args)
{
    if (!args.empty())
        return UsageError(context, "show-system takes no arguments.");
    MemoryDisplay display;
    LoadSystem(display.display);
    context.out << display.label.text() << "\n";
    const MemoryComboBox* boxes[] = {&display.key1, &display.key2, &display.key3};
    for (int n = 0; n < 3; ++n)
        context.out << "Key Component " << n + 1 << ": " << boxes[n]->count() << "\n";
    return Success;
}

} // namespace morvane::cli
