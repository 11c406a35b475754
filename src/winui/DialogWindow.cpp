/*
 * Builds a dialog from an in-memory template with no controls, then lets a derived window add
 * named child controls and lay them out in 96-dpi units, which scaled() turns into screen pixels.
 * Procedure finds the object through DWLP_USER, stored at WM_INITDIALOG, and handle() turns
 * commands, owner drawing, the busy cursor, ground brushes and the first showing into calls of the
 * virtual hooks. runModal() disables the owner, runs its own message loop until close() sets
 * m_closed, and then gives the owner back its input.
 */
#include "winui/DialogWindow.h"

#include <stdexcept>
#include <utility>

namespace morvane::wingui
{

namespace
{

// Posted when the window is first shown: the logic may show a message box and close the window
// then, which it does once the window is on screen.
constexpr UINT FirstShownMessage = WM_APP + 1;

// An empty dialog: the controls are added by name afterwards.
struct alignas(4) EmptyDialog {
    DLGTEMPLATE dialog;
    // Zero words for the menu, class and title arrays: no menu, the system's dialog class, and an
    // empty title that is set afterwards.
    WORD menu = 0;
    WORD windowClass = 0;
    WORD title = 0;
};

HWND MakeDialog(HWND owner, const wchar_t* title, bool closeBox, DLGPROC procedure, LPARAM self)
{
    EmptyDialog empty{};
    empty.dialog.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | (closeBox ? WS_SYSMENU : 0);
    empty.dialog.dwExtendedStyle = WS_EX_DLGMODALFRAME;
    const HWND window = ::CreateDialogIndirectParamW(::GetModuleHandleW(nullptr), &empty.dialog,
                                                     owner, procedure, self);
    if (window == nullptr)
        throw std::runtime_error("a window could not be made");
    ::SetWindowTextW(window, title);
    return window;
}

} // namespace

// Members are set up in the order they are declared, and m_dpi reads the DC of m_window, so
// m_window must stay declared before it.
DialogWindow::DialogWindow(HWND owner, const wchar_t* title, bool closeBox, bool bold)
    : m_owner(owner), m_window(MakeDialog(owner, title, closeBox, &DialogWindow::Procedure,
                                          reinterpret_cast<LPARAM>(this))),
      m_dpi(DpiOf(m_window)), m_font(DialogFont(false)), m_boldFont(DialogFont(true)), m_bold(bold),
      m_busy(m_window)
{
    ::SendMessageW(m_window, WM_SETFONT, reinterpret_cast<WPARAM>(bold ? m_boldFont : m_font),
                   FALSE);
}

// Fonts are deleted only after DestroyWindow, because the controls keep using them until they are
// gone.
DialogWindow::~DialogWindow()
{
    // No message reaches the window's handlers while it goes.
    ::SetWindowLongPtrW(m_window, DWLP_USER, 0);
    enableOwner();
    ::DestroyWindow(m_window);
    ::DeleteObject(m_font);
    ::DeleteObject(m_boldFont);
    for (const HFONT font : m_fonts)
        ::DeleteObject(font);
}

HWND DialogWindow::control(std::string_view name) const
{
    const auto found = m_controls.find(name);
    return found == m_controls.end() ? nullptr : found->second;
}

// Each control gets the next identifier from 1000 upward and a 10 by 10 placeholder size until
// place() moves it; on a name already used, emplace keeps the first entry, so nameOf() never finds
// the second control.
HWND DialogWindow::add(const char* name, const wchar_t* windowClass, const wchar_t* text,
                       DWORD style, DWORD exStyle, HFONT font)
{
    const HWND made =
        ::CreateWindowExW(exStyle, windowClass, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10,
                          m_window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(m_nextId++)),
                          ::GetModuleHandleW(nullptr), nullptr);
    if (made == nullptr)
        throw std::runtime_error(std::string("the control ") + name + " could not be made");
    ::SendMessageW(made, WM_SETFONT,
                   reinterpret_cast<WPARAM>(font     ? font
                                            : m_bold ? m_boldFont
                                                     : m_font),
                   FALSE);
    m_controls.emplace(name, made);
    return made;
}

HFONT DialogWindow::keepFont(HFONT font)
{
    // The window now owns the font and deletes it in its destructor.
    m_fonts.push_back(font);
    return font;
}

SIZE DialogWindow::textExtent(const char* name, int width) const
{
    const HWND window = control(name);
    const int length = ::GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(window, text.data(), length + 1)));
    const HDC dc = ::GetDC(window);
    const HGDIOBJ before =
        ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0)));
    // The width is turned into screen pixels; DT_CALCRECT then only measures the text, growing
    // room.bottom as lines wrap, and draws nothing.
    RECT room{0, 0, width > 0 ? scaled(width) : 0, 0};
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &room,
                DT_CALCRECT | DT_NOPREFIX | (width > 0 ? DT_WORDBREAK : 0));
    ::SelectObject(dc, before);
    ::ReleaseDC(window, dc);
    const auto unscaled = [this](LONG length) {
        return ::MulDiv(static_cast<int>(length), 96, static_cast<int>(m_dpi));
    };
    // Back to 96-dpi units with one pixel added against rounding: at 144 dpi, a text 300 pixels
    // wide gives 200 + 1 = 201.
    return {unscaled(room.right) + 1, unscaled(room.bottom) + 1};
}

int DialogWindow::scaled(int length) const
{
    // MulDiv rounds instead of truncating: 10 units at 120 dpi is 12.5, which gives 13 pixels.
    return ::MulDiv(length, static_cast<int>(m_dpi), 96);
}

void DialogWindow::place(const char* name, int x, int y, int width, int height)
{
    ::MoveWindow(control(name), scaled(x), scaled(y), scaled(width), scaled(height), FALSE);
}

void DialogWindow::setClientSize(int width, int height)
{
    // AdjustWindowRectEx grows the client rectangle by the frame and caption of the window's
    // actual styles; FALSE because the dialog has no menu.
    RECT frame{0, 0, scaled(width), scaled(height)};
    ::AdjustWindowRectEx(&frame, static_cast<DWORD>(::GetWindowLongPtrW(m_window, GWL_STYLE)),
                         FALSE, static_cast<DWORD>(::GetWindowLongPtrW(m_window, GWL_EXSTYLE)));
    ::SetWindowPos(m_window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void DialogWindow::setDefaultButton(const char* name)
{
    const HWND button = control(name);
    ::SendMessageW(m_window, DM_SETDEFID, static_cast<WPARAM>(::GetDlgCtrlID(button)), 0);
    ::SendMessageW(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

void DialogWindow::show()
{
    RECT work{}, frame{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    ::GetWindowRect(m_window, &frame);
    // Centred on the work area: with a work area from 0 to 1920 and a window 400 wide, the left
    // edge is at (1920 − 400) / 2 = 760.
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    ::SetWindowPos(m_window, HWND_TOP, work.left + (work.right - work.left - width) / 2,
                   work.top + (work.bottom - work.top - height) / 2, 0, 0, SWP_NOSIZE);
    m_closed = false;
    ::ShowWindow(m_window, SW_SHOWNORMAL);
    ::SetForegroundWindow(m_window);
    // Puts the focus on the first tab stop through WM_NEXTDLGCTL, so that the dialog manager also
    // updates the default button.
    if (const HWND first = ::GetNextDlgTabItem(m_window, nullptr, FALSE))
        ::SendMessageW(m_window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(first), TRUE);
    // std::exchange makes only the first call post the message; it is posted rather than sent, so
    // firstShown() runs only once the loop handles it.
    if (!std::exchange(m_shownOnce, true))
        ::PostMessageW(m_window, FirstShownMessage, 0, 0);
}

void DialogWindow::runModal()
{
    if (m_owner != nullptr && ::IsWindowEnabled(m_owner)) {
        ::EnableWindow(m_owner, FALSE);
        m_ownerDisabled = true;
    }
    show();
    MSG message;
    while (!m_closed) {
        if (::GetMessageW(&message, nullptr, 0, 0) <= 0) {
            // The program is ending: the main loop sees it too.
            ::PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        // IsDialogMessageW applies Tab, Enter, Esc and the access keys before any ordinary
        // dispatch.
        if (!::IsDialogMessageW(m_window, &message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
    // Leaving the loop on WM_QUIT does not pass through close(), so this call is what re-enables
    // the owner on that path.
    close();
}

void DialogWindow::close()
{
    m_closed = true;
    // The owner is enabled before this window goes, so that the system activates it and not
    // another program's window.
    enableOwner();
    ::ShowWindow(m_window, SW_HIDE);
}

void DialogWindow::enableOwner()
{
    // Does something only after runModal() has disabled the owner, and only once, although both
    // close() and the destructor call it.
    if (!std::exchange(m_ownerDisabled, false))
        return;
    ::EnableWindow(m_owner, TRUE);
    ::SetActiveWindow(m_owner);
}

std::string_view DialogWindow::nameOf(UINT id) const
{
    for (const auto& [name, window] : m_controls) {
        if (static_cast<UINT>(::GetDlgCtrlID(window)) == id)
            return name;
    }
    return {};
}

INT_PTR CALLBACK DialogWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_INITDIALOG arrives inside CreateDialogIndirectParamW, carrying the this pointer that was
    // passed there; any message before it finds no object and gets default handling.
    if (message == WM_INITDIALOG) {
        ::SetWindowLongPtrW(window, DWLP_USER, lParam);
        return FALSE;
    }
    auto* self = reinterpret_cast<DialogWindow*>(::GetWindowLongPtrW(window, DWLP_USER));
    if (self == nullptr)
        return FALSE;
    return self->handle(message, wParam, lParam).value_or(FALSE);
}

std::optional<INT_PTR> DialogWindow::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        // IDCANCEL comes from Esc through the dialog manager; it is checked before the control
        // names.
        if (LOWORD(wParam) == IDCANCEL) {
            cancelled();
            return TRUE;
        }
        // LOWORD is the control identifier, HIWORD the notification code, such as BN_CLICKED.
        if (const std::string_view name = nameOf(LOWORD(wParam)); !name.empty()) {
            command(name, HIWORD(wParam));
            return TRUE;
        }
        return std::nullopt;
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        const std::string_view name = nameOf(item.CtlID);
        if (name.empty() || !drawItem(name, item))
            return std::nullopt;
        ::SetWindowLongPtrW(m_window, DWLP_MSGRESULT, TRUE);
        return TRUE;
    }
    case WM_CLOSE:
        cancelled();
        return TRUE;
    case WM_SETCURSOR:
        // While busy, returning TRUE through DWLP_MSGRESULT keeps child controls from setting
        // their own cursor over the wait cursor.
        if (!m_busy.busy())
            return std::nullopt;
        ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
        ::SetWindowLongPtrW(m_window, DWLP_MSGRESULT, TRUE);
        return TRUE;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
        // A dialog procedure answers these with the brush itself.
        const HWND control = message == WM_CTLCOLORDLG ? nullptr : reinterpret_cast<HWND>(lParam);
        if (const HBRUSH brush = ground(reinterpret_cast<HDC>(wParam), control))
            return reinterpret_cast<INT_PTR>(brush);
        return std::nullopt;
    }
    case FirstShownMessage:
        firstShown();
        return TRUE;
    default:
        return std::nullopt;
    }
}

} // namespace morvane::wingui
