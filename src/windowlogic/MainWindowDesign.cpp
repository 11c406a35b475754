/*
 * Describes frmMain's controls as a constant table, one entry per role in Tab order. It also binds
 * the controls a toolkit built from that table to the MainControls the logic works with.
 * BindMainControls asks controlOf for each role and casts the control to the interface its field
 * needs. DesignOf looks a role up in the same table.
 */
#include "windowlogic/MainWindowDesign.h"

namespace morvane
{

namespace
{

using enum ControlKind;

// Fields left out of an entry take ControlDesign's defaults. The entries' order is the order
// MainWindowDesign hands out.
constexpr MainControlDesign MainDesign[] = {
    {.role = MainRole::FolderTree, .kind = TreeView, .name = "DirTree", .caption = ""},
    {.role = MainRole::SelectedFoldersTitle,
     .kind = Label,
     .name = "Label4",
     .caption = "Selected Folders",
     .bold = true,
     .centred = true},
    {.role = MainRole::SelectedFolders, .kind = ListBox, .name = "List2", .caption = ""},
    // Never seen once the window has started.
    {.role = MainRole::CurrentPath,
     .kind = TextBox,
     .name = "Text1",
     .caption = "",
     .textFromLogic = true,
     .shown = false},
    {.role = MainRole::AddToListButton,
     .kind = Button,
     .name = "Command2",
     .caption = "&Add to List"},
    {.role = MainRole::DeleteButton, .kind = Button, .name = "Command3", .caption = "De&lete"},
    {.role = MainRole::SelectAllButton,
     .kind = Button,
     .name = "Command4",
     .caption = "Selec&t All"},
    {.role = MainRole::ResetButton, .kind = Button, .name = "Command5", .caption = "&Reset"},
    // "System" and the System's name.
    {.role = MainRole::SystemNameLine,
     .kind = Label,
     .name = "Label8",
     .caption = "",
     .textFromLogic = true,
     .bold = true,
     .centred = true},
    {.role = MainRole::Key1Title,
     .kind = Label,
     .name = "Label1",
     .caption = "Key Component 1",
     .centred = true},
    {.role = MainRole::Key2Title,
     .kind = Label,
     .name = "Label2",
     .caption = "Key Component 2",
     .centred = true},
    {.role = MainRole::Key3Title,
     .kind = Label,
     .name = "Label3",
     .caption = "Key Component 3",
     .centred = true},
    // The key boxes read "Combo1" until the logic fills them, as the design's do.
    {.role = MainRole::Key1Box,
     .kind = ComboBox,
     .name = "Combo1",
     .caption = "Combo1",
     .textFromLogic = true},
    {.role = MainRole::Key2Box,
     .kind = ComboBox,
     .name = "Combo2",
     .caption = "Combo1",
     .textFromLogic = true},
    {.role = MainRole::Key3Box,
     .kind = ComboBox,
     .name = "Combo3",
     .caption = "Combo1",
     .textFromLogic = true},
    {.role = MainRole::EncryptButton, .kind = Button, .name = "Command6", .caption = "&Encrypt"},
    {.role = MainRole::DecryptButton, .kind = Button, .name = "Command7", .caption = "&Decrypt"},
    // The progress bar and Stop are shown during a run only.
    {.role = MainRole::ProgressBar,
     .kind = ProgressBar,
     .name = "ProgressBar1",
     .caption = "",
     .shown = false},
    {.role = MainRole::StopButton,
     .kind = Button,
     .name = "cmdStop",
     .caption = "St&op",
     .shown = false},
    {.role = MainRole::StatusLine,
     .kind = Label,
     .name = "Label7",
     .caption = "Label1",
     .textFromLogic = true,
     .bold = true},
};

// dynamic_cast to a reference throws std::bad_cast when the control does not implement Interface,
// so a control of the wrong kind fails at binding, not at first use.
template <class Interface> Interface& As(ui::Control& control)
{
    return dynamic_cast<Interface&>(control);
}

} // namespace

std::span<const MainControlDesign> MainWindowDesign()
{
    // The span views the static table, so it stays valid for the whole run of the program.
    return MainDesign;
}

const MainControlDesign& DesignOf(MainRole role)
{
    return FindDesign(MainWindowDesign(), role);
}

MainControls BindMainControls(const std::function<ui::Control&(MainRole)>& controlOf)
{
    // controlOf is called once per role, in the order of the designated initialisers, and every
    // MainControls field is bound to the control for its own role.
    const auto& of = controlOf;
    return {
        .folderTree = As<ui::TreeView>(of(MainRole::FolderTree)),
        .selectedFoldersTitle = As<ui::Label>(of(MainRole::SelectedFoldersTitle)),
        .selectedFolders = As<ui::ListBox>(of(MainRole::SelectedFolders)),
        .addToListButton = As<ui::Button>(of(MainRole::AddToListButton)),
        .deleteButton = As<ui::Button>(of(MainRole::DeleteButton)),
        .selectAllButton = As<ui::Button>(of(MainRole::SelectAllButton)),
        .resetButton = As<ui::Button>(of(MainRole::ResetButton)),
        .systemNameLine = As<ui::Label>(of(MainRole::SystemNameLine)),
        .key1Title = As<ui::Label>(of(MainRole::Key1Title)),
        .key2Title = As<ui::Label>(of(MainRole::Key2Title)),
        .key3Title = As<ui::Label>(of(MainRole::Key3Title)),
        .key1Box = As<ui::ComboBox>(of(MainRole::Key1Box)),
        .key2Box = As<ui::ComboBox>(of(MainRole::Key2Box)),
        .key3Box = As<ui::ComboBox>(of(MainRole::Key3Box)),
        .encryptButton = As<ui::Button>(of(MainRole::EncryptButton)),
        .decryptButton = As<ui::Button>(of(MainRole::DecryptButton)),
        .progressBar = As<ui::ProgressBar>(of(MainRole::ProgressBar)),
        .stopButton = As<ui::Button>(of(MainRole::StopButton)),
        .statusLine = As<ui::Label>(of(MainRole::StatusLine)),
        .currentPath = As<ui::TextBox>(of(MainRole::CurrentPath)),
    };
}

} // namespace morvane
