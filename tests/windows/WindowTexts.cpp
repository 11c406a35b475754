// window-texts.exe TITLE [SECONDS]: waits up to SECONDS (10 when not given) for a shown window
// titled TITLE, then prints what its controls show, one line each, in UTF-8:
//   CLASS<TAB>TEXT            a control and its text
//   ListBox<TAB>* ITEM        a list box's item, '*' when selected and ' ' when not
//   SysTreeView32<TAB>ITEM    a tree's current node
// Ends with status 1 when no such window was shown in time.  The end-to-end run reads the
// windows of another process through it: their texts are what the user sees, without any
// optical reading of a screenshot.

// windows.h first: the other headers of Win32 build on it.
// clang-format off
#include <windows.h>
// clang-format on
#include <commctrl.h>
#include <cstdio>
#include <shellapi.h>
#include <string>

namespace
{

std::string Utf8(const std::wstring& wide)
{
    if (wide.empty())
        return {};
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), size,
                          nullptr, nullptr);
    return text;
}

void Print(const wchar_t* controlClass, const std::wstring& text)
{
    std::printf("%s\t%s\n", Utf8(controlClass).c_str(), Utf8(text).c_str());
}

// A message to another process's window, which the system carries across (WM_GETTEXT,
// LB_GETTEXT and the numbers they come with); a window that does not answer within five seconds
// answers 0.
LRESULT Ask(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    DWORD_PTR answer = 0;
    if (!::SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, 5000, &answer))
        return 0;
    return static_cast<LRESULT>(answer);
}

// The text a control holds now: a typed one too, which its caption as the system keeps it is not.
std::wstring Text(HWND window)
{
    std::wstring text(static_cast<std::size_t>(Ask(window, WM_GETTEXTLENGTH, 0, 0)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        Ask(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

void PrintListItems(HWND list)
{
    const auto count = Ask(list, LB_GETCOUNT, 0, 0);
    for (WPARAM i = 0; count > 0 && i < static_cast<WPARAM>(count); ++i) {
        std::wstring item(static_cast<std::size_t>(Ask(list, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
        item.resize(static_cast<std::size_t>(
            Ask(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(item.data()))));
        const bool selected = Ask(list, LB_GETSEL, i, 0) > 0;
        Print(L"ListBox", (selected ? L"* " : L"  ") + item);
    }
}

// A tree's messages are not carried across processes: the item and its text are read through
// memory lent in the tree's own process.
void PrintCurrentNode(HWND tree)
{
    const auto node = reinterpret_cast<HTREEITEM>(Ask(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    DWORD processId = 0;
    ::GetWindowThreadProcessId(tree, &processId);
    const HANDLE process =
        ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    if (node == nullptr || process == nullptr)
        return;
    constexpr int TextLength = 512;
    auto* lent = static_cast<char*>(::VirtualAllocEx(process, nullptr,
                                                     sizeof(TVITEMW) + TextLength * sizeof(wchar_t),
                                                     MEM_COMMIT, PAGE_READWRITE));
    if (lent != nullptr) {
        TVITEMW item{};
        item.mask = TVIF_TEXT;
        item.hItem = node;
        item.pszText = reinterpret_cast<wchar_t*>(lent + sizeof item);
        item.cchTextMax = TextLength;
        wchar_t text[TextLength] = {};
        if (::WriteProcessMemory(process, lent, &item, sizeof item, nullptr) &&
            Ask(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(lent)) &&
            ::ReadProcessMemory(process, lent + sizeof item, text, sizeof text, nullptr)) {
            text[TextLength - 1] = L'\0';
            Print(WC_TREEVIEWW, text);
        }
        ::VirtualFreeEx(process, lent, 0, MEM_RELEASE);
    }
    ::CloseHandle(process);
}

BOOL CALLBACK PrintControl(HWND control, LPARAM)
{
    if (!::IsWindowVisible(control))
        return TRUE;
    wchar_t controlClass[64] = {};
    ::GetClassNameW(control, controlClass, 64);
    if (::lstrcmpiW(controlClass, WC_LISTBOXW) == 0)
        PrintListItems(control);
    else if (::lstrcmpiW(controlClass, WC_TREEVIEWW) == 0)
        PrintCurrentNode(control);
    else if (::lstrcmpiW(controlClass, WC_EDITW) != 0 || ::GetParent(control) == nullptr ||
             ::GetWindowLongPtrW(::GetParent(control), GWL_STYLE) & WS_CAPTION)
        // A combo box's edit box is printed as the combo box's text.
        Print(controlClass, Text(control));
    return TRUE;
}

struct Search {
    const wchar_t* title;
    HWND found = nullptr;
};

BOOL CALLBACK FindShown(HWND window, LPARAM lParam)
{
    auto* search = reinterpret_cast<Search*>(lParam);
    wchar_t title[256] = {};
    ::GetWindowTextW(window, title, 256);
    if (::IsWindowVisible(window) && ::lstrcmpW(title, search->title) == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

int main()
{
    int count = 0;
    wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (arguments == nullptr || count < 2 || count > 3) {
        std::fputs("usage: window-texts TITLE [SECONDS]\n", stderr);
        return 2;
    }
    const DWORD seconds = count == 3 ? static_cast<DWORD>(_wtoi(arguments[2])) : 10;
    Search search{arguments[1]};
    for (const DWORD start = ::GetTickCount(); ::GetTickCount() - start < seconds * 1000;
         ::Sleep(100)) {
        ::EnumWindows(&FindShown, reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr)
            break;
    }
    if (search.found == nullptr) {
        std::fprintf(stderr, "window-texts: no window \"%s\" was shown\n",
                     Utf8(arguments[1]).c_str());
        return 1;
    }
    ::EnumChildWindows(search.found, &PrintControl, 0);
    std::fflush(stdout);
    return 0;
}
