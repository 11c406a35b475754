/*
 * Turns morvane-setup's arguments into a CommandLineAnswer without starting any window system.
 * With no arguments the window opens. Any other argument is refused first, with status 2 and the
 * usage on standard error. Otherwise --help wins over --version, so "--version --help" prints the
 * usage.
 */
#include "setup/CommandLine.h"

#include <algorithm>

namespace morvane::installer
{

namespace
{

constexpr const char* Usage =
    "Usage: morvane-setup [--help | --version]\n"
    "Opens the window \"Brisel Hard Disk Setup\".  Install lays out Morvane's folders on drive\n"
    "C: of the prefix (BRISEL_PREFIX) and copies into c:\\brisel\\hard\\ the programs that stand\n"
    "beside morvane-setup and the help pages found there or in ../share/morvane/help.\n"
    "  --help     print this text and exit\n"
    "  --version  print the version and exit\n";

} // namespace

CommandLineAnswer ReadCommandLine(const std::vector<std::string>& arguments)
{
    if (arguments.empty())
        return {true, 0, "", ""};
    // The refusal names the first unknown argument only, so "--help -x -y" reports -x.
    const auto unknown = std::find_if(arguments.begin(), arguments.end(), [](const auto& argument) {
        return argument != "--help" && argument != "--version";
    });
    if (unknown != arguments.end())
        return {false, 2, "", "morvane-setup: unknown argument: " + *unknown + "\n" + Usage};
    if (std::find(arguments.begin(), arguments.end(), "--help") != arguments.end())
        return {false, 0, Usage, ""};
    return {false, 0, std::string("morvane-setup ") + MORVANE_VERSION + "\n", ""};
}

} // namespace morvane::installer
