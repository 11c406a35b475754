/*
 * Implements the Windows side of the program's dialogs: each open call builds a modal window over
 * the owner window and, where the window yields a result, reads it after runModal returns. Help
 * pages go through a PageOpener, which OpenWithShell builds on the shell's open verb. A failed
 * Status from it becomes a message shown through the injected prompter or, when none is given,
 * through a WinPrompter made over the owner on the spot.
 */
#include "wingui/WinDialogs.h"

#include "windowlogic/AboutTexts.h"
#include "windowlogic/HelpPages.h"
#include "wingui/AboutWindow.h"
#include "wingui/CreateSystemWindow.h"
#include "wingui/RestoreBackupsWindow.h"
#include "wingui/SelectPathWindow.h"
#include "winui/ProgramFolder.h"
#include "winui/WinPrompter.h"
#include "winui/WinText.h"

#include <shellapi.h>
#include <string>

namespace morvane::wingui
{

namespace
{

// Why the shell could not open `hostFile`, from the code it left (32 or less).
Failure PageNotOpened(const std::string& hostFile, INT_PTR code)
{
    // Missing files and missing associations each get their own sentence. Any other code is quoted
    // by number, so 5 gives "(error 5)".
    const std::string title = "This page cannot be displayed";
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return {"The help file " + hostFile +
                    " was not found.  Reinstalling the program puts the help pages back.",
                title};
    case SE_ERR_NOASSOC:
        return {"The help file " + hostFile +
                    " could not be opened: Windows has no program set to open .htm files.",
                title};
    default:
        return {"The help file " + hostFile + " could not be opened (error " +
                    std::to_string(code) + ").",
                title};
    }
}

} // namespace

PageOpener OpenWithShell(HWND owner)
{
    return [owner](const std::string& hostFile) -> Status {
        const std::wstring file = Wide(hostFile);
        // The system's own error box is kept off: the window says what went wrong itself.
        SHELLEXECUTEINFOW execute{};
        execute.cbSize = sizeof execute;
        execute.fMask = SEE_MASK_FLAG_NO_UI;
        execute.hwnd = owner;
        execute.lpVerb = L"open";
        execute.lpFile = file.c_str();
        execute.nShow = SW_SHOWNORMAL;
        // When ShellExecuteExW fails, it leaves a code of 32 or less in hInstApp, and
        // PageNotOpened maps that code. The path in the message is converted by WindowsWrittenPath
        // rather than being the host path that was passed in.
        if (!::ShellExecuteExW(&execute))
            return PageNotOpened(WindowsWrittenPath(hostFile),
                                 reinterpret_cast<INT_PTR>(execute.hInstApp));
        return {};
    };
}

void WinDialogs::openHelp(const std::string& page)
{
    // HelpPageFile resolves the page against m_helpFolders. A Status that tests true means the
    // page opened, so nothing is shown.
    const Status opened = m_openPage(HelpPageFile(page, m_helpFolders));
    if (opened)
        return;
    // ownPrompter is built on every failure so that the conditional has an object to bind to. It
    // shows a box only when m_prompter is null.
    WinPrompter ownPrompter(m_owner);
    (m_prompter ? *m_prompter : ownPrompter)
        .tell(opened.failure().text, opened.failure().title, ui::Icon::Critical);
}

void WinDialogs::openAbout()
{
    AboutWindow(m_owner, MakeAboutTexts(MORVANE_VERSION, Distribution::WindowsZip)).runModal();
}

bool WinDialogs::openCreateSystem()
{
    CreateSystemWindow window(m_owner, m_prompter);
    window.runModal();
    // systemCreated is read after the modal loop has ended, so it reflects what the user did in
    // the window.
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
    // When ProgramFolder yields nothing the list is empty, and help lookup then searches no host
    // folders.
    if (auto folder = ProgramFolder())
        return {std::move(*folder)};
    return {};
}

} // namespace morvane::wingui
