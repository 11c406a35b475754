#pragma once

#include "keysystem/SystemInPlace.h"
#include "platform/ui/Label.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Window.h"
#include "windowlogic/Dialogs.h"
#include "windowlogic/SystemDisplay.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace morvane
{

// What the System menu's Copy, Restore and Delete need of the main window.
struct MaintenanceServices {
    ui::Prompter& prompter;
    ui::Window& window;
    ui::Label& statusLine; // the status line
    // Puts the status line's resting text back once a command is done with it.
    std::function<void()> showRestingStatus;
    // Opens the Select Path dialog; answers the folder set, empty when none was.
    std::function<std::string(PickMode)> pickPath;
    // The folders of the Selected Folders list, which a copy of the System must stay out of.
    std::vector<std::string> listedFolders = {};
};

// The System menu's items as the main window runs them: the folder picked, the busy pointer and
// a status text while the files are copied, the outcome in a message box.
//   Copy: refused without a whole System; else copies every plain file of the system folder
//         into a folder the user picks.
//   Restore: refused while a System is in place, or when the picked folder holds no whole
//            System; else copies its plain files into the system folder and shows the System.
//   Delete: after a warning, overwrites the key files and deletes them; the display then shows
//           no System.
// Restore and Delete answer the System the display shows now, when they changed it.
void SystemMenuCopy(const MaintenanceServices& services);
std::optional<SystemInPlace> SystemMenuRestore(const MaintenanceServices& services,
                                               const SystemDisplay& display);
std::optional<SystemInPlace> SystemMenuDelete(const MaintenanceServices& services,
                                              const SystemDisplay& display);

} // namespace morvane
