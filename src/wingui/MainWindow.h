#pragma once

#include "windowlogic/MainWindowLogic.h"
#include "wingui/WinApplication.h"
#include "wingui/WinDialogs.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>
#include <windows.h>

namespace morvane::wingui
{

// Stand-ins for the services that talk to the user or open pages (tests); the window uses its
// own where none is given.
struct MainWindowSeams {
    ui::Prompter* prompter = nullptr;
    ui::Dialogs* dialogs = nullptr;
    PageOpener openPage;
};

// frmMain, "Brisel Hard Disk Encryptor", of Win32 controls: the drive tree on the left, the
// Selected Folders and the key components on the right, the status line along the bottom, the
// menus of the Qt window with the same captions and access keys.  Its controls are known by the
// names the program gives them; the logic behind them is MainWindowLogic.
class MainWindow
{
public:
    explicit MainWindow(WinApplication& application, const MainWindowSeams& seams = {});
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Shows the window and lets the logic start (the first activation).
    void show();
    HWND window() const { return m_window; }
    MainWindowLogic& logic();
    // The control of a name ("List2", "Command6"); null for a name the window has not.
    HWND control(std::string_view name) const;

    // The window's own keys and the dialog manager's (Tab, access keys) for a message of the
    // window or its controls: true when taken.
    bool filter(MSG& message);

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void createControls();
    void buildMenus();
    // The check marks of the menu items that show the logic's choices.
    void showMenuChecks();
    HWND control(MainRole role) const;
    void layout();
    void command(int id);
    void setFonts();

    HWND m_window = nullptr;
    UINT m_dpi = 96;
    HFONT m_font = nullptr;
    HFONT m_boldFont = nullptr;
    std::vector<MenuCommand> m_checkItems; // the menu items that show a check mark
    HWND m_focus = nullptr; // the control that had the focus when the window was left
    std::map<std::string, HWND, std::less<>> m_controls;
    std::map<std::string, RECT> m_frames; // the groups (Frame1 to Frame4) as they are laid out
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace morvane::wingui
