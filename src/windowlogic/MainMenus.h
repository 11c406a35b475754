#pragma once

#include <optional>
#include <vector>

namespace morvane
{

// What a menu item of the main window asks the logic to do.
enum class MenuCommand {
    ChangeBackupPath,
    RestoreBackups,
    Verify,
    WipePlainFiles,
    Exit,
    CopySystem,
    CreateSystem,
    DeleteSystem,
    RestoreSystem,
    About,
    HelpOverview,
    HelpDecrypting,
    HelpEncrypting,
    HelpSystemFiles,
};

// A menu of the menu bar, a submenu, a menu item or a separator, as the design has it.
struct MenuDesign {
    const char* name;    // the design's name, the menu's or item's object name: "fleext"
    const char* caption; // "&" before its access key; null for a separator
    std::optional<MenuCommand> command; // none: a menu, opening `items`
    bool checkable = false;             // the item shows a check mark: the logic's choice
    std::vector<MenuDesign> items;

    bool separator() const { return caption == nullptr; }
};

// The main window's menu bar, File, System and Help, in order, each with its items.
const std::vector<MenuDesign>& MainMenus();

} // namespace morvane
