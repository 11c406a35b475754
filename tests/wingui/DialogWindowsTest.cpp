// The Create System, Select Path, Restore Backup Encryptions and About windows on real Win32
// controls (under Wine): every control with its class, caption and access key, what the window
// shows when it opens, and that clicks, keys and the close box reach the logic; and that the main
// window's ui::Dialogs opens each of them modal.  The logic itself is tested against the fakes.

#include "common/FixedFolders.h"
#include "folders/PathsFile.h"
#include "keysystem/SystemFiles.h"
#include "platform/FileOps.h"
#include "platform/FolderListing.h"
#include "support/CreateSystemOpening.h"
#include "support/FakeControls.h"
#include "support/TempPrefix.h"
#include "windowlogic/AboutDesign.h"
#include "windowlogic/AboutTexts.h"
#include "windowlogic/CreateSystemDesign.h"
#include "windowlogic/CreateSystemLogic.h"
#include "windowlogic/RestoreBackupsDesign.h"
#include "windowlogic/SelectPathDesign.h"
#include "wingui/AboutWindow.h"
#include "wingui/CreateSystemWindow.h"
#include "wingui/PendingMessages.h"
#include "wingui/RestoreBackupsWindow.h"
#include "wingui/SelectPathWindow.h"
#include "wingui/Subclass.h"
#include "wingui/TreeImages.h"
#include "wingui/WinDialogs.h"
#include "wingui/WindowQueries.h"
#include "winui/Metrics.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>

namespace morvane::test
{

namespace
{

using Strings = std::vector<std::string>;

// One row of the table ExpectControls checks: the control looked up by `name`, the Win32 class it
// must have, the caption it must show, and whether it must be visible once the window is open.
struct ControlRow {
    const char* name;
    const char* windowClass;
    const char* caption; // null: not checked
    // Compared with Shown(control) after the window has opened, so a control the logic hides or
    // shows as it opens is listed with its state at that point.
    bool shown;
};

// Each control of the table has its class, caption and visibility; the buttons' access keys are
// those given, in order, and differ from each other.
void ExpectControls(const wingui::DialogWindow& window, const std::vector<ControlRow>& rows,
                    const std::string& keys)
{
    // Access keys of the push buttons, gathered in table order; the whole string is compared with
    // `keys`, so both the set of keys and their order must match.
    std::string found;
    for (const ControlRow& row : rows) {
        // Names the row in any failure below, since one table covers every control of a window.
        SCOPED_TRACE(row.name);
        const HWND control = window.control(row.name);
        // An ASSERT in a void helper leaves only ExpectControls, so the rows after a missing
        // control are not checked and the key comparison is skipped.
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(ClassOf(control), row.windowClass);
        EXPECT_EQ(Shown(control), row.shown);
        if (row.caption != nullptr) {
            EXPECT_EQ(wingui::WindowText(control), row.caption);
        }
        // Check boxes, radio buttons and group boxes are also of class "Button"; the type bits let
        // only plain and default push buttons give keys.
        const auto style = ::GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK;
        if (ClassOf(control) == "Button" && (style == BS_PUSHBUTTON || style == BS_DEFPUSHBUTTON))
            found += AccessKey(wingui::WindowText(control));
    }
    // Checks the collected keys against `keys` before the duplicate check that follows.
    EXPECT_EQ(found, keys);
    // Sorting brings equal keys side by side, which std::unique needs: "CEC" sorts to "CCE",
    // unique stops one short of the end and the failure prints "CEC".
    std::string unique = found;
    std::sort(unique.begin(), unique.end());
    EXPECT_EQ(std::unique(unique.begin(), unique.end()), unique.end()) << found;
}

// WS_SYSMENU is the style that gives the caption its close box and window menu.
bool HasCloseBox(HWND window)
{
    return (::GetWindowLongPtrW(window, GWL_STYLE) & WS_SYSMENU) != 0;
}

// True only when neither the minimize nor the maximize style bit is set.
bool HasNoMinMax(HWND window)
{
    return (::GetWindowLongPtrW(window, GWL_STYLE) & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) == 0;
}

// The default button's control: the one Enter presses.
HWND DefaultButton(HWND dialog)
{
    // DM_GETDEFID answers DC_HASDEFID in the high word and the default control's ID in the low
    // word when the dialog has a default.
    const LRESULT id = ::SendMessageW(dialog, DM_GETDEFID, 0, 0);
    // No default button gives nullptr, which the Select Path test expects because Enter belongs to
    // its name box.
    return HIWORD(id) == DC_HASDEFID ? ::GetDlgItem(dialog, LOWORD(id)) : nullptr;
}

// Screen coordinates from GetWindowRect, so controls of one window compare by position whatever
// the client area's origin.
RECT Place(HWND control)
{
    RECT rect{};
    ::GetWindowRect(control, &rect);
    return rect;
}

// A click on a button as the system reports it.
void Click(HWND button)
{
    ::SendMessageW(button, BM_CLICK, 0, 0);
    // BM_CLICK makes the button notify its parent as a real click does; the pending step then runs
    // before the caller checks anything.
    HandlePending();
}

// The mouse on an item of a list box: a click, or a double click.
void ClickItem(HWND list, int index, bool twice)
{
    // LB_GETITEMRECT answers in the list's client coordinates, the same ones mouse messages carry
    // in lParam.
    RECT item{};
    // An ASSERT returns from this helper, so an index of -1 from IndexOfItem sends no mouse
    // message at all.
    ASSERT_NE(::SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(index),
                             reinterpret_cast<LPARAM>(&item)),
              LB_ERR);
    // The middle of the item: a rect of {0, 16, 120, 32} gives the point (60, 24).
    const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    ::SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(list, WM_LBUTTONUP, 0, at);
    // Down, up, double click, up is the order the system reports a double click in.
    if (twice) {
        ::SendMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        ::SendMessageW(list, WM_LBUTTONUP, 0, at);
    }
    // Lets anything the mouse messages queued be handled before the caller looks.
    HandlePending();
}

// Linear search that returns the first item whose text matches; with no match the test fails but
// goes on, and -1 comes back.
int IndexOfItem(HWND list, const std::string& text)
{
    const int count = static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // LB_GETTEXTLEN gives the length in characters without the terminator.
        std::wstring item(static_cast<std::size_t>(::SendMessageW(list, LB_GETTEXTLEN, i, 0)),
                          L'\0');
        ::SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(item.data()));
        // Items are compared as HostText gives them, not as UTF-16.
        if (wingui::HostText(item) == text)
            return i;
    }
    // A failure, not an assert, so the calling test continues with -1.
    ADD_FAILURE() << "no item " << text;
    return -1;
}

// The item at `index`, which must exist in the list.
std::string ItemText(HWND list, int index)
{
    std::wstring item(static_cast<std::size_t>(::SendMessageW(list, LB_GETTEXTLEN, index, 0)),
                      L'\0');
    ::SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(item.data()));
    return wingui::HostText(item);
}

// The control's font comes from WM_GETFONT; FW_BOLD is 700, so any heavier weight counts too.
bool Bold(HWND control)
{
    // Zeroed first: when GetObjectW fills nothing, weight 0 reads as not bold.
    LOGFONTW font{};
    ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font,
                 &font);
    return font.lfWeight >= FW_BOLD;
}

// The window shown over `owner`, or none.
HWND ShownWindowOwnedBy(HWND owner)
{
    // Enumeration state passed through lParam, since the callback is a captureless lambda.
    struct Search {
        HWND owner;
        HWND found = nullptr;
    } search{owner};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM lParam) {
            auto& s = *reinterpret_cast<Search*>(lParam);
            // Only windows of this thread are enumerated, which is where the test creates every
            // window.
            if (::GetWindow(window, GW_OWNER) == s.owner && ::IsWindowVisible(window))
                s.found = window;
            // Returning FALSE stops the enumeration at the first shown window with that owner.
            return s.found == nullptr ? TRUE : FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    // nullptr when no visible owned window was found.
    return search.found;
}

// Pixels drawn on the list's ground (COLOR_WINDOW), top row first, without their alpha.
struct Pixels {
    // Pixel counts of the drawn picture; `colours` holds width * height entries.
    int width = 0, height = 0;
    // One 32-bit BGRA value per pixel, row after row.
    std::vector<std::uint32_t> colours;
    std::uint32_t at(int x, int y) const
    {
        // Row-major lookup with the alpha byte masked off: for width 16, (3, 2) reads entry 35.
        return colours[static_cast<std::size_t>(y * width + x)] & 0xFFFFFFu;
    }
};

// Draws into a memory bitmap the size given and copies its pixels out, so pictures can be compared
// pixel for pixel.
Pixels Drawn(int width, int height, const std::function<void(HDC)>& draw)
{
    BITMAPINFO format{};
    // A negative height makes the DIB top-down, so row 0 is the top row as Pixels expects; 32 bits
    // per pixel with BI_RGB gives one uint32 per pixel.
    format.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    // CreateDIBSection sets this to the bitmap's pixel memory, which stays readable until the
    // bitmap is deleted.
    void* bits = nullptr;
    const HDC dc = ::CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = ::CreateDIBSection(dc, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    // The previous object is kept to be selected back, because a bitmap still selected into a DC
    // must not be deleted.
    const HGDIOBJ before = ::SelectObject(dc, bitmap);
    RECT whole{0, 0, width, height};
    ::FillRect(dc, &whole, ::GetSysColorBrush(COLOR_WINDOW));
    draw(dc);
    ::GdiFlush();
    Pixels pixels{width, height, {}};
    const auto* first = static_cast<const std::uint32_t*>(bits);
    // The product is widened before it is used, so a large width times height does not overflow an
    // int.
    pixels.colours.assign(first, first + static_cast<std::ptrdiff_t>(width) * height);
    ::SelectObject(dc, before);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    // The DC and bitmap are gone by now; the copy in `pixels` does not depend on them.
    return pixels;
}

// Whether `part` stands whole somewhere in `whole`.
bool Holds(const Pixels& whole, const Pixels& part)
{
    // Tries every offset at which `part` fits; a part taller or wider than `whole` runs no loop
    // and gives false.
    for (int top = 0; top + part.height <= whole.height; ++top) {
        for (int left = 0; left + part.width <= whole.width; ++left) {
            // Colours must match exactly, alpha aside, at every pixel; the first difference moves
            // on to the next offset.
            bool same = true;
            for (int y = 0; same && y < part.height; ++y) {
                for (int x = 0; same && x < part.width; ++x)
                    same = whole.at(left + x, top + y) == part.at(x, y);
            }
            // The first offset where all pixels match is enough.
            if (same)
                return true;
        }
    }
    return false;
}

// An item of an owner-drawn list as its window draws it when asked to, unselected.
Pixels DrawnItem(HWND dialog, HWND list, int index)
{
    // The item's rect is read only for its size; the item is drawn at (0, 0) of its own bitmap.
    RECT room{};
    ::SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(index),
                   reinterpret_cast<LPARAM>(&room));
    const int width = room.right - room.left, height = room.bottom - room.top;
    return Drawn(width, height, [&](HDC dc) {
        // itemState is 0, so the item is drawn unselected and without focus; ODA_DRAWENTIRE asks
        // for the whole item.
        DRAWITEMSTRUCT item{ODT_LISTBOX,
                            static_cast<UINT>(::GetDlgCtrlID(list)),
                            static_cast<UINT>(index),
                            ODA_DRAWENTIRE,
                            0,
                            list,
                            dc,
                            {0, 0, width, height},
                            0};
        // WM_DRAWITEM goes to the dialog, the list's owner, which draws owner-drawn items; a
        // nonzero answer means it handled the message.
        EXPECT_NE(::SendMessageW(dialog, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item)),
                  0);
    });
}

} // namespace

// Each test starts from TempPrefixTest's setup with the fixed folders and c:\data holding Reports
// and Plans, which the Select Path tests list.
class DialogWindowsTest : public TempPrefixTest
{
protected:
    void SetUp() override
    {
        TempPrefixTest::SetUp();
        // Later tests write the System files and backups into these folders.
        ASSERT_TRUE(EnsureFixedFolders().ok());
        ASSERT_TRUE(platform::CreateFolder("c:\\data").ok());
        ASSERT_TRUE(platform::CreateFolder("c:\\data\\Reports").ok());
        ASSERT_TRUE(platform::CreateFolder("c:\\data\\Plans").ok());
    }
    void TearDown() override
    {
        // Pending messages are handled before the base fixture tears down.
        HandlePending();
        TempPrefixTest::TearDown();
    }
    // The window on screen and its first showing handled, as after it opened.
    static void open(wingui::DialogWindow& window)
    {
        // The constructors tested below show nothing on their own; the logic's first-showing work
        // runs only after show() and the pending messages.
        window.show();
        HandlePending();
    }
    // True while nothing has been written to the System folder: neither Exit nor a refused Create
    // may write there.
    static bool systemFolderEmpty() { return platform::ListFiles(SystemFolder).empty(); }

    // Records each message a window shows in `shown`, which tests compare and clear.
    FakePrompter prompter;
};

// ---- frmCreate ----

TEST_F(DialogWindowsTest, CreateSystemHasItsControls)
{
    // No owner, so the window stands alone.
    wingui::CreateSystemWindow window(nullptr, &prompter);
    open(window);
    EXPECT_EQ(wingui::WindowText(window.window()), "Create System");
    // Create System has no close box, unlike the other three windows.
    EXPECT_FALSE(HasCloseBox(window.window()));
    EXPECT_TRUE(HasNoMinMax(window.window()));
    // Every control of the design: a box with the default the logic writes as the window opens,
    // a title or a button with its caption.
    std::vector<ControlRow> rows;
    std::string keys;
    // The expected rows come from the same design table the window is built from, so one table
    // drives both.
    for (const CreateSystemControlDesign& design : CreateSystemDesign()) {
        // Boxes filled by the logic expect OpeningText(role); labels and buttons expect their
        // design caption; any other kind's caption is not checked.
        const bool captioned =
            design.kind == ControlKind::Label || design.kind == ControlKind::Button;
        rows.push_back({design.name, Win32ClassOf(design.kind),
                        design.textFromLogic ? OpeningText(design.role)
                        : captioned          ? design.caption
                                             : nullptr,
                        design.shown});
        // Keys are taken from every caption here, while ExpectControls gathers them from push
        // buttons only, so both match only when the captions with keys are the push buttons'.
        if (const char key = AccessKey(design.caption))
            keys += key;
    }
    ExpectControls(window, rows, keys);
    // Command2 is the button Enter presses.
    EXPECT_EQ(DefaultButton(window.window()), window.control("Command2"));
    EXPECT_EQ(::SendMessageW(window.control("Option1"), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_TRUE(Bold(window.control("Text8")));
    // The options stand beside Text7; the depth beside Text1; the bar spans the window.
    const RECT number3 = Place(window.control("Text7"));
    for (const char* option : {"Option1", "Option2", "Option3"}) {
        SCOPED_TRACE(option);
        const RECT place = Place(window.control(option));
        EXPECT_GT(place.left, number3.right);
        // Two spans overlap when each starts before the other ends.
        EXPECT_TRUE(place.top < number3.bottom && place.bottom > number3.top);
    }
    // The depth box stands to the right of Text1.
    EXPECT_GT(Place(window.control("Text2")).left, Place(window.control("Text1")).right);
    RECT inside{};
    ::GetClientRect(window.window(), &inside);
    const RECT bar = Place(window.control("ProgressBar1"));
    // The client rect starts at 0, so its right is its width: with 400 pixels the bar must be
    // wider than 300.
    EXPECT_GT(bar.right - bar.left, inside.right * 3 / 4);
}

// A click into a box empties it; leaving a box empty puts its default back, and a box left with a
// text keeps it.
TEST_F(DialogWindowsTest, CreateSystemBoxesTakeClicksAndLeaving)
{
    // Each box with the text leaving it empty restores; Text8 has no default and stays empty.
    const struct {
        const char* box;
        const char* left; // the text after leaving it empty
    } cases[] = {
        {"Text1", "10"}, {"Text2", "Omra"}, {"Text4", "100"}, {"Text7", "100"}, {"Text8", ""}};
    wingui::CreateSystemWindow window(nullptr, &prompter);
    open(window);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        const HWND box = window.control(c.box);
        // Focus is moved to another box to leave this one; Text8 uses Text1 so the two differ.
        const HWND other = window.control(std::string_view(c.box) == "Text8" ? "Text1" : "Text8");
        ::SetWindowTextW(box, L"typed by the user");
        ::SetFocus(box);
        ::SendMessageW(box, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
        ::SendMessageW(box, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
        // A click empties the box whatever it held.
        EXPECT_EQ(wingui::WindowText(box), "");
        ::SetFocus(other);
        // Losing the focus while empty puts the default back.
        EXPECT_EQ(wingui::WindowText(box), c.left);

        ::SetFocus(box);
        ::SetWindowTextW(box, L"7");
        // Tab leaves the box; a text the user typed is kept.
        PressInDialog(window.window(), box, VK_TAB);
        EXPECT_EQ(wingui::WindowText(box), "7");
        EXPECT_NE(::GetFocus(), box);
    }
}

// Options are clicked from Option3 down, so each click changes the style from the checked one.
TEST_F(DialogWindowsTest, CreateSystemOptionsSetTheStyle)
{
    wingui::CreateSystemWindow window(nullptr, &prompter);
    open(window);
    // Option1 is checked when the window opens, so it comes last.
    const std::pair<const char*, KeyStyle> options[] = {
        {"Option3", KeyStyle::High}, {"Option2", KeyStyle::Medium}, {"Option1", KeyStyle::Low}};
    for (const auto& [name, style] : options) {
        SCOPED_TRACE(name);
        Click(window.control(name));
        EXPECT_EQ(window.logic().style(), style);
        // Exactly the clicked option is checked afterwards.
        for (const char* other : {"Option1", "Option2", "Option3"})
            EXPECT_EQ(::SendMessageW(window.control(other), BM_GETCHECK, 0, 0) == BST_CHECKED,
                      std::string_view(other) == name);
    }
}

// Create writes the System and closes the window, its inputs enabled again; Exit closes it
// without writing.
TEST_F(DialogWindowsTest, CreateSystemCreatesOrExits)
{
    {
        // An inner scope, so this window is destroyed before the second one is made.
        wingui::CreateSystemWindow window(nullptr, &prompter);
        open(window);
        ::SetWindowTextW(window.control("Text8"), L"Kept nowhere");
        // Command1 is Exit: it closes without writing, though a name was typed.
        Click(window.control("Command1"));
        EXPECT_TRUE(window.closed());
        EXPECT_FALSE(Shown(window.window()));
        EXPECT_FALSE(window.systemCreated());
        EXPECT_TRUE(prompter.shown.empty());
        EXPECT_TRUE(systemFolderEmpty());
    }
    wingui::CreateSystemWindow window(nullptr, &prompter);
    open(window);
    // Values typed into each box before Create.
    const std::pair<const char*, const wchar_t*> entries[] = {
        {"Text8", L"Test"}, {"Text1", L"2"}, {"Text2", L"3"}, {"Text4", L"2"}, {"Text7", L"2"}};
    for (const auto& [box, text] : entries)
        ::SetWindowTextW(window.control(box), text);
    // Medium style, through Option2.
    Click(window.control("Option2"));
    Click(window.control("Command2"));
    // The window's only message is the one that reports the new System.
    EXPECT_EQ(prompter.shown,
              (std::vector<ui::Message>{
                  {"New System has been created.", "New System in Place", ui::Icon::Information}}));
    EXPECT_TRUE(window.systemCreated());
    EXPECT_TRUE(window.closed());
    EXPECT_FALSE(Shown(window.window()));
    // The inputs are disabled at some point during creation and must be enabled again once it
    // ends.
    for (const char* input : {"Text8", "Text1", "Option1", "Command2", "Command1"})
        EXPECT_TRUE(::IsWindowEnabled(window.control(input))) << input;
    // Every file the System consists of must now exist.
    const auto& paths = SystemPaths();
    for (const std::string& file : {paths.sysName, paths.sysDepth, paths.k1Dat, paths.k2Dat,
                                    paths.k3Bin, std::string(SystemFolder) + "K102.bin"})
        EXPECT_TRUE(platform::FileExists(file)) << file;
}

// Enter presses Create wherever the focus is: a refusal leaves the window open, with what the
// user typed and the focus where it was.
TEST_F(DialogWindowsTest, CreateSystemEnterPressesCreate)
{
    // Enter is pressed in the depth box, with no name typed.
    wingui::CreateSystemWindow window(nullptr, &prompter);
    open(window);
    const HWND depth = window.control("Text2");
    ::SetFocus(depth);
    ::SetWindowTextW(depth, L"25");
    PressInDialog(window.window(), depth, VK_RETURN);
    // The refusal is the missing name.
    EXPECT_EQ(prompter.shown, (std::vector<ui::Message>{{"Missing System Name", "No System Name",
                                                         ui::Icon::Information}}));
    EXPECT_FALSE(window.closed());
    // The typed depth and the focus stay as the user left them.
    EXPECT_EQ(wingui::WindowText(depth), "25");
    EXPECT_EQ(::GetFocus(), depth);
    // A refusal writes nothing.
    EXPECT_TRUE(systemFolderEmpty());
}

// With a System in place the window says so once it is shown, and closes.
TEST_F(DialogWindowsTest, CreateSystemClosesWhenASystemIsInPlace)
{
    // Both cases run in one test, with the prompter cleared between them.
    for (const bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "k2.dat in place" : "no System");
        if (inPlace)
            writeHost(host(SystemPaths().k2Dat), "k2 record\r\n");
        prompter.shown.clear();
        wingui::CreateSystemWindow window(nullptr, &prompter);
        // Constructing the window shows no message; the check runs only when it is shown.
        EXPECT_TRUE(prompter.shown.empty()) << "nothing before the window shows";
        open(window);
        // ASSERT, since prompter.shown[0] is read below.
        ASSERT_EQ(prompter.shown.size(), inPlace ? 1u : 0u);
        if (inPlace) {
            EXPECT_EQ(prompter.shown[0].title, "System in Place");
            EXPECT_EQ(prompter.shown[0].icon, ui::Icon::Critical);
        }
        // The window closes exactly when a System is in place.
        EXPECT_EQ(window.closed(), inPlace);
    }
}

// ---- frmGetPath ----

TEST_F(DialogWindowsTest, SelectPathHasItsControlsInEachMode)
{
    // Only CopySystem shows New Folder.
    const struct {
        PickMode mode;
        bool newFolder;
    } modes[] = {{PickMode::CopySystem, true},
                 {PickMode::RestoreSystem, false},
                 {PickMode::BackupFolder, false}};
    // Each mode gets a fresh window started at c:\data.
    for (const auto& m : modes) {
        SCOPED_TRACE(static_cast<int>(m.mode));
        wingui::SelectPathWindow window(nullptr, m.mode, "c:\\data", &prompter);
        open(window);
        EXPECT_EQ(wingui::WindowText(window.window()), "Select Path");
        EXPECT_TRUE(HasCloseBox(window.window()));
        EXPECT_TRUE(HasNoMinMax(window.window()));
        // Every control of the design, New Folder shown only where the mode makes folders; a text
        // the logic writes is not the design's to check.
        std::vector<ControlRow> rows;
        std::string keys;
        for (const SelectPathControlDesign& design : SelectPathDesign()) {
            // The design's own visibility holds for all controls except New Folder, which the mode
            // decides.
            const bool shown =
                design.role == SelectPathRole::NewFolderButton ? m.newFolder : design.shown;
            // A caption is checked only when the design gives a non-empty one the logic does not
            // write.
            const bool captioned = !design.textFromLogic && *design.caption != '\0';
            rows.push_back({design.name, Win32ClassOf(design.kind),
                            captioned ? design.caption : nullptr, shown});
            if (design.kind == ControlKind::Button)
                keys += AccessKey(design.caption);
        }
        ExpectControls(window, rows, keys);
        // No default button, so Enter in the name box makes a folder instead of pressing Set.
        EXPECT_EQ(DefaultButton(window.window()), nullptr) << "Enter belongs to the name box";
        // The low two bits of a combo box's style hold its type; CBS_DROPDOWNLIST is 3, a list
        // with no box to type in.
        EXPECT_EQ(::GetWindowLongPtrW(window.control("Drive1"), GWL_STYLE) & 3, CBS_DROPDOWNLIST);
        const std::string path = wingui::WindowText(window.control("Label1"));
        // Only this mode is known to open at the start path.
        if (m.mode == PickMode::BackupFolder) {
            EXPECT_EQ(path, "c:\\data");
        }
        const HWND drives = window.control("Drive1");
        // The selected drive must be the path's own drive.
        const auto current = ::SendMessageW(drives, CB_GETCURSEL, 0, 0);
        std::wstring drive(
            static_cast<std::size_t>(::SendMessageW(drives, CB_GETLBTEXTLEN, current, 0)), L'\0');
        ::SendMessageW(drives, CB_GETLBTEXT, current, reinterpret_cast<LPARAM>(drive.data()));
        // The path's first two characters with the letter in lower case: "C:\data" gives "c:".
        std::string start = path.substr(0, 2);
        start[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(start[0])));
        EXPECT_EQ(wingui::HostText(drive), start);
        // Set is drawn bold.
        EXPECT_TRUE(Bold(window.control("Command2")));
        // Label1 runs along the bottom, under the folders and the buttons.
        const RECT bottom = Place(window.control("Label1"));
        // Label1 starts below both the folder list and the buttons.
        EXPECT_GT(bottom.top, Place(window.control("Dir1")).bottom);
        EXPECT_GT(bottom.top, Place(window.control("Command1")).bottom);
    }
}

// A double click or Enter opens a folder; a single click does not.
TEST_F(DialogWindowsTest, SelectPathOpensFolders)
{
    // Built at c:\data, whose list holds "..", Plans and Reports.
    wingui::SelectPathWindow window(nullptr, PickMode::BackupFolder, "c:\\data", &prompter);
    open(window);
    const HWND list = window.control("Dir1");
    const HWND path = window.control("Label1");
    ASSERT_EQ(::SendMessageW(list, LB_GETCOUNT, 0, 0), 3); // "..", Plans, Reports

    // A single click selects without opening.
    ClickItem(list, IndexOfItem(list, "Reports"), false);
    EXPECT_EQ(wingui::WindowText(path), "c:\\data");
    // Reports has no subfolders, so after opening only ".." is listed.
    ClickItem(list, IndexOfItem(list, "Reports"), true);
    EXPECT_EQ(wingui::WindowText(path), "c:\\data\\Reports");
    EXPECT_EQ(::SendMessageW(list, LB_GETCOUNT, 0, 0), 1);
    // ".." opens the parent again.
    ClickItem(list, IndexOfItem(list, ".."), true);
    EXPECT_EQ(wingui::WindowText(path), "c:\\data");

    ::SetFocus(list);
    ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(IndexOfItem(list, "Plans")), 0);
    // Enter on the selected item opens it, and does not close the window.
    PressInDialog(window.window(), list, VK_RETURN);
    EXPECT_EQ(wingui::WindowText(path), "c:\\data\\Plans");
    EXPECT_FALSE(window.closed());
}

// Set answers the open folder; Cancel, the close box and Esc answer none.
TEST_F(DialogWindowsTest, SelectPathSetAndCancel)
{
    // Only Set answers a folder; the three other ways out answer an empty path even with a folder
    // open.
    const struct {
        const char* how;
        const char* picked;
    } cases[] = {{"Set", "c:\\data\\Plans"}, {"Cancel", ""}, {"close box", ""}, {"Esc", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        wingui::SelectPathWindow window(nullptr, PickMode::BackupFolder, "c:\\data", &prompter);
        open(window);
        const HWND list = window.control("Dir1");
        // Plans is opened first, so Set has a folder to answer.
        ClickItem(list, IndexOfItem(list, "Plans"), true);
        const std::string_view how = c.how;
        if (how == "Set")
            Click(window.control("Command2"));
        else if (how == "Cancel")
            Click(window.control("Command1"));
        else if (how == "close box")
            ::SendMessageW(window.window(), WM_SYSCOMMAND, SC_CLOSE, 0);
        else
            PressInDialog(window.window(), list, VK_ESCAPE);
        // Lets the closing finish before it is checked.
        HandlePending();
        EXPECT_TRUE(window.closed());
        EXPECT_FALSE(Shown(window.window()));
        EXPECT_EQ(window.pickedPath(), c.picked);
    }
}

// New Folder shows the name box; Enter there creates the folder and presses no button.
TEST_F(DialogWindowsTest, SelectPathMakesANewFolder)
{
    // The test's working folder is saved so it can be put back.
    wchar_t working[MAX_PATH] = {};
    ::GetCurrentDirectoryW(MAX_PATH, working);
    // With an empty start path the window is built while the current folder is c:\data's host
    // folder, and Label1 then shows the C:\data\Keys form below.
    ASSERT_TRUE(::SetCurrentDirectoryW(wingui::Wide(host("c:\\data")).c_str()));
    wingui::SelectPathWindow window(nullptr, PickMode::CopySystem, "", &prompter);
    ::SetCurrentDirectoryW(working);
    open(window);
    const HWND name = window.control("Text1");
    // Command3 is New Folder: it shows the name box and its label and gives the box the focus.
    Click(window.control("Command3"));
    EXPECT_TRUE(Shown(name));
    EXPECT_TRUE(Shown(window.control("Label2")));
    EXPECT_EQ(::GetFocus(), name);
    ::SetWindowTextW(name, L"Keys");
    // Enter in the name box creates the folder and opens it.
    PressInDialog(window.window(), name, VK_RETURN);
    EXPECT_TRUE(platform::FolderExists("c:\\data\\Keys"));
    EXPECT_EQ(wingui::WindowText(window.control("Label1")), "C:\\data\\Keys");
    // The name box hides again, no button was pressed, and nothing is picked.
    EXPECT_FALSE(Shown(name));
    EXPECT_FALSE(window.closed()) << "Enter pressed no button";
    EXPECT_EQ(window.pickedPath(), "");
}

TEST_F(DialogWindowsTest, SelectPathDriveOpensItsRoot)
{
    // A second drive, so the drive list has one after c:.
    ASSERT_TRUE(platform::CreateFolder("h:\\Documents").ok());
    wingui::SelectPathWindow window(nullptr, PickMode::BackupFolder, "c:\\data", &prompter);
    open(window);
    const HWND drives = window.control("Drive1");
    ::SetFocus(drives);
    // Down in the drive list moves to the next drive, h:, and opens its root.
    PressInDialog(window.window(), drives, VK_DOWN);
    EXPECT_EQ(wingui::WindowText(window.control("Label1")), "h:\\");
    // At the root, Documents is the first item.
    EXPECT_EQ(ItemText(window.control("Dir1"), 0), "Documents");
}

// The folders are drawn with the main tree's pictures, as the Qt window shows its folders: each
// with the folder's, ".." with the open folder's; an item is tall enough for its picture.
TEST_F(DialogWindowsTest, SelectPathShowsTheTreePictures)
{
    wingui::SelectPathWindow window(nullptr, PickMode::BackupFolder, "c:\\data", &prompter);
    open(window);
    const HWND list = window.control("Dir1");
    // The list draws its own items, which is what lets it show pictures.
    EXPECT_NE(::GetWindowLongPtrW(list, GWL_STYLE) & LBS_OWNERDRAWFIXED, 0);
    // The pictures are made at the window's DPI, as the window makes its own, so sizes and pixels
    // agree.
    const wingui::TreeImageList images = wingui::MakeTreeImages(wingui::DpiOf(window.window()));
    int size = 0;
    ::ImageList_GetIconSize(images.list, &size, &size);
    // Each picture is drawn on the list's ground colour, as DrawnItem draws, so transparent pixels
    // match.
    const auto picture = [&](ui::TreePicture shown) {
        return Drawn(size, size, [&](HDC dc) {
            ::ImageList_Draw(images.list, images.indexes.at(shown), dc, 0, 0, ILD_TRANSPARENT);
        });
    };
    const Pixels folder = picture(ui::TreePicture::Folder),
                 openFolder = picture(ui::TreePicture::OpenFolder);
    ::ImageList_Destroy(images.list);
    ASSERT_GT(size, 0);
    // The two pictures must differ, or the check that an item lacks the other picture would prove
    // nothing.
    ASSERT_NE(folder.colours, openFolder.colours);
    // Every item is at least as tall as a picture.
    EXPECT_GE(::SendMessageW(list, LB_GETITEMHEIGHT, 0, 0), size);

    // References to the two Pixels, which outlive the loop.
    const struct {
        const char* item;
        const Pixels& shown;
        const Pixels& other;
    } rows[] = {
        {"..", openFolder, folder}, {"Plans", folder, openFolder}, {"Reports", folder, openFolder}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.item);
        const Pixels drawn = DrawnItem(window.window(), list, IndexOfItem(list, row.item));
        // Each item holds its own picture and not the other one.
        EXPECT_TRUE(Holds(drawn, row.shown));
        EXPECT_FALSE(Holds(drawn, row.other));
    }
}

// ---- frmBack ----

TEST_F(DialogWindowsTest, RestoreBackupsSaysSoWhenNothingIsRecorded)
{
    // With no backup recorded the window shows one message and closes.
    wingui::RestoreBackupsWindow window(nullptr, DefaultBackupPath, false, &prompter);
    open(window);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].title, "No Encryptions");
    EXPECT_TRUE(window.closed());
}

// Its look and items; Select All and Restore put the copy back, and Cancel closes.
TEST_F(DialogWindowsTest, RestoreBackupsRestoresASelectedCopy)
{
    // One recorded backup and its four-byte copy, so the list holds one item reporting "4 bytes".
    ASSERT_TRUE(RecordBackup(DefaultBackupPath, "brisel1.enc", "c:\\data\\").ok());
    writeHost(host(std::string(DefaultBackupPath) + "\\brisel1.enc"), "copy");
    wingui::RestoreBackupsWindow window(nullptr, DefaultBackupPath, false, &prompter);
    open(window);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(wingui::WindowText(window.window()), "Restore Backup Encryptions");
    EXPECT_TRUE(HasCloseBox(window.window()));
    EXPECT_TRUE(HasNoMinMax(window.window()));
    // Every control of the design, the title and the buttons with their captions.
    std::vector<ControlRow> rows;
    std::string keys;
    for (const RestoreBackupsControlDesign& design : RestoreBackupsDesign()) {
        // Only the title and the buttons have a design caption to check.
        const bool captioned = *design.caption != '\0';
        rows.push_back({design.name, Win32ClassOf(design.kind),
                        captioned ? design.caption : nullptr, design.shown});
        if (const char key = AccessKey(design.caption))
            keys += key;
    }
    ExpectControls(window, rows, keys);
    const HWND list = window.control("List1");
    // Extended selection lets Select All select several items.
    EXPECT_NE(::GetWindowLongPtrW(list, GWL_STYLE) & LBS_EXTENDEDSEL, 0);
    EXPECT_TRUE(Bold(list));
    ASSERT_EQ(::SendMessageW(list, LB_GETCOUNT, 0, 0), 1);
    const std::string item = ItemText(list, 0);
    // Only the two ends of the item are checked; the part between them is not.
    EXPECT_TRUE(item.starts_with("brisel1.enc  - c:\\data\\   (") &&
                item.ends_with(", 4 bytes, decrypted)"))
        << item;

    // Command1 selects every item, Command2 clears the selection.
    Click(window.control("Command1"));
    EXPECT_EQ(::SendMessageW(list, LB_GETSELCOUNT, 0, 0), 1);
    Click(window.control("Command2"));
    EXPECT_EQ(::SendMessageW(list, LB_GETSELCOUNT, 0, 0), 0);
    Click(window.control("Command1"));
    // Command4 restores the selected copy to the folder it was recorded from.
    Click(window.control("Command4"));
    EXPECT_EQ(readHost(host("c:\\data\\brisel1.enc")), "copy");
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, "1 backup copy was put back.");
    // The restored item is now listed as encrypted, and the selection is cleared.
    EXPECT_TRUE(ItemText(list, 0).ends_with(", encrypted)")) << ItemText(list, 0);
    EXPECT_EQ(::SendMessageW(list, LB_GETSELCOUNT, 0, 0), 0);
    // Command3 closes the window.
    Click(window.control("Command3"));
    EXPECT_TRUE(window.closed());
}

// ---- frmAbout ----

TEST_F(DialogWindowsTest, AboutShowsItsTextsAndClosesByKeyboard)
{
    // The texts are made once and shared by both runs; each key gets its own window.
    const AboutTexts texts = MakeAboutTexts("1", Distribution::WindowsZip);
    for (const WPARAM key : {VK_RETURN, VK_ESCAPE}) {
        SCOPED_TRACE(key == VK_RETURN ? "Enter" : "Esc");
        wingui::AboutWindow window(nullptr, texts);
        open(window);
        EXPECT_EQ(wingui::WindowText(window.window()), "About Brisel Hard Disk Encryptor");
        EXPECT_TRUE(HasCloseBox(window.window()));
        EXPECT_TRUE(HasNoMinMax(window.window()));
        // The frame, and every control of the design with its text; the ownership's sign and
        // the contact's lines are looked at below.
        const std::map<AboutRole, std::string> shown = {
            {AboutRole::ProductName, "Brisel Hard Disk Encryptor"},
            {AboutRole::Rights, texts.rights},
            {AboutRole::Author, texts.author},
            {AboutRole::Legal, texts.legal}};
        // Frame1 is not in the design table; as a group box it has class "Button" and adds no
        // access key.
        std::vector<ControlRow> rows = {{"Frame1", "Button", nullptr, true}};
        std::string keys;
        for (const AboutControlDesign& design : AboutDesign()) {
            const auto text = shown.find(design.role);
            // A design caption, else the logic's text from `shown`, else nothing to check.
            const char* caption = !design.textFromLogic ? design.caption
                                  : text != shown.end() ? text->second.c_str()
                                                        : nullptr;
            rows.push_back({design.name, Win32ClassOf(design.kind), caption, design.shown});
            if (design.kind == ControlKind::Button)
                keys += AccessKey(design.caption);
        }
        ExpectControls(window, rows, keys);
        // The texts are the program's own, in UTF-8 whatever the code page: the sign is one.
        wchar_t ownership[128] = {};
        ::GetWindowTextW(window.control("Label2"), ownership, 128);
        EXPECT_TRUE(std::wstring_view(ownership).starts_with(L"Copyright \u00a9 2026"));
        LOGFONTW name{};
        ::GetObjectW(
            reinterpret_cast<HFONT>(::SendMessageW(window.control("Label1"), WM_GETFONT, 0, 0)),
            sizeof name, &name);
        // The product name is both bold and italic.
        EXPECT_TRUE(name.lfWeight >= FW_BOLD && name.lfItalic);
        const std::string contact = wingui::WindowText(window.control("Label4"));
        // Five line breaks make six contact lines.
        EXPECT_EQ(std::count(contact.begin(), contact.end(), '\n'), 5) << contact;
        // The legal paragraph wraps inside the frame.
        const RECT frame = Place(window.control("Frame1"));
        const RECT legal = Place(window.control("Label6"));
        // The legal label lies strictly inside the frame on left, right and bottom.
        EXPECT_TRUE(legal.left > frame.left && legal.right < frame.right &&
                    legal.bottom < frame.bottom);
        EXPECT_EQ(DefaultButton(window.window()), window.control("cmdOK"));
        // Both Enter and Esc close the window through cmdOK's dialog keys.
        PressInDialog(window.window(), window.control("cmdOK"), key);
        EXPECT_TRUE(window.closed());
    }
}

// ---- the windows as the main window opens them ----

// Each window opens modal over its owner, which takes no input until it closes and has the focus
// back afterwards; a window closed without a choice answers none.
TEST_F(DialogWindowsTest, DialogsOpenEachWindowModal)
{
    // A recorded backup makes Restore stay open instead of closing at once with its message.
    ASSERT_TRUE(RecordBackup(DefaultBackupPath, "brisel1.enc", "c:\\data\\").ok());
    // A plain visible edit window stands in as the main window the dialogs are opened over.
    const HWND owner =
        ::CreateWindowExW(0, L"Edit", L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                          nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(owner, nullptr);
    ::SetFocus(owner);
    wingui::WinDialogs dialogs(
        owner, {}, [](const std::string&) { return Status(); }, &prompter);

    // What the user sees when the window is open: acted on from within its message loop.
    struct Seen {
        std::string title;
        bool ownerEnabled = true;
    } seen;
    // Runs inside a window's modal loop: records its title and whether the owner takes input, then
    // closes it so the open call returns.
    const auto whileOpen = [&] {
        const HWND open = ShownWindowOwnedBy(owner);
        ASSERT_NE(open, nullptr);
        seen = {wingui::WindowText(open), ::IsWindowEnabled(owner) != FALSE};
        ::SendMessageW(open, WM_SYSCOMMAND, SC_CLOSE, 0);
    };
    // A message-only window is never shown, so it is not taken for an open window; it only
    // receives the posted WM_APP.
    const HWND actor = ::CreateWindowExW(0, L"Static", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                         ::GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(actor, nullptr);
    // Only WM_APP is handled; other messages return nullopt and are left to the window's normal
    // handling.
    const auto acting = std::make_unique<wingui::Subclass>(
        actor, [&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message != WM_APP)
                return std::nullopt;
            whileOpen();
            return 0;
        });

    // Create answers false and Select Path an empty path when closed by the close box.
    const std::pair<const char*, std::function<void()>> windows[] = {
        {"Create System", [&] { EXPECT_FALSE(dialogs.openCreateSystem()); }},
        {"Select Path",
         [&] { EXPECT_EQ(dialogs.openSelectPath(PickMode::BackupFolder, "c:\\data"), ""); }},
        {"Restore Backup Encryptions",
         [&] { dialogs.openRestoreBackups(DefaultBackupPath, false); }},
        {"About Brisel Hard Disk Encryptor", [&] { dialogs.openAbout(); }},
    };
    // Each window in turn, with `seen` reset so a window that never ran whileOpen leaves an empty
    // title.
    for (const auto& [title, openWindow] : windows) {
        SCOPED_TRACE(title);
        seen = {};
        ::PostMessageW(actor, WM_APP, 0, 0);
        openWindow();
        HandlePending();
        EXPECT_EQ(seen.title, title);
        // The owner was disabled while the window was open.
        EXPECT_FALSE(seen.ownerEnabled);
        // After closing, the owner takes input again and has the focus back.
        EXPECT_TRUE(::IsWindowEnabled(owner));
        EXPECT_EQ(::GetFocus(), owner);
    }
    // No window showed a message, Restore included.
    EXPECT_TRUE(prompter.shown.empty());
    ::DestroyWindow(actor);
    ::DestroyWindow(owner);
}

} // namespace morvane::test
