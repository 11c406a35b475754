#pragma once

#include "winui/DialogWindow.h"

#include <string>

namespace morvane::ui
{
class Prompter;
} // namespace morvane::ui

namespace morvane::installer
{

// Setup, "Brisel Hard Disk Setup", of Win32 controls, over the whole work area: the product
// title, the notice and contact lines, Install and Cancel.  Install hides the window, installs
// from the source folder (the folder of setup.exe) with the shortcut to Morvane in the shortcut
// folder (see InstallWithShortcut), tells how it went and closes; Cancel, Esc and the close box
// close it without touching the disk.
class SetupWindow : public wingui::DialogWindow
{
public:
    // `prompter` stands in for the message boxes (tests).
    SetupWindow(std::string sourceFolder, std::wstring shortcutFolder,
                ui::Prompter* prompter = nullptr);
    ~SetupWindow() override;

private:
    void command(std::string_view name, WORD code) override;
    HBRUSH ground(HDC dc, HWND control) override;
    void install();

    std::string m_sourceFolder;
    std::wstring m_shortcutFolder;
    ui::Prompter* m_seam;
    HBRUSH m_grey;
};

} // namespace morvane::installer
