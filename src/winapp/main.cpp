// Morvane.exe: the main window of Win32 controls.

#include "common/FixedFolders.h"
#include "windowlogic/WindowLock.h"
#include "wingui/MainWindow.h"
#include "wingui/WinApplication.h"
#include "winui/WinPrompter.h"

#include <commctrl.h>
#include <windows.h>

// Startup stops with exit code 2 at the first failure: the fixed folders, then the window lock.
// Otherwise the code is whatever the message loop returns.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    // The standard and common-control window classes are registered before any prompt or window is
    // made.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
    // There is no owner window yet, so the startup failures are told from an unowned prompter.
    morvane::wingui::WinPrompter prompter(nullptr);
    if (morvane::Status folders = morvane::EnsureFixedFolders(); !folders) {
        prompter.tell(folders.failure().text, folders.failure().title, morvane::ui::Icon::Critical);
        return 2;
    }
    // Held until the process ends: no second window on this prefix meanwhile.
    const auto windowLock = morvane::TakeWindowLock();
    if (!windowLock) {
        // A window already holding the lock is reported as information, not as an error.
        prompter.tell(windowLock.failure().text, windowLock.failure().title,
                      morvane::ui::Icon::Information);
        return 2;
    }
    morvane::wingui::WinApplication application;
    morvane::wingui::MainWindow window(application);
    window.show();
    return application.run();
}
