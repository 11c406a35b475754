// Morvane.exe's main window on real Win32 controls (under Wine): every control and menu item with
// its caption and access key, what the start-up shows, and that the user's keys, clicks and menu
// choices reach the logic.  The logic itself is tested against the fakes.

#include "wingui/MainWindow.h"

#include "common/FixedFolders.h"
#include "keysystem/SystemFiles.h"
#include "platform/FileOps.h"
#include "support/FakeControls.h"
#include "support/TempPrefix.h"
#include "windowlogic/MainMenus.h"
#include "windowlogic/MainWindowDesign.h"
#include "wingui/PendingMessages.h"
#include "wingui/WindowQueries.h"
#include "winui/WinText.h"

#include <algorithm>
#include <commctrl.h>
#include <cstdint>
#include <map>
#include <vector>

namespace morvane::test
{

namespace
{

using Strings = std::vector<std::string>;

// The items of a menu as "caption" ("-" for a separator), a submenu's items after its caption,
// indented by two blanks.
void MenuItems(HMENU menu, const std::string& indent, Strings& items)
{
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        wchar_t caption[128] = {};
        ::GetMenuStringW(menu, static_cast<UINT>(i), caption, 128, MF_BYPOSITION);
        const bool separator = (::GetMenuState(menu, i, MF_BYPOSITION) & MF_SEPARATOR) != 0;
        items.push_back(indent + (separator ? "-" : wingui::HostText(caption)));
        if (const HMENU sub = ::GetSubMenu(menu, i))
            MenuItems(sub, indent + "  ", items);
    }
}

// The items of menus that share an access key with another item of their menu, or have none.
void SharedMenuKeys(HMENU menu, Strings& shared)
{
    std::map<char, int> seen;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        if ((::GetMenuState(menu, i, MF_BYPOSITION) & MF_SEPARATOR) != 0)
            continue;
        wchar_t caption[128] = {};
        ::GetMenuStringW(menu, static_cast<UINT>(i), caption, 128, MF_BYPOSITION);
        const std::string text = wingui::HostText(caption);
        const char key = AccessKey(text);
        if (key == '\0' || ++seen[key] > 1)
            shared.push_back(text);
        if (const HMENU sub = ::GetSubMenu(menu, i))
            SharedMenuKeys(sub, shared);
    }
}

// The items of the design's menus as MenuItems lists the real ones.
void DesignedMenuItems(const std::vector<MenuDesign>& menus, const std::string& indent,
                       Strings& items)
{
    for (const MenuDesign& item : menus) {
        items.push_back(indent + (item.separator() ? "-" : item.caption));
        DesignedMenuItems(item.items, indent + "  ", items);
    }
}

// The command of the menu item at `path` (positions from the menu bar down).
UINT MenuCommand(HMENU menu, std::initializer_list<int> path)
{
    const int* last = path.end() - 1;
    for (const int* position = path.begin(); position != last; ++position)
        menu = ::GetSubMenu(menu, *position);
    return ::GetMenuItemID(menu, *last);
}

} // namespace

class MainWindowTest : public TempPrefixTest
{
protected:
    // The window, shown and started, with its message boxes and pages recorded.
    void open()
    {
        m_window = std::make_unique<wingui::MainWindow>(
            m_application, wingui::MainWindowSeams{&prompter, nullptr, [this](const auto& page) {
                                                       pages.push_back(page);
                                                       return pageOpened;
                                                   }});
        m_window->show();
        HandlePending();
    }
    void TearDown() override
    {
        m_window.reset();
        HandlePending();
        TempPrefixTest::TearDown();
    }
    HWND control(const char* name) const
    {
        const HWND found = m_window->control(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void choose(std::initializer_list<int> path)
    {
        const UINT command = MenuCommand(::GetMenu(m_window->window()), path);
        ::SendMessageW(m_window->window(), WM_COMMAND, command, 0);
        HandlePending();
    }
    std::string listItem(int index) const
    {
        const HWND list = m_window->control("List2");
        std::wstring text(static_cast<std::size_t>(::SendMessageW(list, LB_GETTEXTLEN, index, 0)),
                          L'\0');
        ::SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
        return wingui::HostText(text);
    }

    FakePrompter prompter;
    Strings pages;
    Status pageOpened;
    wingui::WinApplication m_application;
    std::unique_ptr<wingui::MainWindow> m_window;
};

TEST_F(MainWindowTest, ControlsHaveTheirClassesCaptionsAndAccessKeys)
{
    open();
    EXPECT_EQ(wingui::WindowText(m_window->window()), "Brisel Hard Disk Encryptor");
    std::map<char, Strings> keys;
    for (const MainControlDesign& c : MainWindowDesign()) {
        SCOPED_TRACE(c.name);
        const HWND window = control(c.name);
        EXPECT_EQ(ClassOf(window), Win32ClassOf(c.kind));
        EXPECT_EQ(Shown(window), c.shown);
        // A caption the logic writes is not the design's to check.
        if (!c.textFromLogic) {
            EXPECT_EQ(wingui::WindowText(window), c.caption);
        }
        if (c.kind == ControlKind::Button)
            keys[AccessKey(wingui::WindowText(window))].push_back(c.name);
    }
    // What the start-up writes in place of the System's name when there is none.
    EXPECT_EQ(wingui::WindowText(control("Label8")), "No System Present");
    // Each button has an access key of its own, and none is a menu's.
    for (const MenuDesign& menu : MainMenus())
        keys[AccessKey(menu.caption)].push_back(menu.caption);
    for (const auto& [key, owners] : keys) {
        EXPECT_NE(key, '\0') << owners.front() << " has no access key";
        EXPECT_EQ(owners.size(), 1u)
            << "Alt+" << key << " leads to " << owners.front() << " and " << owners.back();
    }
}

TEST_F(MainWindowTest, MenusHoldTheirItemsInOrder)
{
    open();
    Strings items;
    MenuItems(::GetMenu(m_window->window()), "", items);
    Strings expected;
    DesignedMenuItems(MainMenus(), "", expected);
    EXPECT_EQ(items, expected);
    // Within each menu an access key leads to one item.
    Strings shared;
    SharedMenuKeys(::GetMenu(m_window->window()), shared);
    EXPECT_EQ(shared, Strings{});
}

// Each Help item opens its page, through the seam that opens pages with the system's handler.
TEST_F(MainWindowTest, HelpItemsOpenTheirPages)
{
    open();
    const struct {
        int position;
        const char* page;
    } cases[] = {{2, "over.htm"}, {3, "dec.htm"}, {4, "enc.htm"}, {5, "sys.htm"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        pages.clear();
        choose({2, c.position});
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_TRUE(pages[0].ends_with(c.page)) << pages[0];
    }
}

// A page that cannot be opened is said so, with the reason, instead of nothing happening.
TEST_F(MainWindowTest, AHelpPageThatCannotBeOpenedIsReported)
{
    open();
    pageOpened = Failure{"The help file c:\\over.htm could not be opened (error 5).",
                         "This page cannot be displayed"};
    choose({2, 2});
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, pageOpened.failure().text);
    EXPECT_EQ(prompter.shown[0].icon, ui::Icon::Critical);

    // The system's handler, given a page that is not there, tells where the page was looked for.
    const std::string missing = host("c:\\brisel\\hard\\over.htm");
    const Status shell = wingui::OpenWithShell(m_window->window())(missing);
    ASSERT_FALSE(shell);
    std::string shown = missing;
    std::replace(shown.begin(), shown.end(), '/', '\\');
    EXPECT_EQ(shell.failure().text,
              "The help file " + shown +
                  " was not found.  Reinstalling the program puts the help pages back.");
}

// A folder picked in the tree by the keyboard goes to the list by Enter, and leaves it by Delete.
TEST_F(MainWindowTest, TreeAndListTakeTheKeyboard)
{
    ASSERT_TRUE(platform::CreateFolder("c:\\alpha").ok());
    writeHost(host("c:\\alpha\\a.txt"), "aaaa");
    open();
    const HWND tree = control("DirTree");
    EXPECT_EQ(::GetFocus(), tree);
    const auto press = [](HWND window, WPARAM key) {
        ::SendMessageW(window, WM_KEYDOWN, key, 1);
        ::SendMessageW(window, WM_KEYUP, key, 1 | (3u << 30));
        HandlePending();
    };
    press(tree, VK_HOME); // the first drive, C:
    press(tree, VK_RIGHT);
    press(tree, VK_DOWN); // its first folder
    const auto current =
        reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    wchar_t text[64] = {};
    TVITEMW item{};
    item.mask = TVIF_TEXT;
    item.hItem = current;
    item.pszText = text;
    item.cchTextMax = 64;
    ASSERT_TRUE(::SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    // Windows takes names that differ in case as one: the tree shows them in proper case.
    EXPECT_EQ(wingui::HostText(text), "Alpha");
    press(tree, VK_RETURN);
    const HWND list = control("List2");
    ASSERT_EQ(::SendMessageW(list, LB_GETCOUNT, 0, 0), 1);
    EXPECT_EQ(listItem(0), "C:\\Alpha");

    ::SendMessageW(list, LB_SETSEL, TRUE, 0);
    press(list, VK_DELETE);
    EXPECT_EQ(::SendMessageW(list, LB_GETCOUNT, 0, 0), 0);
}

// How many pixels of an image list's picture are not transparent.
int OpaquePixels(HIMAGELIST list, int index)
{
    IMAGEINFO info{};
    if (!::ImageList_GetImageInfo(list, index, &info))
        return 0;
    const int width = info.rcImage.right - info.rcImage.left;
    const int height = info.rcImage.bottom - info.rcImage.top;
    // Drawn with its mask onto a white and onto a black ground: a pixel of the picture differs
    // from at least one of them.
    BITMAPINFO format{};
    format.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    const HDC dc = ::CreateCompatibleDC(nullptr);
    std::vector<std::uint32_t> grounds[2];
    for (int ground = 0; ground < 2; ++ground) {
        void* bits = nullptr;
        const HBITMAP canvas = ::CreateDIBSection(dc, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
        const HGDIOBJ before = ::SelectObject(dc, canvas);
        const RECT all{0, 0, width, height};
        ::FillRect(dc, &all,
                   static_cast<HBRUSH>(::GetStockObject(ground ? BLACK_BRUSH : WHITE_BRUSH)));
        ::ImageList_Draw(list, index, dc, 0, 0, ILD_NORMAL);
        ::GdiFlush();
        const auto* pixels = static_cast<const std::uint32_t*>(bits);
        grounds[ground].assign(pixels, pixels + width * height);
        ::SelectObject(dc, before);
        ::DeleteObject(canvas);
    }
    ::DeleteDC(dc);
    int opaque = 0;
    for (std::size_t i = 0; i < grounds[0].size(); ++i) {
        const std::uint32_t white = grounds[0][i] & 0xFFFFFF, black = grounds[1][i] & 0xFFFFFF;
        opaque += white != 0xFFFFFF || black != 0 ? 1 : 0;
    }
    return opaque;
}

// Every node of the tree shows a picture of its own kind, and the pictures are drawn: a drive's,
// a folder's, and an open folder's once it is expanded.
TEST_F(MainWindowTest, TreeNodesShowTheirPictures)
{
    ASSERT_TRUE(platform::CreateFolder("c:\\alpha").ok());
    ASSERT_TRUE(platform::CreateFolder("c:\\alpha\\inner").ok());
    open();
    const HWND tree = control("DirTree");
    const auto list =
        reinterpret_cast<HIMAGELIST>(::SendMessageW(tree, TVM_GETIMAGELIST, TVSIL_NORMAL, 0));
    ASSERT_NE(list, nullptr);
    const auto imageOf = [tree](HTREEITEM item) {
        TVITEMW data{};
        data.mask = TVIF_IMAGE;
        data.hItem = item;
        EXPECT_TRUE(::SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data)));
        return data.iImage;
    };
    const auto drive =
        reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    ASSERT_NE(drive, nullptr);
    ::SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(drive));
    ::SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(drive));
    HandlePending();
    const auto folder = reinterpret_cast<HTREEITEM>(
        ::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(drive)));
    ASSERT_NE(folder, nullptr);
    const int driveImage = imageOf(drive), folderImage = imageOf(folder);
    ::SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(folder));
    HandlePending();
    const int openImage = imageOf(folder);
    const std::pair<const char*, int> shown[] = {
        {"drive", driveImage}, {"folder", folderImage}, {"open folder", openImage}};
    for (const auto& [what, image] : shown) {
        SCOPED_TRACE(what);
        ASSERT_GE(image, 0);
        ASSERT_LT(image, ::ImageList_GetImageCount(list));
        const int pixels = 16 * 16;
        EXPECT_GT(OpaquePixels(list, image), pixels / 4);
    }
    EXPECT_NE(driveImage, folderImage);
    EXPECT_NE(folderImage, openImage);
}

// File > Exit asks nothing when no folder waits decrypted, and ends the message loop.
TEST_F(MainWindowTest, ExitEndsTheProgram)
{
    open();
    EXPECT_FALSE(m_application.quitting());
    choose({0, 3});
    EXPECT_TRUE(m_application.quitting());
    EXPECT_TRUE(prompter.shown.empty());
}

} // namespace morvane::test
