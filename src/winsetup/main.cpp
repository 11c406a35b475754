// setup.exe: lays out Morvane's folders on drive C:, copies into c:\brisel\hard\ the programs
// and help pages that stand beside it, and adds Morvane to the user's Start menu.

#include "installer/CommandLine.h"
#include "winsetup/SetupInstall.h"
#include "winsetup/SetupWindow.h"
#include "winsetup/StartMenuShortcut.h"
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
    if (answer.action == CommandLineAnswer::Action::Exit) {
        std::fputs(answer.out.c_str(), stdout);
        std::fputs(answer.err.c_str(), stderr);
        return answer.exitStatus;
    }
    // No Programs folder to be had: the shortcut is not made, and the user is told so.
    const std::wstring startMenu = morvane::installer::UserProgramsFolder().value_or(L"");
    if (answer.action == CommandLineAnswer::Action::Install) {
        const auto outcome = morvane::installer::InstallWithShortcut(source, startMenu);
        std::fputs((outcome.message.text + "\n").c_str(), outcome.complete ? stdout : stderr);
        return outcome.complete ? 0 : 2;
    }
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
    morvane::installer::SetupWindow(source, startMenu).runModal();
    return 0;
}
