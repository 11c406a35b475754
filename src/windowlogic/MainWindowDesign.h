#pragma once

#include "platform/ui/Control.h"
#include "windowlogic/ControlDesign.h"
#include "windowlogic/MainControls.h"

#include <functional>
#include <span>

namespace morvane
{

// The roles of the main window's controls, one for each of MainControls.
enum class MainRole {
    FolderTree,
    SelectedFoldersTitle,
    SelectedFolders,
    CurrentPath,
    AddToListButton,
    DeleteButton,
    SelectAllButton,
    ResetButton,
    SystemNameLine,
    Key1Title,
    Key2Title,
    Key3Title,
    Key1Box,
    Key2Box,
    Key3Box,
    EncryptButton,
    DecryptButton,
    ProgressBar,
    StopButton,
    StatusLine,
};

using MainControlDesign = ControlDesign<MainRole>;

// frmMain's controls as the design has them, in the order of the Tab key.
std::span<const MainControlDesign> MainWindowDesign();
const MainControlDesign& DesignOf(MainRole role);

// The controls a toolkit made from the design, handed to the logic by their roles.  Each
// control is to be of the interface its kind stands for (a Button for ControlKind::Button).
MainControls BindMainControls(const std::function<ui::Control&(MainRole)>& controlOf);

} // namespace morvane
