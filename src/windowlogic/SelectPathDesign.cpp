#include "windowlogic/SelectPathDesign.h"

namespace morvane
{

namespace
{

using enum ControlKind;

// The buttons are bold, as the design's are.
constexpr SelectPathControlDesign Design[] = {
    {.role = SelectPathRole::DriveBox, .kind = ComboBox, .name = "Drive1", .caption = ""},
    {.role = SelectPathRole::FolderList, .kind = ListBox, .name = "Dir1", .caption = ""},
    {.role = SelectPathRole::NewFolderButton,
     .kind = Button,
     .name = "Command3",
     .caption = "&New Folder",
     .bold = true},
    // The name of a new folder is asked for after a click on New Folder.
    {.role = SelectPathRole::NewFolderTitle,
     .kind = Label,
     .name = "Label2",
     .caption = "New Folder Name",
     .shown = false},
    {.role = SelectPathRole::NewFolderName,
     .kind = TextBox,
     .name = "Text1",
     .caption = "",
     .shown = false},
    {.role = SelectPathRole::SetButton,
     .kind = Button,
     .name = "Command2",
     .caption = "&Set",
     .bold = true},
    {.role = SelectPathRole::CancelButton,
     .kind = Button,
     .name = "Command1",
     .caption = "&Cancel",
     .bold = true},
    // The chosen path, which the logic writes as the window opens.
    {.role = SelectPathRole::ChosenPath,
     .kind = Label,
     .name = "Label1",
     .caption = "Label1",
     .textFromLogic = true},
};

} // namespace

std::span<const SelectPathControlDesign> SelectPathDesign()
{
    return Design;
}

const SelectPathControlDesign& DesignOf(SelectPathRole role)
{
    return FindDesign(SelectPathDesign(), role);
}

} // namespace morvane
