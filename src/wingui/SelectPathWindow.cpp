#include "wingui/SelectPathWindow.h"

#include "windowlogic/SelectPathLogic.h"
#include "wingui/WinButton.h"
#include "wingui/WinComboBox.h"
#include "wingui/WinLabel.h"
#include "wingui/WinListBox.h"
#include "wingui/WinTextBox.h"
#include "winui/WinPrompter.h"

#include <commctrl.h>

namespace morvane::wingui
{

namespace
{

constexpr DWORD Button = WS_TABSTOP | BS_PUSHBUTTON;

} // namespace

struct SelectPathWindow::Parts {
    Parts(SelectPathWindow& owner, ui::Prompter* seam)
        : driveBox(owner.control("Drive1")), folderList(owner.control("Dir1")),
          chosenPath(owner.control("Label1")), newFolderButton(owner.control("Command3")),
          newFolderTitle(owner.control("Label2")), newFolderName(owner.control("Text1")),
          prompter(owner.window()),
          logic({.driveBox = driveBox,
                 .folderList = folderList,
                 .chosenPath = chosenPath,
                 .newFolderButton = newFolderButton,
                 .newFolderTitle = newFolderTitle,
                 .newFolderName = newFolderName},
                {.prompter = seam ? *seam : prompter, .close = [&owner] { owner.close(); }})
    {
    }
    WinDropDownList driveBox;
    WinListBox folderList;
    WinLabel chosenPath;
    WinButton newFolderButton;
    WinLabel newFolderTitle;
    WinTextBox newFolderName;
    WinPrompter prompter;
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
    add("Dir1", WC_LISTBOXW, L"", WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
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

void SelectPathWindow::cancelled()
{
    if (m_parts)
        m_parts->logic.cancel();
}

} // namespace morvane::wingui
