#include "wingui/MainWindow.h"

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
#include "winui/WinWindow.h"

#include <algorithm>
#include <commctrl.h>
#include <stdexcept>

namespace morvane::wingui
{

namespace
{

constexpr wchar_t WindowClass[] = L"MorvaneMainWindow";
// Posted when the window is activated: the logic's start-up may show message boxes, which it
// does after the activation rather than inside it.
constexpr UINT ActivatedMessage = WM_APP + 1;

// The controls, in the order of the Tab key, each by the name the program gives it.
struct ControlSpec {
    const char* name;
    const wchar_t* windowClass;
    const wchar_t* text;
    DWORD style;
    DWORD exStyle = 0;
};

constexpr DWORD Button = WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD CentredLabel = SS_CENTER | SS_NOPREFIX;
constexpr DWORD KeyBox = WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;

const ControlSpec Controls[] = {
    {"DirTree", WC_TREEVIEWW, L"",
     WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
     WS_EX_CLIENTEDGE},
    {"Label4", WC_STATICW, L"Selected Folders", CentredLabel},
    {"List2", WC_LISTBOXW, L"",
     WS_TABSTOP | WS_VSCROLL | LBS_EXTENDEDSEL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
     WS_EX_CLIENTEDGE},
    {"Text1", WC_EDITW, L"", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE},
    {"Command2", WC_BUTTONW, L"&Add to List", Button},
    {"Command3", WC_BUTTONW, L"De&lete", Button},
    {"Command4", WC_BUTTONW, L"Selec&t All", Button},
    {"Command5", WC_BUTTONW, L"&Reset", Button},
    {"Label8", WC_STATICW, L"", CentredLabel},
    {"Label1", WC_STATICW, L"Key Component 1", CentredLabel},
    {"Label2", WC_STATICW, L"Key Component 2", CentredLabel},
    {"Label3", WC_STATICW, L"Key Component 3", CentredLabel},
    {"Combo1", WC_COMBOBOXW, L"", KeyBox},
    {"Combo2", WC_COMBOBOXW, L"", KeyBox},
    {"Combo3", WC_COMBOBOXW, L"", KeyBox},
    {"Command6", WC_BUTTONW, L"&Encrypt", Button},
    {"Command7", WC_BUTTONW, L"&Decrypt", Button},
    {"ProgressBar1", PROGRESS_CLASSW, L"", 0},
    {"cmdStop", WC_BUTTONW, L"St&op", Button},
    {"Label7", WC_STATICW, L"Label1", SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_CENTERIMAGE},
};
constexpr int FirstControlId = 1000;

// The menu items, each by the name the program gives it.
enum MenuId {
    ChangeBackupPath = 100,
    RestoreBackups,
    Verify,
    WipePlainFiles,
    Exit,
    CopySystem,
    CreateSystem,
    DeleteSystem,
    RestoreSystem,
    About,
    HelpOverview,
    HelpDecrypting,
    HelpEncrypting,
    HelpSystemFiles,
};

void RegisterWindowClass()
{
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = ::DefWindowProcW;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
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
    Parts(MainWindow& owner, WinApplication& application, const MainWindowSeams& seams)
        : images(MakeTreeImages(owner.m_dpi)),
          folderTree(attachImages(owner.control("DirTree")), images.indexes),
          selectedFoldersTitle(owner.control("Label4")), selectedFolders(owner.control("List2")),
          addToListButton(owner.control("Command2")), deleteButton(owner.control("Command3")),
          selectAllButton(owner.control("Command4")), resetButton(owner.control("Command5")),
          systemNameLine(owner.control("Label8")), key1Title(owner.control("Label1")),
          key2Title(owner.control("Label2")), key3Title(owner.control("Label3")),
          key1Box(owner.control("Combo1")), key2Box(owner.control("Combo2")),
          key3Box(owner.control("Combo3")), encryptButton(owner.control("Command6")),
          decryptButton(owner.control("Command7")), progressBar(owner.control("ProgressBar1")),
          stopButton(owner.control("cmdStop")), statusLine(owner.control("Label7")),
          currentPath(owner.control("Text1")), window(owner.m_window), prompter(owner.m_window),
          dialogs(owner.m_window, InstalledHelpFolders(),
                  seams.openPage ? seams.openPage : OpenWithShell(owner.m_window), seams.prompter),
          logic(
              {
                  .folderTree = folderTree,
                  .selectedFoldersTitle = selectedFoldersTitle,
                  .selectedFolders = selectedFolders,
                  .addToListButton = addToListButton,
                  .deleteButton = deleteButton,
                  .selectAllButton = selectAllButton,
                  .resetButton = resetButton,
                  .systemNameLine = systemNameLine,
                  .key1Title = key1Title,
                  .key2Title = key2Title,
                  .key3Title = key3Title,
                  .key1Box = key1Box,
                  .key2Box = key2Box,
                  .key3Box = key3Box,
                  .encryptButton = encryptButton,
                  .decryptButton = decryptButton,
                  .progressBar = progressBar,
                  .stopButton = stopButton,
                  .statusLine = statusLine,
                  .currentPath = currentPath,
              },
              {
                  .window = window,
                  .application = application,
                  .prompter = seams.prompter ? *seams.prompter : prompter,
                  .dialogs = seams.dialogs ? *seams.dialogs : dialogs,
                  .lockMenus =
                      [menu = ::GetMenu(owner.m_window), window = owner.m_window](bool locked) {
                          for (int i = 0; i < ::GetMenuItemCount(menu); ++i)
                              ::EnableMenuItem(menu, static_cast<UINT>(i),
                                               MF_BYPOSITION | (locked ? MF_GRAYED : MF_ENABLED));
                          ::DrawMenuBar(window);
                      },
              })
    {
    }
    ~Parts() { ::ImageList_Destroy(images.list); }
    Parts(const Parts&) = delete;
    Parts& operator=(const Parts&) = delete;

    HWND attachImages(HWND tree) const
    {
        ::SendMessageW(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images.list));
        return tree;
    }

    TreeImageList images;
    WinTreeView folderTree;
    WinLabel selectedFoldersTitle;
    WinListBox selectedFolders;
    WinButton addToListButton, deleteButton, selectAllButton, resetButton;
    WinLabel systemNameLine, key1Title, key2Title, key3Title;
    WinComboBox key1Box, key2Box, key3Box;
    WinButton encryptButton, decryptButton;
    WinProgressBar progressBar;
    WinButton stopButton;
    WinLabel statusLine;
    WinTextBox currentPath;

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
    m_dpi = DpiOf(m_window);
    buildMenus();
    createControls();
    setFonts();
    m_parts = std::make_unique<Parts>(*this, application, seams);
    application.setFilter([this](MSG& message) { return filter(message); });

    // 1040 by 700 where the screen has room, centred on its work area.
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int width = std::min<int>(::MulDiv(1040, m_dpi, 96), (work.right - work.left) * 9 / 10);
    const int height = std::min<int>(::MulDiv(700, m_dpi, 96), (work.bottom - work.top) * 9 / 10);
    ::SetWindowPos(m_window, nullptr, work.left + (work.right - work.left - width) / 2,
                   work.top + (work.bottom - work.top - height) / 2, width, height,
                   SWP_NOZORDER | SWP_NOACTIVATE);

    m_parts->logic.load();
    // The choice kept in wipe.dat, known once the window has loaded.
    ::CheckMenuItem(::GetMenu(m_window), WipePlainFiles,
                    MF_BYCOMMAND | (m_parts->logic.wipePlainFiles() ? MF_CHECKED : MF_UNCHECKED));
    layout();
}

MainWindow::~MainWindow()
{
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
    const auto found = m_controls.find(name);
    return found == m_controls.end() ? nullptr : found->second;
}

void MainWindow::createControls()
{
    int id = FirstControlId;
    for (const ControlSpec& spec : Controls) {
        const HWND made = ::CreateWindowExW(
            spec.exStyle, spec.windowClass, spec.text, WS_CHILD | WS_VISIBLE | spec.style, 0, 0, 10,
            10, m_window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)),
            ::GetModuleHandleW(nullptr), nullptr);
        if (made == nullptr)
            throw std::runtime_error(std::string("the control ") + spec.name +
                                     " could not be made");
        m_controls.emplace(spec.name, made);
    }
    // The key boxes read "Combo1" until the logic fills them, as the design's do.
    for (const char* box : {"Combo1", "Combo2", "Combo3"})
        ::SetWindowTextW(control(box), L"Combo1");
}

void MainWindow::buildMenus()
{
    const HMENU bar = ::CreateMenu();
    const HMENU file = ::CreatePopupMenu();
    const HMENU backups = ::CreatePopupMenu();
    ::AppendMenuW(backups, MF_STRING, ChangeBackupPath, L"&Change Backup Path");
    ::AppendMenuW(backups, MF_STRING, RestoreBackups, L"&Restore Backup Encryptions");
    ::AppendMenuW(file, MF_POPUP, reinterpret_cast<UINT_PTR>(backups), L"&Backups");
    ::AppendMenuW(file, MF_STRING, Verify, L"&Verify Containers");
    ::AppendMenuW(file, MF_STRING, WipePlainFiles, L"&Wipe Plain Files");
    ::AppendMenuW(file, MF_STRING, Exit, L"E&xit");
    const HMENU system = ::CreatePopupMenu();
    ::AppendMenuW(system, MF_STRING, CopySystem, L"Co&py System");
    ::AppendMenuW(system, MF_STRING, CreateSystem, L"&Create System");
    ::AppendMenuW(system, MF_STRING, DeleteSystem, L"&Delete System");
    ::AppendMenuW(system, MF_STRING, RestoreSystem, L"Rest&ore System");
    const HMENU help = ::CreatePopupMenu();
    ::AppendMenuW(help, MF_STRING, About, L"&About");
    ::AppendMenuW(help, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(help, MF_STRING, HelpOverview, L"&Overview");
    ::AppendMenuW(help, MF_STRING, HelpDecrypting, L"&Decrypting Folders");
    ::AppendMenuW(help, MF_STRING, HelpEncrypting, L"&Encrypting Folders");
    ::AppendMenuW(help, MF_STRING, HelpSystemFiles, L"&System Control Files");
    ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&File");
    ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(system), L"&System");
    ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(help), L"&Help");
    ::SetMenu(m_window, bar);
}

void MainWindow::setFonts()
{
    // The system's dialog font, and its bold cut for the titles and the status line.
    ::DeleteObject(m_font);
    ::DeleteObject(m_boldFont);
    m_font = DialogFont(false);
    m_boldFont = DialogFont(true);
    for (const auto& [name, window] : m_controls) {
        const bool bold = name == "Label4" || name == "Label8" || name == "Label7";
        ::SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(bold ? m_boldFont : m_font),
                       TRUE);
    }
}

void MainWindow::layout()
{
    RECT client{};
    ::GetClientRect(m_window, &client);
    const auto s = [this](int length) { return ::MulDiv(length, static_cast<int>(m_dpi), 96); };
    const auto place = [this](const char* name, int x, int y, int width, int height) {
        const RECT rect{x, y, x + std::max(width, 0), y + std::max(height, 0)};
        if (std::string_view(name).starts_with("Frame"))
            m_frames[name] = rect;
        else
            ::MoveWindow(control(name), x, y, rect.right - x, rect.bottom - y, TRUE);
    };
    const int width = client.right, height = client.bottom;
    const int margin = s(8), buttonWidth = s(100), buttonHeight = s(26), gap = s(6);

    // The status strip along the bottom.
    const int statusHeight = s(30);
    const int statusTop = height - margin - statusHeight;
    place("Frame4", margin, statusTop - s(6), width - 2 * margin, statusHeight + s(6));
    place("Label7", margin + s(10), statusTop + s(4), width - 2 * margin - s(20), s(20));

    // The tree on the left, four ninths of the width.
    const int bodyBottom = statusTop - s(6) - margin;
    const int treeWidth = (width - 3 * margin) * 4 / 9;
    place("DirTree", margin, margin, treeWidth, bodyBottom - margin);

    // The right column from the bottom up: progress, keys, then the Selected Folders.
    const int left = 2 * margin + treeWidth, columnWidth = width - left - margin;
    const int inner = left + s(10), innerWidth = columnWidth - s(20);
    const int progressTop = bodyBottom - buttonHeight - s(26);
    place("Frame3", left, progressTop, columnWidth, bodyBottom - progressTop);
    place("cmdStop", left + columnWidth - s(10) - buttonWidth, progressTop + s(14), buttonWidth,
          buttonHeight);
    place("ProgressBar1", inner, progressTop + s(17), innerWidth - buttonWidth - s(10),
          buttonHeight - s(6));

    const int keysTop = progressTop - gap - s(144);
    place("Frame2", left, keysTop, columnWidth, s(144));
    place("Label8", inner, keysTop + s(16), innerWidth, s(20));
    const int keyWidth = (innerWidth - 2 * s(16)) / 3;
    const char* titles[] = {"Label1", "Label2", "Label3"};
    const char* boxes[] = {"Combo1", "Combo2", "Combo3"};
    for (int i = 0; i < 3; ++i) {
        const int x = inner + i * (keyWidth + s(16));
        place(titles[i], x, keysTop + s(44), keyWidth, s(18));
        place(boxes[i], x, keysTop + s(64), keyWidth, s(200));
    }
    const int pairLeft = left + (columnWidth - 2 * buttonWidth - s(24)) / 2;
    place("Command6", pairLeft, keysTop + s(104), buttonWidth, buttonHeight);
    place("Command7", pairLeft + buttonWidth + s(24), keysTop + s(104), buttonWidth, buttonHeight);

    const int foldersBottom = keysTop - gap;
    place("Frame1", left, margin, columnWidth, foldersBottom - margin);
    place("Label4", inner, margin + s(16), innerWidth, s(20));
    const int buttonsTop = foldersBottom - s(10) - buttonHeight;
    const int listButtonWidth = (innerWidth - 3 * s(8)) / 4;
    const char* listButtons[] = {"Command2", "Command3", "Command4", "Command5"};
    for (int i = 0; i < 4; ++i)
        place(listButtons[i], inner + i * (listButtonWidth + s(8)), buttonsTop, listButtonWidth,
              buttonHeight);
    // The current path's box takes room only while it is shown.
    const bool pathShown = (::GetWindowLongPtrW(control("Text1"), GWL_STYLE) & WS_VISIBLE) != 0;
    const int pathTop = buttonsTop - gap - s(24);
    place("Text1", inner, pathTop, innerWidth, s(24));
    const int listTop = margin + s(40);
    place("List2", inner, listTop, innerWidth, (pathShown ? pathTop : buttonsTop) - gap - listTop);
    ::InvalidateRect(m_window, nullptr, TRUE);
}

bool MainWindow::filter(MSG& message)
{
    if (!m_parts || (message.hwnd != m_window && !::IsChild(m_window, message.hwnd)))
        return false;
    // Esc is Stop wherever the focus is, as the Qt window's shortcut; an open drop-down list
    // keeps it to close.
    if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) {
        for (const char* box : {"Combo1", "Combo2", "Combo3"}) {
            if (::SendMessageW(control(box), CB_GETDROPPEDSTATE, 0, 0))
                return false;
        }
        m_parts->logic.stopClicked();
        return true;
    }
    return ::IsDialogMessageW(m_window, &message) != FALSE;
}

void MainWindow::command(int id)
{
    MainWindowLogic& logic = m_parts->logic;
    const auto controlId = [](const char* name) {
        for (int i = 0; i < static_cast<int>(std::size(Controls)); ++i) {
            if (std::string_view(Controls[i].name) == name)
                return FirstControlId + i;
        }
        return 0;
    };
    if (id == controlId("Command2"))
        logic.addToListClicked();
    else if (id == controlId("Command3"))
        logic.deleteClicked();
    else if (id == controlId("Command4"))
        logic.selectAllClicked();
    else if (id == controlId("Command5"))
        logic.resetClicked();
    else if (id == controlId("Command6"))
        logic.encryptClicked();
    else if (id == controlId("Command7"))
        logic.decryptClicked();
    else if (id == controlId("cmdStop"))
        logic.stopClicked();
    switch (id) {
    case ChangeBackupPath:
        return logic.changeBackupPathClicked();
    case RestoreBackups:
        return logic.restoreBackupsClicked();
    case Verify:
        return logic.verifyClicked();
    case WipePlainFiles: {
        const HMENU menu = ::GetMenu(m_window);
        const bool checked = (::GetMenuState(menu, WipePlainFiles, MF_BYCOMMAND) & MF_CHECKED) != 0;
        logic.wipePlainFilesToggled(!checked);
        ::CheckMenuItem(menu, WipePlainFiles,
                        MF_BYCOMMAND | (logic.wipePlainFiles() ? MF_CHECKED : MF_UNCHECKED));
        return;
    }
    case Exit:
        return logic.exitClicked();
    case CopySystem:
        return logic.copySystemClicked();
    case CreateSystem:
        return logic.createSystemClicked();
    case DeleteSystem:
        return logic.deleteSystemClicked();
    case RestoreSystem:
        return logic.restoreSystemClicked();
    case About:
        return logic.aboutClicked();
    case HelpOverview:
        return logic.helpClicked(HelpTopic::Overview);
    case HelpDecrypting:
        return logic.helpClicked(HelpTopic::Decrypting);
    case HelpEncrypting:
        return logic.helpClicked(HelpTopic::Encrypting);
    case HelpSystemFiles:
        return logic.helpClicked(HelpTopic::SystemFiles);
    default:
        return;
    }
}

LRESULT CALLBACK MainWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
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
        return 0;
    case WM_SIZE:
        layout();
        return 0;
    case WM_PAINT: {
        // The groups' frames are drawn on the window itself: a group box control over its
        // controls would paint over them.
        PAINTSTRUCT paint;
        const HDC dc = ::BeginPaint(m_window, &paint);
        for (auto& [name, rect] : m_frames)
            ::DrawEdge(dc, &rect, EDGE_ETCHED, BF_RECT);
        ::EndPaint(m_window, &paint);
        return 0;
    }
    case WM_GETMINMAXINFO: {
        auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
        limits->ptMinTrackSize = {::MulDiv(760, static_cast<int>(m_dpi), 96),
                                  ::MulDiv(520, static_cast<int>(m_dpi), 96)};
        return 0;
    }
    case WM_DPICHANGED: {
        m_dpi = HIWORD(wParam);
        setFonts();
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        ::SetWindowPos(m_window, nullptr, suggested->left, suggested->top,
                       suggested->right - suggested->left, suggested->bottom - suggested->top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_SETCURSOR:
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
            m_focus = ::IsChild(m_window, focus) ? focus : nullptr;
            return 0;
        }
        ::PostMessageW(m_window, ActivatedMessage, 0, 0);
        if (m_focus != nullptr && ::IsWindow(m_focus) && ::IsWindowEnabled(m_focus)) {
            ::SetFocus(m_focus);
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
            ::SetFocus(control("DirTree"));
        return 0;
    case WM_CLOSE:
        if (m_parts->logic.closeRequested())
            ::DestroyWindow(m_window);
        return 0;
    case WM_DESTROY:
        ::PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return ::DefWindowProcW(m_window, message, wParam, lParam);
}

} // namespace morvane::wingui
