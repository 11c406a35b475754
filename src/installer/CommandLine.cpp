/*
 * Turns the setup program's arguments into one answer: open the window, install from the terminal,
 * or exit with text and a status. Unknown arguments are refused first, then --help outranks
 * --version, which outranks --install, whatever order they come in.
 */
#include "installer/CommandLine.h"

#include <algorithm>

namespace morvane::installer
{

namespace
{

using Action = CommandLineAnswer::Action;

// MORVANE_SETUP_PROGRAM names the setup program as its user runs it: "morvane-setup" on Linux,
// "setup.exe" on Windows.
constexpr const char* Usage =
    "Usage: " MORVANE_SETUP_PROGRAM " [--install | --help | --version]\n"
    "Opens the window \"Brisel Hard Disk Setup\".  Install lays out Morvane's folders on drive\n"
    "C: of the prefix (BRISEL_PREFIX) and copies into c:\\brisel\\hard\\ the programs that stand\n"
    "beside " MORVANE_SETUP_PROGRAM " and the help pages found there or in ../share/morvane/help.\n"
    "  --install  install without the window; status 0 only when everything was installed\n"
    "  --help     print this text and exit\n"
    "  --version  print the version and exit\n";

// Every refusal ends with status 2, nothing on standard output, and on standard error the problem
// followed by the whole usage.
CommandLineAnswer Refused(const std::string& problem)
{
    return {Action::Exit, 2, "", MORVANE_SETUP_PROGRAM ": " + problem + "\n" + Usage};
}

} // namespace

CommandLineAnswer ReadCommandLine(const std::vector<std::string>& arguments)
{
    if (arguments.empty())
        return {Action::OpenWindow, 0, "", ""};
    const auto unknown = std::find_if(arguments.begin(), arguments.end(), [](const auto& argument) {
        return argument != "--help" && argument != "--version" && argument != "--install";
    });
    if (unknown != arguments.end())
        return Refused("unknown argument: " + *unknown);
    // Checked before --version, so "--version --help" prints the usage.
    if (std::find(arguments.begin(), arguments.end(), "--help") != arguments.end())
        return {Action::Exit, 0, Usage, ""};
    if (std::find(arguments.begin(), arguments.end(), "--version") != arguments.end())
        return {Action::Exit, 0, MORVANE_SETUP_PROGRAM " " MORVANE_VERSION "\n", ""};
    // Only --install can remain here, so two arguments mean it was repeated: "--install --install"
    // is refused.
    if (arguments.size() > 1)
        return Refused("--install is given once");
    return {Action::Install, 0, "", ""};
}

} // namespace morvane::installer
