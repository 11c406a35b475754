// setup.exe: lays out Morvane's folders on drive C: and copies into c:\brisel\hard\ the programs
// and help pages that stand beside it.

#include "installer/CommandLine.h"
#include "installer/Installation.h"
#include "winsetup/SetupWindow.h"
#include "winui/ProgramFolder.h"
#include "winui/WinText.h"

#include <commctrl.h>
#include <cstdio>
#include <shellapi.h>
#include <string>
#include <vector>
#include <windows.h>

namespace
{

using morvane::installer::CommandLineAnswer;

// The arguments after the program's name, as host texts.
std::vector<std::string> Arguments()
{
    int count = 0;
    wchar_t** given = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; given != nullptr && i < count; ++i)
        arguments.push_back(morvane::wingui::HostText(given[i]));
    ::LocalFree(given);
    return arguments;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    const auto answer = morvane::installer::ReadCommandLine(Arguments());
    // The source of everything it installs; a folder the code page cannot name holds none of it.
    const std::string source = morvane::wingui::ProgramFolder().value_or(std::string());
    switch (answer.action) {
    case CommandLineAnswer::Action::Exit:
        std::fputs(answer.out.c_str(), stdout);
        std::fputs(answer.err.c_str(), stderr);
        return answer.exitStatus;
    case CommandLineAnswer::Action::Install: {
        const auto report = morvane::installer::Install(source);
        std::fputs((morvane::installer::OutcomeText(report) + "\n").c_str(),
                   report.complete() ? stdout : stderr);
        return report.complete() ? 0 : 2;
    }
    case CommandLineAnswer::Action::OpenWindow:
        break;
    }
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
    morvane::installer::SetupWindow(source).runModal();
    return 0;
}
