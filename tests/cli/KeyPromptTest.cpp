#include "support/TempPrefix.h"
#include "support/TestSystem.h"

#include <cerrno>
#include <filesystem>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

namespace morvane::test
{
namespace
{

// morvane-cli on a terminal of its own (a pseudo-terminal), typed at as a user would.
class TerminalRun
{
public:
    explicit TerminalRun(const std::vector<std::string>& args)
    {
        m_child = ::forkpty(&m_terminal, nullptr, nullptr, nullptr);
        if (m_child == 0) {
            std::vector<char*> argv{const_cast<char*>(MORVANE_CLI)};
            for (const auto& arg : args)
                argv.push_back(const_cast<char*>(arg.c_str()));
            argv.push_back(nullptr);
            ::execv(MORVANE_CLI, argv.data());
            ::_exit(127);
        }
    }
    ~TerminalRun()
    {
        if (m_terminal >= 0)
            ::close(m_terminal);
    }

    // What the terminal shows until `text` has been shown (or the program ends, or ten seconds
    // pass with nothing new).
    std::string readUntil(const std::string& text)
    {
        while (m_shown.find(text) == std::string::npos && readSome()) {
        }
        const auto at = m_shown.find(text);
        const std::size_t end = at == std::string::npos ? m_shown.size() : at + text.size();
        std::string shown = m_shown.substr(0, end);
        m_shown.erase(0, end);
        return shown;
    }
    void type(const std::string& text)
    {
        ASSERT_EQ(::write(m_terminal, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    // The rest of what is shown, and the exit status.
    int finish(std::string& rest)
    {
        while (readSome()) {
        }
        rest = m_shown;
        int status = 0;
        ::waitpid(m_child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    bool readSome()
    {
        pollfd ready{m_terminal, POLLIN, 0};
        if (::poll(&ready, 1, 10'000) <= 0)
            return false;
        char block[256];
        const ssize_t got = ::read(m_terminal, block, sizeof block);
        if (got <= 0)
            return false; // the program ended and closed the terminal
        m_shown.append(block, static_cast<std::size_t>(got));
        return true;
    }

    int m_terminal = -1;
    pid_t m_child = -1;
    std::string m_shown;
};

class KeyPromptTest : public TempPrefixTest
{
};

// With no keys on the command line, a terminal is asked for them, and what is typed is not
// shown: only the line breaks are.
TEST_F(KeyPromptTest, KeysTypedOnTheTerminalAreNotShown)
{
    WriteTestSystem({20, 2, 9, 3, 50, 50, 5});
    const std::string plain = prefix() + "/plain";
    writeHost(plain, std::string(5000, 'p'));
    TerminalRun withOptions(
        {"encipher", "--key1", "2", "--key2", "7", "--key3", "3", plain, prefix() + "/expected"});
    std::string rest;
    ASSERT_EQ(withOptions.finish(rest), 0) << rest;

    TerminalRun prompted({"encipher", "--quiet", plain, prefix() + "/out"});
    const char* const typed[] = {"2", "7", "3"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(prompted.readUntil("Key Component " + std::to_string(i + 1) + ": "),
                  std::string(i == 0 ? "" : "\r\n") + "Key Component " + std::to_string(i + 1) +
                      ": ");
        prompted.type(std::string(typed[i]) + "\n");
    }
    EXPECT_EQ(prompted.finish(rest), 0);
    EXPECT_EQ(rest, "\r\n");
    EXPECT_EQ(readHost(prefix() + "/out"), readHost(prefix() + "/expected"));
}

// The input ending before the keys are typed does nothing.
TEST_F(KeyPromptTest, InputEndedAtThePromptDoesNothing)
{
    WriteTestSystem({3, 1, 1, 1, 5, 10, 7});
    writeHost(prefix() + "/in", "data");
    TerminalRun prompted({"encipher", prefix() + "/in", prefix() + "/out"});
    prompted.readUntil("Key Component 1: ");
    prompted.type("\x04"); // Ctrl-D: the end of the input
    std::string rest;
    EXPECT_EQ(prompted.finish(rest), 2);
    EXPECT_NE(rest.find("No key components were typed."), std::string::npos) << rest;
    EXPECT_FALSE(std::filesystem::exists(prefix() + "/out"));
}

} // namespace
} // namespace morvane::test
