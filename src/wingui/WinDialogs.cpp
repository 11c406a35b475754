#include "wingui/WinDialogs.h"

#include "windowlogic/AboutTexts.h"
#include "windowlogic/HelpPages.h"
#include "wingui/AboutWindow.h"
#include "wingui/CreateSystemWindow.h"
#include "wingui/RestoreBackupsWindow.h"
#include "wingui/SelectPathWindow.h"
#include "wingui/WinText.h"

#include <shellapi.h>

namespace morvane::wingui
{

PageOpener OpenWithShell(HWND owner)
{
    return [owner](const std::string& hostFile) {
        const std::wstring file = Wide(hostFile);
        ::ShellExecuteW(owner, L"open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    };
}

void WinDialogs::openHelp(const std::string& page)
{
    m_openPage(HelpPageFile(page, m_helpFolders));
}

void WinDialogs::openAbout()
{
    AboutWindow(m_owner, MakeAboutTexts(MORVANE_VERSION)).runModal();
}

bool WinDialogs::openCreateSystem()
{
    CreateSystemWindow window(m_owner, m_prompter);
    window.runModal();
    return window.systemCreated();
}

std::string WinDialogs::openSelectPath(PickMode mode, const std::string& backupPath)
{
    SelectPathWindow window(m_owner, mode, backupPath, m_prompter);
    window.runModal();
    return window.pickedPath();
}

void WinDialogs::openRestoreBackups(const std::string& backupPath, bool hasWindowsFolder)
{
    RestoreBackupsWindow(m_owner, backupPath, hasWindowsFolder, m_prompter).runModal();
}

std::vector<std::string> InstalledHelpFolders()
{
    std::wstring program(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size()));
        if (length < program.size()) {
            program.resize(length);
            break;
        }
        program.resize(program.size() * 2);
    }
    std::vector<std::string> folders;
    const auto slash = program.find_last_of(L'\\');
    if (slash != std::wstring::npos) {
        if (auto folder = HostPath(program.substr(0, slash + 1) + L"help"))
            folders.push_back(std::move(*folder));
    }
    return folders;
}

} // namespace morvane::wingui
