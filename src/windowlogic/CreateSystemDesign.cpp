/*
 * Holds the Create System window's design as a constant table in Tab order and looks rows up by
 * role. Each title label comes just before its box. Every text box is filled by the logic, so its
 * caption is empty. Only the progress bar starts hidden. The phase label starts empty and gets
 * text only while Create runs. The Create and Exit captions mark the access keys 'c' and 'e'.
 */
#include "windowlogic/CreateSystemDesign.h"

namespace morvane
{

namespace
{

using enum ControlKind;

// Each of the 21 roles has exactly one row. FindDesign returns the first match and throws for a
// role with no row, so a new role needs a row here.
constexpr CreateSystemControlDesign Design[] = {
    {.role = CreateSystemRole::NameTitle,
     .kind = Label,
     .name = "Label17",
     .caption = "System Name"},
    // CreateSystemLogic::open fills the boxes with their defaults (the name empty).
    {.role = CreateSystemRole::NameBox,
     .kind = TextBox,
     .name = "Text8",
     .caption = "",
     .textFromLogic = true},
    {.role = CreateSystemRole::Key1Title,
     .kind = Label,
     .name = "Label1",
     .caption = "Key Component 1"},
    {.role = CreateSystemRole::Key1FilesTitle,
     .kind = Label,
     .name = "Label5",
     .caption = "Number"},
    {.role = CreateSystemRole::Key1FilesBox,
     .kind = TextBox,
     .name = "Text1",
     .caption = "",
     .textFromLogic = true},
    {.role = CreateSystemRole::DepthTitle, .kind = Label, .name = "Label9", .caption = "Depth"},
    {.role = CreateSystemRole::DepthBox,
     .kind = TextBox,
     .name = "Text2",
     .caption = "",
     .textFromLogic = true},
    {.role = CreateSystemRole::Key2Title,
     .kind = Label,
     .name = "Label2",
     .caption = "Key Component 2"},
    {.role = CreateSystemRole::Key2RecordsTitle,
     .kind = Label,
     .name = "Label6",
     .caption = "Number"},
    {.role = CreateSystemRole::Key2RecordsBox,
     .kind = TextBox,
     .name = "Text4",
     .caption = "",
     .textFromLogic = true},
    {.role = CreateSystemRole::Key3Title,
     .kind = Label,
     .name = "Label4",
     .caption = "Key Component 3"},
    {.role = CreateSystemRole::Key3RecordsTitle,
     .kind = Label,
     .name = "Label8",
     .caption = "Number"},
    {.role = CreateSystemRole::Key3RecordsBox,
     .kind = TextBox,
     .name = "Text7",
     .caption = "",
     .textFromLogic = true},
    {.role = CreateSystemRole::StyleTitle,
     .kind = Label,
     .name = "Label13",
     .caption = "Style",
     .centred = true},
    {.role = CreateSystemRole::LowOption, .kind = Button, .name = "Option1", .caption = "Low"},
    {.role = CreateSystemRole::MediumOption,
     .kind = Button,
     .name = "Option2",
     .caption = "Medium"},
    {.role = CreateSystemRole::HighOption, .kind = Button, .name = "Option3", .caption = "High"},
    // The component being generated, written while Create runs.
    {.role = CreateSystemRole::PhaseLabel,
     .kind = Label,
     .name = "Label16",
     .caption = "",
     .centred = true},
    // Shown only while Create runs.
    {.role = CreateSystemRole::ProgressBar,
     .kind = ProgressBar,
     .name = "ProgressBar1",
     .caption = "",
     .shown = false},
    {.role = CreateSystemRole::CreateButton,
     .kind = Button,
     .name = "Command2",
     .caption = "&Create"},
    {.role = CreateSystemRole::ExitButton, .kind = Button, .name = "Command1", .caption = "&Exit"},
};

} // namespace

// The span views the static array, so it stays valid for the life of the program.
std::span<const CreateSystemControlDesign> CreateSystemDesign()
{
    return Design;
}

// Throws std::out_of_range through FindDesign for a role with no row.
const CreateSystemControlDesign& DesignOf(CreateSystemRole role)
{
    return FindDesign(CreateSystemDesign(), role);
}

} // namespace morvane
