#pragma once

#include "platform/Result.h"
#include "platform/ui/Prompter.h"
#include "windowlogic/Dialogs.h"

#include <functional>
#include <string>
#include <vector>
#include <windows.h>

namespace morvane::wingui
{

// Opens a help page, a host file, in whatever shows it; says why when it cannot.
using PageOpener = std::function<Status(const std::string& hostFile)>;

// The system's handler for the page's type (ShellExecuteW "open"), over `owner`: no browser
// control is embedded, so the pages open in the user's own browser.
PageOpener OpenWithShell(HWND owner);

// Opens the modal windows over `owner`.  Help pages missing from the application folder are
// looked for in `helpFolders` (host folders), and opened through `openPage`; a page that cannot be
// opened is reported in a message box.  `prompter` stands in for the windows' message boxes
// (tests).
class WinDialogs : public ui::Dialogs
{
public:
    WinDialogs(HWND owner, std::vector<std::string> helpFolders, PageOpener openPage,
               ui::Prompter* prompter = nullptr)
        : m_owner(owner), m_helpFolders(std::move(helpFolders)), m_openPage(std::move(openPage)),
          m_prompter(prompter)
    {
    }

    void openHelp(const std::string& page) override;
    void openAbout() override;
    bool openCreateSystem() override;
    std::string openSelectPath(PickMode mode, const std::string& backupPath) override;
    void openRestoreBackups(const std::string& backupPath, bool hasWindowsFolder) override;

private:
    HWND m_owner;
    std::vector<std::string> m_helpFolders;
    PageOpener m_openPage;
    ui::Prompter* m_prompter;
};

// The program's own folder, where the zip and setup put the help pages beside it.
std::vector<std::string> InstalledHelpFolders();

} // namespace morvane::wingui
