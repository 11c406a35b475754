#pragma once

#include "windowlogic/ControlDesign.h"

#include <span>

namespace morvane
{

// The roles of the Select Path window's controls: those of SelectPathControls, and Set and
// Cancel, which the window hands to the logic as clicks.
enum class SelectPathRole {
    DriveBox,
    FolderList,
    NewFolderButton,
    NewFolderTitle,
    NewFolderName,
    SetButton,
    CancelButton,
    ChosenPath,
};

using SelectPathControlDesign = ControlDesign<SelectPathRole>;

// frmGetPath's controls as the design has them, in the order of the Tab key.  New Folder is
// shown only where the mode makes folders, which SelectPathLogic::load decides.
std::span<const SelectPathControlDesign> SelectPathDesign();
const SelectPathControlDesign& DesignOf(SelectPathRole role);

} // namespace morvane
