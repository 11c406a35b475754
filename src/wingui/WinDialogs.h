#pragma once

#include "windowlogic/Dialogs.h"

#include <functional>
#include <string>
#include <vector>
#include <windows.h>

namespace morvane::wingui
{

// Opens a help page, a host file, in whatever shows it.
using PageOpener = std::function<void(const std::string& hostFile)>;

// The system's handler for the page's type (ShellExecuteW "open"), over `owner`: no browser
// control is embedded, so the pages open in the user's own browser.
PageOpener OpenWithShell(HWND owner);

// Opens the modal windows over `owner`.  Help pages missing from the application folder are
// looked for in `helpFolders` (host folders), and opened through `openPage`.
class WinDialogs : public ui::Dialogs
{
public:
    WinDialogs(HWND owner, std::vector<std::string> helpFolders, PageOpener openPage)
        : m_owner(owner), m_helpFolders(std::move(helpFolders)), m_openPage(std::move(openPage))
    {
    }

    void openHelp(const std::string& page) override;
    void openAbout() override;
    bool openCreateSystem() override;
    std::string openSelectPath(PickMode mode, const std::string& backupPath) override;
    void openRestoreBackups(const std::string& backupPath, bool hasWindowsFolder) override;

private:
    // A window that this build does not have yet: the user is told what to use meanwhile.
    void tellMissing(const char* title) const;

    HWND m_owner;
    std::vector<std::string> m_helpFolders;
    PageOpener m_openPage;
};

// The help folder beside the program, where the zip and setup put it.
std::vector<std::string> InstalledHelpFolders();

} // namespace morvane::wingui
