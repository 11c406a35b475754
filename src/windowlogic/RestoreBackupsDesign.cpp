/*
 * Holds the fixed table of the Restore Backup Encryptions window's controls, each giving its role,
 * kind, control name and caption, and looks up one entry by role through FindDesign.
 */
#include "windowlogic/RestoreBackupsDesign.h"

namespace morvane
{

namespace
{

using enum ControlKind;

// Entries follow Tab order, so Restore (Command4) comes before Cancel (Command3) even though their
// names are numbered the other way.
constexpr RestoreBackupsControlDesign Design[] = {
    {.role = RestoreBackupsRole::Title,
     .kind = Label,
     .name = "Label1",
     .caption = "Select Backups to Restore",
     .centred = true},
    {.role = RestoreBackupsRole::Backups, .kind = ListBox, .name = "List1", .caption = ""},
    {.role = RestoreBackupsRole::SelectAllButton,
     .kind = Button,
     .name = "Command1",
     .caption = "Select &All"},
    {.role = RestoreBackupsRole::ResetButton,
     .kind = Button,
     .name = "Command2",
     .caption = "&Reset"},
    {.role = RestoreBackupsRole::RestoreButton,
     .kind = Button,
     .name = "Command4",
     .caption = "Res&tore"},
    {.role = RestoreBackupsRole::CancelButton,
     .kind = Button,
     .name = "Command3",
     .caption = "&Cancel"},
};

} // namespace

std::span<const RestoreBackupsControlDesign> RestoreBackupsDesign()
{
    return Design;
}

const RestoreBackupsControlDesign& DesignOf(RestoreBackupsRole role)
{
    // A role missing from the table is left to FindDesign to handle.
    return FindDesign(RestoreBackupsDesign(), role);
}

} // namespace morvane
