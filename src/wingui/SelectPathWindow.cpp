#include "wingui/SelectPathWindow.h"

#include "windowlogic/SelectPathDesign.h"
#include "windowlogic/SelectPathLogic.h"
#include "wingui/DesignedControl.h"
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
#include <stdexcept>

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

ControlLook LookOf(SelectPathRole role)
{
    switch (role) {
    case SelectPathRole::DriveBox:
        return {WC_COMBOBOXW, WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, {14, 14, 262, 220}};
    case SelectPathRole::FolderList:
        // The folders are drawn here, each with its picture; the list keeps their texts.
        return {WC_LISTBOXW,
                WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWFIXED |
                    LBS_HASSTRINGS,
                WS_EX_CLIENTEDGE,
                {14, 44, 262, 224}};
    case SelectPathRole::NewFolderButton:
        return {WC_BUTTONW, Button, 0, {290, 14, 116, 28}};
    case SelectPathRole::NewFolderTitle:
        return {WC_STATICW, SS_LEFT | SS_NOPREFIX, 0, {290, 54, 116, 20}};
    case SelectPathRole::NewFolderName:
        return {WC_EDITW, WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, {290, 74, 116, 24}};
    case SelectPathRole::SetButton:
        return {WC_BUTTONW, Button, 0, {290, 206, 116, 28}};
    case SelectPathRole::CancelButton:
        return {WC_BUTTONW, Button, 0, {290, 240, 116, 28}};
    case SelectPathRole::ChosenPath:
        return {
            WC_STATICW, SS_LEFT | SS_EDITCONTROL | SS_NOPREFIX | SS_SUNKEN, 0, {14, 280, 392, 54}};
    }
    throw std::invalid_argument("Select Path: a role without a look");
}

} // namespace

struct SelectPathWindow::Parts {
    Parts(SelectPathWindow& owner, ui::Prompter* seam)
        : driveBox(owner.control(NameOf(SelectPathRole::DriveBox))),
          folderList(owner.control(NameOf(SelectPathRole::FolderList))),
          chosenPath(owner.control(NameOf(SelectPathRole::ChosenPath))),
          newFolderButton(owner.control(NameOf(SelectPathRole::NewFolderButton))),
          newFolderTitle(owner.control(NameOf(SelectPathRole::NewFolderTitle))),
          newFolderName(owner.control(NameOf(SelectPathRole::NewFolderName))),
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
    for (const SelectPathControlDesign& design : SelectPathDesign()) {
        const ControlLook look = LookOf(design.role);
        add(design.name, look.windowClass, Wide(design.caption).c_str(), look.style, look.exStyle,
            design.bold ? bold : nullptr);
        place(design.name, look.place.x, look.place.y, look.place.width, look.place.height);
    }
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
    const auto is = [name](SelectPathRole role) { return name == NameOf(role); };
    if (is(SelectPathRole::DriveBox) && code == CBN_SELCHANGE)
        logic.driveChange();
    else if (is(SelectPathRole::FolderList) && code == LBN_DBLCLK)
        // Opening a folder is a double click; highlighting one chooses nothing.
        logic.openFolder(static_cast<int>(
            ::SendMessageW(control(NameOf(SelectPathRole::FolderList)), LB_GETCARETINDEX, 0, 0)));
    else if (code != BN_CLICKED)
        return;
    else if (is(SelectPathRole::NewFolderButton))
        logic.newFolder();
    else if (is(SelectPathRole::SetButton))
        logic.set();
    else if (is(SelectPathRole::CancelButton))
        logic.cancel();
}

void SelectPathWindow::fitFolderItems()
{
    // An item holds its picture and a line of the list's font, whichever is taller.
    const HWND list = control(NameOf(SelectPathRole::FolderList));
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
    if (!m_parts || name != NameOf(SelectPathRole::FolderList))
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
