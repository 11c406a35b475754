/*
 * Builds the main window of Win32 controls from MainWindowDesign and MainMenus, and drives
 * MainWindowLogic through it. The constructor registers the class, makes the window, the menu bar
 * and one child per design entry (identifiers from 1000 in design order), and sets the fonts. Only
 * then does it make Parts, which wraps each control in the adapter the logic sees and builds the
 * logic. Messages reach handle through Procedure once Parts exists, and command turns identifiers
 * back into design entries or menu commands. layout places everything in pixels scaled from 96 dpi
 * and records the group frames that WM_PAINT draws.
 */
#include "wingui/MainWindow.h"

#include "windowlogic/MainMenus.h"
#include "windowlogic/MainWindowDesign.h"
#include "wingui/TreeImages.h"
#include "wingui/WinButton.h"
#include "wingui/WinComboBox.h"
#include "wingui/WinLabel.h"
#include "wingui/WinListBox.h"
#include "wingui/WinProgressBar.h"
#include "wingui/WinTextBox.h"
#include "wingui/WinTreeView.h"
#include "winui/Metrics.h"
#include "winui/WinPrompter.h"
#include "winui/WinText.h"
#include "winui/WinWindow.h"

#include <algorithm>
#include <commctrl.h>
#include <memory>
#include <stdexcept>
#include <vector>

namespace morvane::wingui
{

namespace
{

// Registered once per process by RegisterWindowClass; the constructor makes the window under this
// name.
constexpr wchar_t WindowClass[] = L"MorvaneMainWindow";
// Posted when the window is activated: the logic's start-up may show message boxes, which it
// does after the activation rather than inside it.
constexpr UINT ActivatedMessage = WM_APP + 1;

// The window class and styles of a control of the design.
struct Win32Control {
    const wchar_t* windowClass;
    DWORD style;
    DWORD exStyle = 0;
};

Win32Control Win32ControlOf(const MainControlDesign& design)
{
    switch (design.kind) {
    case ControlKind::TreeView:
        return {WC_TREEVIEWW,
                WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                WS_EX_CLIENTEDGE};
    case ControlKind::Label: {
        // Centred labels use SS_CENTER; the others stay on one line, left-aligned and centred
        // vertically.
        const DWORD alignment = design.centred ? SS_CENTER : SS_LEFTNOWORDWRAP | SS_CENTERIMAGE;
        return {WC_STATICW, alignment | SS_NOPREFIX};
    }
    case ControlKind::ListBox:
        return {WC_LISTBOXW,
                WS_TABSTOP | WS_VSCROLL | LBS_EXTENDEDSEL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                WS_EX_CLIENTEDGE};
    case ControlKind::TextBox:
        return {WC_EDITW, WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case ControlKind::Button:
        return {WC_BUTTONW, WS_TABSTOP | BS_PUSHBUTTON};
    case ControlKind::ComboBox:
        return {WC_COMBOBOXW, WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL};
    case ControlKind::ProgressBar:
        return {PROGRESS_CLASSW, 0};
    }
    // For a kind that none of the cases name: a plain static control.
    return {WC_STATICW, 0};
}

// The controls' identifiers follow the design's order; the menu items' their commands'.
constexpr int FirstControlId = 1000;
// A menu item's identifier is 100 plus its command's value, for example 103 for the command of
// value 3. command() tells menu items from controls by these two bases.
constexpr int FirstMenuId = 100;

UINT MenuId(MenuCommand command)
{
    return static_cast<UINT>(FirstMenuId + static_cast<int>(command));
}

// The items of a menu of the design; the commands of those that show a check mark are added to
// `checkItems`.
void AppendMenuItems(HMENU menu, const std::vector<MenuDesign>& items,
                     std::vector<MenuCommand>& checkItems)
{
    for (const MenuDesign& item : items) {
        // Separators are tested first. An item without a command is a submenu, built recursively
        // before it is appended, and the popup then belongs to the menu it is appended to.
        if (item.separator()) {
            ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        } else if (!item.command) {
            const HMENU sub = ::CreatePopupMenu();
            AppendMenuItems(sub, item.items, checkItems);
            ::AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub),
                          WideOfUtf8(item.caption).c_str());
        } else {
            ::AppendMenuW(menu, MF_STRING, MenuId(*item.command), WideOfUtf8(item.caption).c_str());
            // Only checkable items are recorded, so showMenuChecks touches just those.
            if (item.checkable)
                checkItems.push_back(*item.command);
        }
    }
}

// The adapter that the logic sees a control through.
std::unique_ptr<ui::Control> NewAdapter(ControlKind kind, HWND control,
                                        const std::map<ui::TreePicture, int>& pictures)
{
    switch (kind) {
    case ControlKind::TreeView:
        return std::make_unique<WinTreeView>(control, pictures);
    case ControlKind::Label:
        return std::make_unique<WinLabel>(control);
    case ControlKind::ListBox:
        return std::make_unique<WinListBox>(control);
    case ControlKind::TextBox:
        return std::make_unique<WinTextBox>(control);
    case ControlKind::Button:
        return std::make_unique<WinButton>(control);
    case ControlKind::ComboBox:
        return std::make_unique<WinComboBox>(control);
    case ControlKind::ProgressBar:
        return std::make_unique<WinProgressBar>(control);
    }
    // Reached only for a kind that none of the cases name.
    return nullptr;
}

void RegisterWindowClass()
{
    // The static runs the lambda once, so a failed registration is remembered and every later call
    // throws again.
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        // The default procedure takes the messages sent while CreateWindowExW runs. The
        // constructor swaps in Procedure once the window's user data points at the MainWindow.
        windowClass.lpfnWndProc = ::DefWindowProcW;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        // A system colour index plus one is how Win32 names that colour's brush for a class
        // background.
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = WindowClass;
        // The program's icon is its first icon resource, when it has one.
        windowClass.hIcon = ::LoadIconW(windowClass.hInstance, MAKEINTRESOURCEW(1));
        return ::RegisterClassExW(&windowClass) != 0;
    }();
    if (!registered)
        throw std::runtime_error("the main window's class could not be registered");
}

} // namespace

struct MainWindow::Parts {
    // Members are initialised in declared order. images comes before controls, since newAdapters
    // hands the tree its image list and indexes, and logic comes last, since it binds to the
    // adapters, window, prompter and dialogs. Each seam the caller gives replaces the window's own
    // service.
    Parts(MainWindow& owner, WinApplication& application, const MainWindowSeams& seams)
        : images(MakeTreeImages(owner.m_dpi)), controls(newAdapters(owner)), window(owner.m_window),
          prompter(owner.m_window),
          dialogs(owner.m_window, InstalledHelpFolders(),
                  seams.openPage ? seams.openPage : OpenWithShell(owner.m_window), seams.prompter),
          logic(BindMainControls(
                    [this](MainRole role) -> ui::Control& { return *controls.at(role); }),
                {
                    .window = window,
                    .application = application,
                    .prompter = seams.prompter ? *seams.prompter : prompter,
                    .dialogs = seams.dialogs ? *seams.dialogs : dialogs,
                    .lockMenus =
                        [menu = ::GetMenu(owner.m_window), window = owner.m_window](bool locked) {
                            // Greys or enables each top-level item of the menu bar by position;
                            // the bar is then redrawn, because changes to it are not repainted
                            // otherwise.
                            for (int i = 0; i < ::GetMenuItemCount(menu); ++i)
                                ::EnableMenuItem(menu, static_cast<UINT>(i),
                                                 MF_BYPOSITION | (locked ? MF_GRAYED : MF_ENABLED));
                            ::DrawMenuBar(window);
                        },
                })
    {
    }
    // Parts owns the image list handle, so it destroys it here, and copying is forbidden because a
    // copy would destroy it twice.
    ~Parts() { ::ImageList_Destroy(images.list); }
    Parts(const Parts&) = delete;
    Parts& operator=(const Parts&) = delete;

    std::map<MainRole, std::unique_ptr<ui::Control>> newAdapters(const MainWindow& owner) const
    {
        std::map<MainRole, std::unique_ptr<ui::Control>> adapters;
        for (const MainControlDesign& design : MainWindowDesign()) {
            const HWND control = owner.control(design.name);
            if (design.kind == ControlKind::TreeView)
                ::SendMessageW(control, TVM_SETIMAGELIST, TVSIL_NORMAL,
                               reinterpret_cast<LPARAM>(images.list));
            // One adapter per role; if a role appears twice in the design, the later entry
            // replaces the earlier.
            adapters[design.role] = NewAdapter(design.kind, control, images.indexes);
        }
        return adapters;
    }

    TreeImageList images;
    std::map<MainRole, std::unique_ptr<ui::Control>> controls;

    WinWindow window;
    WinPrompter prompter;
    WinDialogs dialogs;

    MainWindowLogic logic;
};

MainWindow::MainWindow(WinApplication& application, const MainWindowSeams& seams)
{
    RegisterWindowClass();
    m_window =
        ::CreateWindowExW(0, WindowClass, L"Brisel Hard Disk Encryptor",
                          WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT, 1040,
                          700, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    if (m_window == nullptr)
        throw std::runtime_error("the main window could not be made");
    ::SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ::SetWindowLongPtrW(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MainWindow::Procedure));
    // The dpi is read from the window once it exists. The 1040 by 700 given to CreateWindowExW is
    // replaced below by a scaled size.
    m_dpi = DpiOf(m_window);
    buildMenus();
    createControls();
    setFonts();
    // Parts comes after the controls and menus it looks up. Until it exists, Procedure leaves
    // every message to the default procedure.
    m_parts = std::make_unique<Parts>(*this, application, seams);
    // Handed over only once Parts exists, since filter reads m_parts.
    application.setFilter([this](MSG& message) { return filter(message); });

    // 1040 by 700 where the screen has room, centred on its work area.
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // Example: at 144 dpi, 1040 scales to 1560. On a work area 1920 pixels wide, 90% is 1728, so
    // the width stays 1560 and the left edge is work.left + 180.
    const int width = std::min<int>(::MulDiv(1040, m_dpi, 96), (work.right - work.left) * 9 / 10);
    const int height = std::min<int>(::MulDiv(700, m_dpi, 96), (work.bottom - work.top) * 9 / 10);
    ::SetWindowPos(m_window, nullptr, work.left + (work.right - work.left - width) / 2,
                   work.top + (work.bottom - work.top - height) / 2, width, height,
                   SWP_NOZORDER | SWP_NOACTIVATE);

    // load comes before showMenuChecks, whose marks read the loaded choices, and before the final
    // layout.
    m_parts->logic.load();
    // The choices kept (wipe.dat), known once the window has loaded.
    showMenuChecks();
    layout();
}

MainWindow::~MainWindow()
{
    // Parts goes first, so Procedure leaves the destruction's messages to the default procedure
    // and WM_DESTROY posts no quit message. The fonts are deleted only after the controls that use
    // them are gone.
    m_parts.reset();
    if (::IsWindow(m_window))
        ::DestroyWindow(m_window);
    ::DeleteObject(m_font);
    ::DeleteObject(m_boldFont);
}

void MainWindow::show()
{
    ::ShowWindow(m_window, SW_SHOWNORMAL);
    ::UpdateWindow(m_window);
    ::SetForegroundWindow(m_window);
    // A bare X server (no window manager) may never activate the window; the start-up must not
    // wait for that.  Later activations do nothing.
    ::PostMessageW(m_window, ActivatedMessage, 0, 0);
}

MainWindowLogic& MainWindow::logic()
{
    return m_parts->logic;
}

HWND MainWindow::control(std::string_view name) const
{
    // The map's transparent comparator lets find take the string_view without building a string.
    const auto found = m_controls.find(name);
    return found == m_controls.end() ? nullptr : found->second;
}

HWND MainWindow::control(MainRole role) const
{
    return control(DesignOf(role).name);
}

void MainWindow::createControls()
{
    // Identifiers run from 1000 in design order, so command() finds a control's entry at its
    // identifier minus 1000.
    int id = FirstControlId;
    for (const MainControlDesign& design : MainWindowDesign()) {
        const Win32Control made = Win32ControlOf(design);
        // A combo box takes its text once it is made.
        const bool comboBox = design.kind == ControlKind::ComboBox;
        const std::wstring caption = WideOfUtf8(design.caption);
        // Each control starts at 0,0 and 10 by 10, and layout later gives it its place.
        const HWND window =
            ::CreateWindowExW(made.exStyle, made.windowClass, comboBox ? L"" : caption.c_str(),
                              WS_CHILD | WS_VISIBLE | made.style, 0, 0, 10, 10, m_window,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)),
                              ::GetModuleHandleW(nullptr), nullptr);
        if (window == nullptr)
            throw std::runtime_error(std::string("the control ") + design.name +
                                     " could not be made");
        if (comboBox)
            ::SetWindowTextW(window, caption.c_str());
        m_controls.emplace(design.name, window);
    }
}

void MainWindow::buildMenus()
{
    const HMENU bar = ::CreateMenu();
    // m_checkItems is filled once here and read by every call to showMenuChecks.
    AppendMenuItems(bar, MainMenus(), m_checkItems);
    ::SetMenu(m_window, bar);
}

void MainWindow::showMenuChecks()
{
    // Works by command, so an item is found wherever it sits among the submenus.
    for (const MenuCommand command : m_checkItems)
        ::CheckMenuItem(::GetMenu(m_window), MenuId(command),
                        MF_BYCOMMAND |
                            (m_parts->logic.menuChecked(command) ? MF_CHECKED : MF_UNCHECKED));
}

void MainWindow::setFonts()
{
    // The system's dialog font, and its bold cut for the titles and the status line.
    ::DeleteObject(m_font);
    ::DeleteObject(m_boldFont);
    // Called at construction and again on each dpi change; the old fonts are deleted before the
    // new ones replace them.
    m_font = DialogFont(false);
    m_boldFont = DialogFont(true);
    // WM_SETFONT with TRUE makes each control redraw in its new font.
    for (const MainControlDesign& design : MainWindowDesign())
        ::SendMessageW(control(design.name), WM_SETFONT,
                       reinterpret_cast<WPARAM>(design.bold ? m_boldFont : m_font), TRUE);
}

void MainWindow::layout()
{
    RECT client{};
    ::GetClientRect(m_window, &client);
    // s scales a 96-dpi length to the window's dpi: at 120 dpi, s(8) is 10 and s(100) is 125.
    const auto s = [this](int length) { return ::MulDiv(length, static_cast<int>(m_dpi), 96); };
    const auto frame = [this](const char* name, int x, int y, int width, int height) {
        // Negative sizes on a small client area are clamped to zero, here and in place.
        m_frames[name] = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
    };
    const auto place = [this](MainRole role, int x, int y, int width, int height) {
        ::MoveWindow(control(role), x, y, std::max(width, 0), std::max(height, 0), TRUE);
    };
    // Worked at 96 dpi for a client area of 1024 by 660: the status frame spans y 616 to 652,
    // bodyBottom is 608, and the tree is (1024 - 24) * 4 / 9 = 444 wide.
    const int width = client.right, height = client.bottom;
    const int margin = s(8), buttonWidth = s(100), buttonHeight = s(26), gap = s(6);

    // The status strip along the bottom.
    const int statusHeight = s(30);
    const int statusTop = height - margin - statusHeight;
    frame("Frame4", margin, statusTop - s(6), width - 2 * margin, statusHeight + s(6));
    place(MainRole::StatusLine, margin + s(10), statusTop + s(4), width - 2 * margin - s(20),
          s(20));

    // The tree on the left, four ninths of the width.
    const int bodyBottom = statusTop - s(6) - margin;
    const int treeWidth = (width - 3 * margin) * 4 / 9;
    place(MainRole::FolderTree, margin, margin, treeWidth, bodyBottom - margin);

    // The right column from the bottom up: progress, keys, then the Selected Folders.
    const int left = 2 * margin + treeWidth, columnWidth = width - left - margin;
    // In that example, left is 460 and the column is 556 wide, so the inner area starts at 470 and
    // is 536 wide.
    const int inner = left + s(10), innerWidth = columnWidth - s(20);
    // progressTop is 608 - 26 - 26 = 556 in the example; the column is built upward from it.
    const int progressTop = bodyBottom - buttonHeight - s(26);
    frame("Frame3", left, progressTop, columnWidth, bodyBottom - progressTop);
    place(MainRole::StopButton, left + columnWidth - s(10) - buttonWidth, progressTop + s(14),
          buttonWidth, buttonHeight);
    place(MainRole::ProgressBar, inner, progressTop + s(17), innerWidth - buttonWidth - s(10),
          buttonHeight - s(6));

    // keysTop is 556 - 6 - 144 = 406 in the example.
    const int keysTop = progressTop - gap - s(144);
    frame("Frame2", left, keysTop, columnWidth, s(144));
    place(MainRole::SystemNameLine, inner, keysTop + s(16), innerWidth, s(20));
    // Three equal columns with two 16-pixel gaps: (536 - 32) / 3 = 168 in the example.
    const int keyWidth = (innerWidth - 2 * s(16)) / 3;
    const MainRole titles[] = {MainRole::Key1Title, MainRole::Key2Title, MainRole::Key3Title};
    const MainRole boxes[] = {MainRole::Key1Box, MainRole::Key2Box, MainRole::Key3Box};
    for (int i = 0; i < 3; ++i) {
        const int x = inner + i * (keyWidth + s(16));
        place(titles[i], x, keysTop + s(44), keyWidth, s(18));
        place(boxes[i], x, keysTop + s(64), keyWidth, s(200));
    }
    // Centres the Encrypt and Decrypt pair in the column, with 24 pixels between the two buttons.
    const int pairLeft = left + (columnWidth - 2 * buttonWidth - s(24)) / 2;
    place(MainRole::EncryptButton, pairLeft, keysTop + s(104), buttonWidth, buttonHeight);
    place(MainRole::DecryptButton, pairLeft + buttonWidth + s(24), keysTop + s(104), buttonWidth,
          buttonHeight);

    const int foldersBottom = keysTop - gap;
    frame("Frame1", left, margin, columnWidth, foldersBottom - margin);
    place(MainRole::SelectedFoldersTitle, inner, margin + s(16), innerWidth, s(20));
    const int buttonsTop = foldersBottom - s(10) - buttonHeight;
    // Four equal buttons with three 8-pixel gaps across the inner width.
    const int listButtonWidth = (innerWidth - 3 * s(8)) / 4;
    const MainRole listButtons[] = {MainRole::AddToListButton, MainRole::DeleteButton,
                                    MainRole::SelectAllButton, MainRole::ResetButton};
    for (int i = 0; i < 4; ++i)
        place(listButtons[i], inner + i * (listButtonWidth + s(8)), buttonsTop, listButtonWidth,
              buttonHeight);
    // The current path's box takes room only while it is shown.
    const bool pathShown =
        (::GetWindowLongPtrW(control(MainRole::CurrentPath), GWL_STYLE) & WS_VISIBLE) != 0;
    const int pathTop = buttonsTop - gap - s(24);
    // The path box is placed even while hidden; only the list's height depends on whether it
    // shows.
    place(MainRole::CurrentPath, inner, pathTop, innerWidth, s(24));
    const int listTop = margin + s(40);
    place(MainRole::SelectedFolders, inner, listTop, innerWidth,
          (pathShown ? pathTop : buttonsTop) - gap - listTop);
    ::InvalidateRect(m_window, nullptr, TRUE);
}

bool MainWindow::filter(MSG& message)
{
    // Messages of other windows, and any that arrive before Parts exists, are left to the caller.
    if (!m_parts || (message.hwnd != m_window && !::IsChild(m_window, message.hwnd)))
        return false;
    // Esc is Stop wherever the focus is, as the Qt window's shortcut; an open drop-down list
    // keeps it to close.
    if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) {
        // Esc is left alone while any combo box's list is dropped down.
        for (const MainControlDesign& design : MainWindowDesign()) {
            if (design.kind == ControlKind::ComboBox &&
                ::SendMessageW(control(design.name), CB_GETDROPPEDSTATE, 0, 0))
                return false;
        }
        m_parts->logic.stopClicked();
        // true tells the caller the message was taken, so it is not dispatched.
        return true;
    }
    // IsDialogMessageW handles Tab, the arrow keys and access keys for the window's controls, and
    // reports whether it took the message.
    return ::IsDialogMessageW(m_window, &message) != FALSE;
}

void MainWindow::command(int id)
{
    MainWindowLogic& logic = m_parts->logic;
    const auto design = MainWindowDesign();
    // A control identifier maps back to its design entry. Only a button's click reaches the logic;
    // other controls' commands are dropped.
    if (id >= FirstControlId && id < FirstControlId + static_cast<int>(design.size())) {
        if (const MainControlDesign& clicked =
                design[static_cast<std::size_t>(id - FirstControlId)];
            clicked.kind == ControlKind::Button)
            logic.buttonClicked(clicked.role);
        return;
    }
    // Menu identifiers from 100 up to that of HelpSystemFiles count as commands; anything else is
    // ignored.
    if (id < FirstMenuId || id > FirstMenuId + static_cast<int>(MenuCommand::HelpSystemFiles))
        return;
    logic.menuChosen(static_cast<MenuCommand>(id - FirstMenuId));
    // A chosen command may change a choice, so the check marks are refreshed after each one.
    showMenuChecks();
}

LRESULT CALLBACK MainWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The user data is set before this procedure is swapped in. Until Parts exists, every message
    // goes to the default procedure.
    auto* self = reinterpret_cast<MainWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr || !self->m_parts)
        return ::DefWindowProcW(window, message, wParam, lParam);
    return self->handle(message, wParam, lParam);
}

LRESULT MainWindow::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        // Menu items and accelerators come with no control; a button's click is BN_CLICKED.
        if (lParam == 0 || HIWORD(wParam) == BN_CLICKED)
            command(LOWORD(wParam));
        // Other notifications, such as a list box's selection change, are not passed on.
        return 0;
    case WM_SIZE:
        // Each resize lays the controls out again and refreshes the frames that WM_PAINT draws.
        layout();
        return 0;
    case WM_PAINT: {
        // The groups' frames are drawn on the window itself: a group box control over its
        // controls would paint over them.
        PAINTSTRUCT paint;
        const HDC dc = ::BeginPaint(m_window, &paint);
        // The frames are the rectangles that layout last recorded.
        for (auto& [name, rect] : m_frames)
            ::DrawEdge(dc, &rect, EDGE_ETCHED, BF_RECT);
        ::EndPaint(m_window, &paint);
        return 0;
    }
    case WM_GETMINMAXINFO: {
        auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
        // The window cannot be dragged smaller than 760 by 520, scaled to the dpi.
        limits->ptMinTrackSize = {::MulDiv(760, static_cast<int>(m_dpi), 96),
                                  ::MulDiv(520, static_cast<int>(m_dpi), 96)};
        return 0;
    }
    case WM_DPICHANGED: {
        // HIWORD of wParam is the new vertical dpi. Moving to the suggested rectangle sends
        // WM_SIZE, which lays the window out again at the new scale.
        m_dpi = HIWORD(wParam);
        setFonts();
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        ::SetWindowPos(m_window, nullptr, suggested->left, suggested->top,
                       suggested->right - suggested->left, suggested->bottom - suggested->top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_SETCURSOR:
        // While the logic holds the window busy, the wait cursor is shown, and returning TRUE
        // stops the default procedure from setting the class's arrow.
        if (m_parts->window.busy()) {
            ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
            return TRUE;
        }
        break;
    case WM_ACTIVATE:
        // The focus comes back to the control that had it when the window was left (for a
        // message box, another program).
        if (LOWORD(wParam) == WA_INACTIVE) {
            const HWND focus = ::GetFocus();
            // Only a child of this window is kept; focus that lay in another window is forgotten.
            m_focus = ::IsChild(m_window, focus) ? focus : nullptr;
            return 0;
        }
        ::PostMessageW(m_window, ActivatedMessage, 0, 0);
        if (m_focus != nullptr && ::IsWindow(m_focus) && ::IsWindowEnabled(m_focus)) {
            ::SetFocus(m_focus);
            // Returning after SetFocus keeps the default procedure from moving the focus to the
            // window itself.
            return 0;
        }
        break;
    case ActivatedMessage:
        m_parts->logic.activate();
        // The start-up hides the current path's box, whose room goes to the list.
        layout();
        // The keyboard starts in the tree once it holds the drives: a tree given the focus
        // makes its first node current, so that the arrow keys move from there.
        if (const HWND focus = ::GetFocus(); focus == nullptr || focus == m_window)
            ::SetFocus(control(MainRole::FolderTree));
        return 0;
    case WM_CLOSE:
        // The window is destroyed only when the logic agrees; otherwise the close is dropped.
        if (m_parts->logic.closeRequested())
            ::DestroyWindow(m_window);
        return 0;
    // Ends the message loop. During ~MainWindow this is not reached, because Parts is already
    // gone.
    case WM_DESTROY:
        ::PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    // Messages not handled above, and those that break out of the switch, get the default
    // handling.
    return ::DefWindowProcW(m_window, message, wParam, lParam);
}

} // namespace morvane::wingui
