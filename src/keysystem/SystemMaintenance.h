#pragma once

#include "keysystem/LoadSystem.h"
#include "platform/Result.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Label.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/Window.h"

#include <functional>
#include <string>
#include <string_view>

namespace morvane
{

// What Copy, Restore and Delete System need of the main window.
struct MaintenanceServices {
    ui::Prompter& prompter;
    ui::Window& window;
    ui::Label& Label7; // the status line
    // Opens the Select Path dialog; answers the folder set, empty when none was.
    std::function<std::string(PickMode)> pickPath;
};

// Copies every plain file of the system folder into a folder the user picks.
void CopySystem(const MaintenanceServices& services);
// Copies every plain file of a picked folder into the system folder and shows the System;
// refused while k1.dat lists K1 files.
void RestoreSystem(const MaintenanceServices& services, const SystemDisplay& display);
// After a warning, overwrites the key files and deletes them; the display shows no System.
void DeleteSystem(const MaintenanceServices& services, const SystemDisplay& display);

// Overwrites and deletes the K1 files that k1.dat lists as "Binary" after the user confirms;
// answers whether they were deleted.  `wiped` holds the first failure to overwrite or delete a
// file (the others are still tried).  k1.dat goes on listing them until ForgetKey1Files, which
// Delete System runs once every key file is gone, so that a Delete that failed can be repeated.
bool DeleteKey1Files(ui::Prompter& prompter, Status& wiped);
// Writes k1.dat with the count 0 (" 0") and sets Key1Count to 0.
Status ForgetKey1Files();
// Overwrites a file with spaces, flushed to the disk, then deletes it.
Status WipeFile(std::string_view path);

} // namespace morvane
