// setup.exe's command line as a Windows user meets it (morvane-setup's is checked on Linux by
// tests/installer/check_setup_options.sh).

#include "installer/CommandLine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace morvane::test
{
namespace
{

// A Windows user runs the setup program as setup.exe: every text its command line prints names
// it so.
TEST(SetupCommandLineTest, NamesTheProgramAsWindowsRunsIt)
{
    const struct {
        std::vector<std::string> arguments;
        int status;
        const char* start; // of what is printed, standard output or else standard error
    } cases[] = {
        {{"--help"}, 0, "Usage: setup.exe [--install | --help | --version]\n"},
        {{"--version"}, 0, "setup.exe "},
        {{"--bogus"}, 2, "setup.exe: unknown argument: --bogus\nUsage: setup.exe ["},
        {{"--install", "--install"}, 2, "setup.exe: --install is given once\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        const auto answer = installer::ReadCommandLine(c.arguments);
        EXPECT_EQ(answer.action, installer::CommandLineAnswer::Action::Exit);
        EXPECT_EQ(answer.exitStatus, c.status);
        const std::string& printed = c.status == 0 ? answer.out : answer.err;
        EXPECT_TRUE(printed.starts_with(c.start)) << printed;
        EXPECT_EQ((answer.out + answer.err).find("morvane-setup"), std::string::npos) << printed;
    }
}

} // namespace
} // namespace morvane::test
