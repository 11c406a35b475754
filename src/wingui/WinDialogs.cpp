#include "wingui/WinDialogs.h"

#include "windowlogic/AboutTexts.h"
#include "windowlogic/HelpPages.h"
#include "wingui/AboutWindow.h"
#include "wingui/CreateSystemWindow.h"
#include "wingui/RestoreBackupsWindow.h"
#include "wingui/SelectPathWindow.h"
#include "winui/ProgramFolder.h"
#include "winui/WinText.h"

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
    if (auto folder = ProgramFolder())
        return {std::move(*folder)};
    return {};
}

} // namespace morvane::wingui
