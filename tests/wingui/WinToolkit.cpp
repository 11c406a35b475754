/*
 * Puts the Win32 adapters for combo box, list box, tree view and text boxes on real controls
 * inside one shared host window, and drives them with the window messages a user's keys and mouse
 * would make, so the ControlsContract suite can run against them. Each make call creates a child
 * control, records it for destruction, and maps the adapter to the window that takes its keys: the
 * combo box's edit box, otherwise the control itself. type, press and dropFiles look that window
 * up, so they accept only controls made by this toolkit. Messages are sent directly, and
 * HandlePending then dispatches whatever the controls queued in reply.
 */
#include "wingui/WinToolkit.h"

#include "wingui/PendingMessages.h"
#include "wingui/WinComboBox.h"
#include "wingui/WinListBox.h"
#include "wingui/WinTextBox.h"
#include "wingui/WinTreeView.h"

#include <commctrl.h>
#include <cstring>
#include <shellapi.h>
#include <shlobj.h>

namespace morvane::test
{

namespace
{

using Node = ui::TreeView::Node;

constexpr wchar_t HostClass[] = L"MorvaneControlsTest";

void RegisterHostClass()
{
    // Registration runs once per process through the static initializer, after the common control
    // classes are initialised so the tree and list classes can be created.
    static const bool registered = [] {
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
        ::InitCommonControlsEx(&controls);
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = ::DefWindowProcW;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        // A system colour used as a class brush is passed as its index plus one.
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = HostClass;
        return ::RegisterClassExW(&windowClass) != 0;
    }();
    // The stored result is checked on every call, so each toolkit reports a failed registration.
    EXPECT_TRUE(registered);
}

struct KeyMessage {
    WPARAM virtualKey;
    wchar_t typed; // the character the key types, or none
    bool extended; // the keypad's Enter is the extended Enter
    bool shift;
};

// KeypadEnter differs from Enter only by the extended flag, and ShiftF5 from F5 only by Shift.
KeyMessage KeyMessageOf(Press press)
{
    switch (press) {
    case Press::Enter:
        return {VK_RETURN, L'\r', false, false};
    case Press::Delete:
        return {VK_DELETE, 0, true, false};
    case Press::Escape:
        return {VK_ESCAPE, 0x1b, false, false};
    case Press::F5:
        return {VK_F5, 0, false, false};
    case Press::KeypadEnter:
        return {VK_RETURN, L'\r', true, false};
    case Press::ShiftF5:
        return {VK_F5, 0, false, true};
    case Press::F4:
        return {VK_F4, 0, false, false};
    case Press::LetterA:
        return {'A', L'a', false, false};
    }
    // A Press not listed gives virtual key 0 with no character.
    return {};
}

// A key pressed and released in `window`, with its character between, as TranslateMessage makes
// it; Shift held down for the press where asked.
void PressKey(HWND window, const KeyMessage& key)
{
    BYTE before[256] = {};
    ::GetKeyboardState(before);
    // Shift is marked held in the thread's keyboard state, so a control that asks for the key
    // state during the press sees it; the state saved in `before` is put back afterwards.
    if (key.shift) {
        BYTE held[256];
        std::copy(std::begin(before), std::end(before), held);
        held[VK_SHIFT] = held[VK_LSHIFT] = 0x80;
        ::SetKeyboardState(held);
    }
    // The low word is the repeat count 1, and bit 24 is the extended flag: Delete gives
    // 0x01000001. Key-up adds bits 30 and 31, previous state down and key released.
    const LPARAM down = 1 | (key.extended ? 1 << 24 : 0);
    ::SendMessageW(window, WM_KEYDOWN, key.virtualKey, down);
    // Only keys that type a character get a WM_CHAR between down and up.
    if (key.typed != 0)
        ::SendMessageW(window, WM_CHAR, key.typed, down);
    ::SendMessageW(window, WM_KEYUP, key.virtualKey, down | (3u << 30));
    if (key.shift)
        ::SetKeyboardState(before);
}

LPARAM CentreOf(const wingui::WinTreeView& tree, Node node)
{
    // TVM_GETITEMRECT takes the item in the rectangle's place.
    RECT rect{};
    const HTREEITEM item = tree.itemOf(node);
    std::memcpy(&rect, &item, sizeof item);
    EXPECT_TRUE(
        ::SendMessageW(tree.window(), TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rect)));
    // A rectangle of 0,16 to 100,32 gives the point (50,24) in the tree's client coordinates.
    return MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

// One window for the whole program, made at its first use: under Wine each top-level window
// that goes costs a wait for the window manager, which a bare X server never answers.
HWND HostWindow()
{
    // Made once and never destroyed; every toolkit borrows it.
    static const HWND window = [] {
        RegisterHostClass();
        return ::CreateWindowExW(0, HostClass, L"Controls", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                 480, 600, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    }();
    return window;
}

} // namespace

WinToolkit::WinToolkit() : m_window(HostWindow())
{
    // Without a display Wine makes no window at all.
    EXPECT_NE(m_window, nullptr) << "no window: is there a display?";
    ::SetForegroundWindow(m_window);
    HandlePending();
}

WinToolkit::~WinToolkit()
{
    // The text-box adapters go first, while their edit windows still exist.
    for (auto& box : m_boxes)
        box.reset();
    for (const HWND control : m_controls)
        ::DestroyWindow(control);
    HandlePending();
}

HWND WinToolkit::makeControl(const wchar_t* windowClass, DWORD style)
{
    // No child id is given, so controls are told apart only by their handles.
    const HWND control =
        ::CreateWindowExW(0, windowClass, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, 10, 10,
                          300, 200, m_window, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    EXPECT_NE(control, nullptr);
    m_controls.push_back(control);
    return control;
}

std::unique_ptr<ui::ComboBox> WinToolkit::makeComboBox()
{
    auto box = std::make_unique<wingui::WinComboBox>(
        makeControl(WC_COMBOBOXW, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL));
    // Typed characters and key presses for a combo box go to its edit box, not to the combo
    // window.
    m_keyWindows[box.get()] = box->editBox();
    return box;
}

std::unique_ptr<ui::ListBox> WinToolkit::makeListBox()
{
    auto list = std::make_unique<wingui::WinListBox>(
        makeControl(WC_LISTBOXW, LBS_EXTENDEDSEL | LBS_NOTIFY | WS_VSCROLL | WS_BORDER));
    m_keyWindows[list.get()] = list->window();
    return list;
}

std::unique_ptr<ui::TreeView> WinToolkit::makeTreeView()
{
    auto tree = std::make_unique<wingui::WinTreeView>(
        makeControl(WC_TREEVIEWW, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                                      TVS_SHOWSELALWAYS | WS_BORDER),
        std::map<ui::TreePicture, int>{{ui::TreePicture::Folder, 0},
                                       {ui::TreePicture::OpenFolder, 1}});
    m_keyWindows[tree.get()] = tree->window();
    return tree;
}

std::pair<ui::TextBox*, ui::TextBox*> WinToolkit::makeTextBoxes()
{
    // Each pair is stacked 40 pixels apart, at 10 and 50. A second call replaces the adapters, but
    // the earlier edit windows stay in m_controls until destruction.
    int top = 10;
    for (auto& box : m_boxes) {
        const HWND edit =
            ::CreateWindowExW(0, WC_EDITW, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, 10,
                              top, 200, 24, m_window, nullptr, nullptr, nullptr);
        EXPECT_NE(edit, nullptr);
        m_controls.push_back(edit);
        box = std::make_unique<wingui::WinTextBox>(edit);
        top += 40;
    }
    ::SetForegroundWindow(m_window);
    ::SetActiveWindow(m_window);
    HandlePending();
    EXPECT_EQ(::GetActiveWindow(), m_window);
    return {m_boxes[0].get(), m_boxes[1].get()};
}

void WinToolkit::type(ui::ComboBox& box, const std::string& typed)
{
    // Each byte is sent as its own character; the cast keeps a byte such as 0xE9 from turning
    // negative, so it arrives as U+00E9.
    for (const char c : typed)
        ::SendMessageW(m_keyWindows.at(&box), WM_CHAR, static_cast<unsigned char>(c), 1);
}

void WinToolkit::press(ui::Control& control, Press press)
{
    PressKey(m_keyWindows.at(&control), KeyMessageOf(press));
}

void WinToolkit::clickNode(ui::TreeView& tree, Node node)
{
    // A tree not made by this toolkit fails the cast with std::bad_cast.
    auto& adapter = dynamic_cast<wingui::WinTreeView&>(tree);
    const LPARAM point = CentreOf(adapter, node);
    // The control follows the mouse from the press until its release, which is queued already.
    ::PostMessageW(adapter.window(), WM_LBUTTONUP, 0, point);
    ::SendMessageW(adapter.window(), WM_LBUTTONDOWN, MK_LBUTTON, point);
    HandlePending();
}

void WinToolkit::expandCurrentNode(ui::TreeView& tree)
{
    // The arrow key is sent as extended, as the separate arrow keys are, and expands the caret
    // node.
    PressKey(m_keyWindows.at(&tree), {VK_RIGHT, 0, true, false});
}

void WinToolkit::doubleClickNode(ui::TreeView& tree, Node node)
{
    // The first click gives the down and up that come before a double click, so the order is down,
    // up, double click, up.
    clickNode(tree, node);
    auto& adapter = dynamic_cast<wingui::WinTreeView&>(tree);
    const LPARAM point = CentreOf(adapter, node);
    ::SendMessageW(adapter.window(), WM_LBUTTONDBLCLK, MK_LBUTTON, point);
    ::SendMessageW(adapter.window(), WM_LBUTTONUP, 0, point);
    HandlePending();
}

std::vector<std::string> WinToolkit::dropFiles(ui::ListBox& list)
{
    // Explorer's list of names: each ended by a null, the whole by another.  The name between
    // holds half of a surrogate pair, which no code page carries.
    const std::wstring names = std::wstring(L"C:\\a folder") + L'\0' + L"C:\\half\xd800" + L'\0' +
                               L"C:\\b.txt" + L'\0' + L'\0';
    // The names follow the header directly, which is why pFiles is the header's size and fWide
    // marks them as UTF-16.
    const std::size_t size = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
    // GHND memory is moveable and zero-filled.
    const HGLOBAL drop = ::GlobalAlloc(GHND, size);
    auto* files = static_cast<DROPFILES*>(::GlobalLock(drop));
    files->pFiles = sizeof(DROPFILES);
    files->fWide = TRUE;
    std::copy(names.begin(), names.end(), reinterpret_cast<wchar_t*>(files + 1));
    ::GlobalUnlock(drop);
    // The list frees the drop's memory (DragFinish).
    ::SendMessageW(m_keyWindows.at(&list), WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
    // The host paths of the others, written with '/' as the host layer writes them.
    return {"C:/a folder", "C:/b.txt"};
}

void WinToolkit::click(ui::TextBox& box)
{
    // The press and release land at (4,4) in the edit box's client area, inside its 200 by 24
    // size.
    const HWND edit = dynamic_cast<wingui::WinTextBox&>(box).window();
    ::SendMessageW(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    ::SendMessageW(edit, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
    HandlePending();
}

// Registers this toolkit as the single Win32 row of the ControlsContract suite.
INSTANTIATE_TEST_SUITE_P(Win32, ControlsContract,
                         ::testing::Values(ToolkitRow{
                             "Win32", [] { return std::make_unique<WinToolkit>(); }}),
                         RowName);

} // namespace morvane::test
