#pragma once

#include "windowlogic/ControlDesign.h"

#include <span>

namespace morvane
{

// The roles of the Restore Backup Encryptions window's controls: the list of backup copies that
// RestoreBackupsLogic fills, its title, and the buttons the window hands to the logic as clicks.
enum class RestoreBackupsRole {
    Title,
    Backups,
    SelectAllButton,
    ResetButton,
    RestoreButton,
    CancelButton,
};

using RestoreBackupsControlDesign = ControlDesign<RestoreBackupsRole>;

// frmBack's controls as the design has them, in the order of the Tab key.  The whole window is
// in bold, so no control is bold on its own.
std::span<const RestoreBackupsControlDesign> RestoreBackupsDesign();
const RestoreBackupsControlDesign& DesignOf(RestoreBackupsRole role);

} // namespace morvane
