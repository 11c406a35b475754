#include "wingui/SelectPathWindow.h"

#include "windowlogic/SelectPathLogic.h"
#include "wingui/TreeImages.h"
#include "wingui/WinButton.h"
#include "wingui/WinComboBox.h"
#include "wingui/WinLabel.h"
#include "wingui/WinListBox.h"
#include "wingui/WinTextBox.h"
#include "winui/WinPrompter.h"
#include "winui/WinText.h"

#include <algorithm>
#include <commctrl.h>

namespace morvane::wingui
{

namespace
{

constexpr DWORD Button = WS_TABSTOP | BS_PUSHBUTTON;

// The room between an item's picture and its edge and text, in pixels of a 96-dpi screen.
constexpr int PictureGap = 2;

// An item of the folder list as the Qt window shows it: a folder's picture before its name, and
// for ".." the open folder's, the one it leads back into.
void DrawFolderItem(const DRAWITEMSTRUCT& item, const std::string& text,
                    const TreeImageList& images, int gap)
{
    if (item.itemAction == ODA_FOCUS) {
        ::DrawFocusRect(item.hDC, &item.rcItem);
        return;
    }
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    ::FillRect(item.hDC, &item.rcItem,
               ::GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    int size = 0;
    ::ImageList_GetIconSize(images.list, &size, &size);
    const auto picture = images.indexes.find(text == ParentFolderItem ? ui::TreePicture::OpenFolder
                                                                      : ui::TreePicture::Folder);
    if (picture != images.indexes.end())
        ::ImageList_Draw(images.list, picture->second, item.hDC, item.rcItem.left + gap,
                         (item.rcItem.top + item.rcItem.bottom - size) / 2, ILD_TRANSPARENT);
    RECT room = item.rcItem;
    room.left += size + 2 * gap;
    const std::wstring shown = ShownWide(text);
    ::SetBkMode(item.hDC, TRANSPARENT);
    ::SetTextColor(item.hDC, ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    ::DrawTextW(item.hDC, shown.c_str(), static_cast<int>(shown.size()), &room,
                DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    if ((item.itemState & ODS_FOCUS) != 0)
        ::DrawFocusRect(item.hDC, &item.rcItem);
}

} // namespace

struct SelectPathWindow::Parts {
    Parts(SelectPathWindow& owner, ui::Prompter* seam)
        : driveBox(owner.control("Drive1")), folderList(owner.control("Dir1")),
          chosenPath(owner.control("Label1")), newFolderButton(owner.control("Command3")),
          newFolderTitle(owner.control("Label2")), newFolderName(owner.control("Text1")),
          prompter(owner.window()), images(MakeTreeImages(owner.dpi())),
          logic({.driveBox = driveBox,
                 .folderList = folderList,
                 .chosenPath = chosenPath,
                 .newFolderButton = newFolderButton,
                 .newFolderTitle = newFolderTitle,
                 .newFolderName = newFolderName},
                {.prompter = seam ? *seam : prompter, .close = [&owner] { owner.close(); }})
    {
    }
    ~Parts() { ::ImageList_Destroy(images.list); }
    WinDropDownList driveBox;
    WinListBox folderList;
    WinLabel chosenPath;
    WinButton newFolderButton;
    WinLabel newFolderTitle;
    WinTextBox newFolderName;
    WinPrompter prompter;
    TreeImageList images;
    SelectPathLogic logic;
};

SelectPathWindow::SelectPathWindow(HWND owner, PickMode mode, const std::string& backupPath,
                                   ui::Prompter* prompter)
    : DialogWindow(owner, L"Select Path", true, false)
{
    const HFONT bold = boldFont();
    // The drive and its folders on the left; the buttons and the name of a new folder on the
    // right; the chosen path along the bottom, over three lines where it is long (a path seldom
    // has blanks to break at: its lines break where they are full).
    add("Drive1", WC_COMBOBOXW, L"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST);
    // The folders are drawn here, each with its picture; the list keeps their texts.
    add("Dir1", WC_LISTBOXW, L"",
        WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED |
            LBS_HASSTRINGS,
        WS_EX_CLIENTEDGE);
    add("Command3", WC_BUTTONW, L"&New Folder", Button, 0, bold);
    add("Label2", WC_STATICW, L"New Folder Name", SS_LEFT | SS_NOPREFIX);
    add("Text1", WC_EDITW, L"", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE);
    add("Command2", WC_BUTTONW, L"&Set", Button, 0, bold);
    add("Command1", WC_BUTTONW, L"&Cancel", Button, 0, bold);
    add("Label1", WC_STATICW, L"Label1", SS_LEFT | SS_EDITCONTROL | SS_NOPREFIX | SS_SUNKEN);
    place("Drive1", 14, 14, 262, 220);
    place("Dir1", 14, 44, 262, 224);
    place("Command3", 290, 14, 116, 28);
    place("Label2", 290, 54, 116, 20);
    place("Text1", 290, 74, 116, 24);
    place("Command2", 290, 206, 116, 28);
    place("Command1", 290, 240, 116, 28);
    place("Label1", 14, 280, 392, 54);
    setClientSize(420, 348);

    m_parts = std::make_unique<Parts>(*this, prompter);
    fitFolderItems();
    SelectPathLogic& logic = m_parts->logic;
    // Enter in the name box creates the folder; no button takes it.
    m_parts->newFolderName.onKey([&logic](ui::Key key) {
        if (key != ui::Key::Enter)
            return false;
        logic.createFolder();
        return true;
    });
    logic.load(mode, backupPath);
}

SelectPathWindow::~SelectPathWindow() = default;

const std::string& SelectPathWindow::pickedPath() const
{
    return m_parts->logic.pickedPath();
}

void SelectPathWindow::command(std::string_view name, WORD code)
{
    if (!m_parts)
        return;
    SelectPathLogic& logic = m_parts->logic;
    if (name == "Drive1" && code == CBN_SELCHANGE)
        logic.driveChange();
    else if (name == "Dir1" && code == LBN_DBLCLK)
        // Opening a folder is a double click; highlighting one chooses nothing.
        logic.openFolder(static_cast<int>(::SendMessageW(control("Dir1"), LB_GETCARETINDEX, 0, 0)));
    else if (code != BN_CLICKED)
        return;
    else if (name == "Command3")
        logic.newFolder();
    else if (name == "Command2")
        logic.set();
    else if (name == "Command1")
        logic.cancel();
}

void SelectPathWindow::fitFolderItems()
{
    // An item holds its picture and a line of the list's font, whichever is taller.
    const HWND list = control("Dir1");
    const HDC dc = ::GetDC(list);
    const HGDIOBJ before =
        ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(list, WM_GETFONT, 0, 0)));
    TEXTMETRICW font{};
    ::GetTextMetricsW(dc, &font);
    ::SelectObject(dc, before);
    ::ReleaseDC(list, dc);
    int size = 0;
    ::ImageList_GetIconSize(m_parts->images.list, &size, &size);
    ::SendMessageW(list, LB_SETITEMHEIGHT, 0,
                   std::max<int>(size, font.tmHeight) + scaled(PictureGap));
}

bool SelectPathWindow::drawItem(std::string_view name, const DRAWITEMSTRUCT& item)
{
    if (!m_parts || name != "Dir1")
        return false;
    const int index = static_cast<int>(item.itemID);
    const bool listed = index >= 0 && index < m_parts->folderList.count();
    // An empty list with the focus is drawn with no item, only its focus.
    DrawFolderItem(item, listed ? m_parts->folderList.item(index) : std::string(), m_parts->images,
                   scaled(PictureGap));
    return true;
}

void SelectPathWindow::cancelled()
{
    if (m_parts)
        m_parts->logic.cancel();
}

} // namespace morvane::wingui
