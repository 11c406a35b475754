#pragma once

#include "platform/RegionalFormat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/Window.h"
#include "windowlogic/Dialogs.h"

#include <functional>

namespace morvane
{

// The controls of the main window, frmMain, by their roles.  (The widgets carry the design's
// names, List2, Command6 and so on, as their object names.)
struct MainControls {
    ui::TreeView& folderTree;

    // The Selected Folders group.
    ui::Label& selectedFoldersTitle;
    ui::ListBox& selectedFolders;
    ui::Button& addToListButton;
    ui::Button& deleteButton;
    ui::Button& selectAllButton;
    ui::Button& resetButton;

    // The keys group.
    ui::Label& systemNameLine; // "System" and the System's name
    ui::Label& key1Title;
    ui::Label& key2Title;
    ui::Label& key3Title;
    ui::ComboBox& key1Box;
    ui::ComboBox& key2Box;
    ui::ComboBox& key3Box;
    ui::Button& encryptButton;
    ui::Button& decryptButton;

    ui::ProgressBar& progressBar;
    ui::Button& stopButton; // beside the progress bar, shown during a run
    ui::Label& statusLine;

    // Never seen once the window has started.
    ui::TextBox& currentPath; // the current path of the tree
};

// What the main window's logic needs besides its controls.
struct MainServices {
    ui::Window& window;
    ui::Application& application;
    ui::Prompter& prompter;
    ui::Dialogs& dialogs;
    // Locks or unlocks what the window offers beyond these controls (its menus, drops) while an
    // Encrypt or Decrypt run is in progress.
    std::function<void(bool locked)> lockMenus = [](bool) {};
    // How the summary writes its numbers: the user's regional settings.
    platform::NumberFormat numberFormat = platform::RegionalNumberFormat();
};

} // namespace morvane
