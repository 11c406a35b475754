#include "support/CliProcess.h"

#include "support/TestHost.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace morvane::test
{

namespace
{

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

#ifdef _WIN32

namespace
{

// One argument as the C run-time's parser reads it back: quoted when it holds a blank or a
// quote, with the backslashes before a quote doubled.
std::string Quoted(const std::string& arg)
{
    if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos)
        return arg;
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (const char c : arg) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, '\\');
    quoted += '"';
    return quoted;
}

// A program named without a folder is the one beside the test program.
std::string Beside(const std::string& program)
{
    if (program.find_first_of("/\\") != std::string::npos)
        return program;
    char self[MAX_PATH + 1] = {};
    const DWORD length = ::GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string folder(self, length);
    return folder.substr(0, folder.find_last_of("/\\") + 1) + program;
}

std::string WithoutCarriageReturns(std::string text)
{
    std::string lines;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            lines += text[i];
    }
    return lines;
}

HANDLE Inheritable(const std::string& path, DWORD access, DWORD disposition)
{
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return ::CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                         disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Waits until the child has ended.  Under Wine, a process that a thread of its own kills (the
// fault seam's kill: TerminateProcess on itself) while other threads are inside Wine may keep
// that one thread waiting for ever on a lock of Wine's, after the others are gone.  The main
// thread of a program ends last, with the process; when it has ended and the process still has
// not after a while, the kill is finished from here, with the exit code it ended the main thread
// with.
void WaitForEnd(const PROCESS_INFORMATION& child)
{
    const HANDLE process[] = {child.hProcess, child.hThread};
    if (::WaitForMultipleObjects(2, process, FALSE, INFINITE) == WAIT_OBJECT_0)
        return;
    constexpr DWORD Grace = 30'000; // milliseconds
    if (::WaitForSingleObject(child.hProcess, Grace) == WAIT_OBJECT_0)
        return;
    DWORD code = 0;
    ::GetExitCodeThread(child.hThread, &code);
    ::TerminateProcess(child.hProcess, code);
    ::WaitForSingleObject(child.hProcess, INFINITE);
}

} // namespace

CliOutcome RunCliProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& fault, const std::string& scratchFolder)
{
    const std::string outFile = scratchFolder + "/stdout";
    const std::string errFile = scratchFolder + "/stderr";
    const std::string path = Beside(program);
    std::string commandLine = Quoted(path);
    for (const auto& arg : args)
        commandLine += " " + Quoted(arg);
    HANDLE out = Inheritable(outFile, GENERIC_WRITE, CREATE_ALWAYS);
    HANDLE err = Inheritable(errFile, GENERIC_WRITE, CREATE_ALWAYS);
    HANDLE in = Inheritable("NUL", GENERIC_READ, OPEN_EXISTING);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    // The child inherits the environment as it is when it starts.
    SetEnvironment("MORVANE_TEST_FAULT", fault);
    PROCESS_INFORMATION child{};
    // Wine now and then fails to start a process at all under load (ERROR_INTERNAL_ERROR, before
    // any of the program runs): that start is tried again; a program that cannot start still fails.
    BOOL started = FALSE;
    for (int attempt = 0; attempt < 3 && !started; ++attempt) {
        started = ::CreateProcessA(path.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                                   nullptr, nullptr, &startup, &child);
        if (!started && ::GetLastError() != ERROR_INTERNAL_ERROR)
            break;
    }
    UnsetEnvironment("MORVANE_TEST_FAULT");
    ::CloseHandle(out);
    ::CloseHandle(err);
    ::CloseHandle(in);
    CliOutcome outcome;
    if (!started) {
        ADD_FAILURE() << "cannot start " << path << ": error " << ::GetLastError();
        return outcome;
    }
    WaitForEnd(child);
    DWORD code = 0;
    ::GetExitCodeProcess(child.hProcess, &code);
    ::CloseHandle(child.hProcess);
    ::CloseHandle(child.hThread);
    // The fault seam ends a killed process with 137, as a shell shows SIGKILL.
    outcome.killed = code == 137;
    outcome.exitCode = outcome.killed ? -1 : static_cast<int>(code);
    // The program's output is text: CR LF on Windows, compared as LF.
    outcome.out = WithoutCarriageReturns(ReadFile(outFile));
    outcome.err = WithoutCarriageReturns(ReadFile(errFile));
    return outcome;
}

#else

CliOutcome RunCliProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& fault, const std::string& scratchFolder)
{
    const std::string outFile = scratchFolder + "/stdout";
    const std::string errFile = scratchFolder + "/stderr";
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        if (!fault.empty())
            setenv("MORVANE_TEST_FAULT", fault.c_str(), 1);
        if (!freopen(outFile.c_str(), "w", stdout) || !freopen(errFile.c_str(), "w", stderr))
            _exit(126);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    CliOutcome outcome;
    outcome.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.out = ReadFile(outFile);
    outcome.err = ReadFile(errFile);
    return outcome;
}

#endif

} // namespace morvane::test
