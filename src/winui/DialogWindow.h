#pragma once

#include "winui/Metrics.h"
#include "winui/WinWindow.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include <windows.h>

namespace morvane::wingui
{

// A window of the program over the main one: a dialog of the system's dialog class, so that the
// dialog manager gives it Tab, Enter (the default button), Esc and the access keys.  It is made
// empty and hidden; a window adds its controls by name, in the order of the Tab key, and lays
// them out in pixels of a 96-dpi screen.  runModal() shows it over its owner, which takes no
// input meanwhile, and returns when it closes.
class DialogWindow
{
public:
    // `closeBox`: whether the title bar has a close box.  The window's font is the system's dialog
    // font, in its bold cut where `bold`.
    DialogWindow(HWND owner, const wchar_t* title, bool closeBox, bool bold);
    virtual ~DialogWindow();
    DialogWindow(const DialogWindow&) = delete;
    DialogWindow& operator=(const DialogWindow&) = delete;

    HWND window() const { return m_window; }
    // The control of a name ("Command2"); null for a name the window has not.
    HWND control(std::string_view name) const;

    // Shows the window centred on the screen's work area without waiting for it to close (the
    // tests act on it so); the first showing lets the window's logic look at what it needs.
    void show();
    // Shows the window and handles the program's messages until it closes; its owner takes no
    // input meanwhile, and has the keyboard focus back afterwards.
    void runModal();
    // Hides the window and ends runModal().
    void close();
    bool closed() const { return m_closed; }

protected:
    // A control of the window; `font` is null for the window's own font.
    HWND add(const char* name, const wchar_t* windowClass, const wchar_t* text, DWORD style,
             DWORD exStyle = 0, HFONT font = nullptr);
    // Places a control, or sizes the window's inside; in pixels of a 96-dpi screen.
    void place(const char* name, int x, int y, int width, int height);
    void setClientSize(int width, int height);
    // Enter presses this button wherever the focus is, unless the control there takes Enter.
    void setDefaultButton(const char* name);
    int scaled(int length) const;
    // The bold cut of the dialog font, for controls that stand out.
    HFONT boldFont() const { return m_boldFont; }
    // The room a control's text takes in its font, in pixels of a 96-dpi screen: on one line
    // (lines broken only where the text breaks them), or broken to `width` where it is not 0.
    SIZE textExtent(const char* name, int width = 0) const;
    // A font of the window's own controls: deleted after them, with the window.
    HFONT keepFont(HFONT font);
    UINT dpi() const { return m_dpi; }
    WinWindow& busyWindow() { return m_busy; }

    // A control's notification (a button's click, a list's double click), by the control's name.
    virtual void command(std::string_view name, WORD code) = 0;
    // An item of a control the window draws itself (an owner-drawn list); true when it was drawn.
    virtual bool drawItem(std::string_view name, const DRAWITEMSTRUCT& item)
    {
        (void)name;
        (void)item;
        return false;
    }
    // Esc, or the close box.
    virtual void cancelled() { close(); }
    // Once, when the window is first on screen and its messages are handled.
    virtual void firstShown() {}
    // The brush that paints the window's ground behind `control` (the window itself for none),
    // with the colours of `dc` set for its text; null for the system's.
    virtual HBRUSH ground(HDC dc, HWND control)
    {
        (void)dc;
        (void)control;
        return nullptr;
    }

private:
    static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // The message's result when the window takes it.
    std::optional<INT_PTR> handle(UINT message, WPARAM wParam, LPARAM lParam);
    // The name of the control of an identifier; empty for none of the window's.
    std::string_view nameOf(UINT id) const;
    void enableOwner();

    HWND m_owner;
    HWND m_window;
    UINT m_dpi;
    HFONT m_font;
    HFONT m_boldFont;
    bool m_bold;
    std::vector<HFONT> m_fonts;
    WinWindow m_busy;
    std::map<std::string, HWND, std::less<>> m_controls;
    int m_nextId = 1000;
    bool m_closed = false;
    bool m_shownOnce = false;
    bool m_ownerDisabled = false;
};

} // namespace morvane::wingui
