#pragma once

#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/Window.h"

namespace morvane
{

// The controls of the main window, frmMain, by the names the program gives them.
struct MainControls {
    ui::TreeView& DirTree;

    // The Selected Folders group.
    ui::Label& Label4;
    ui::ListBox& List2;
    ui::Button& Command2; // Add to List
    ui::Button& Command3; // Delete
    ui::Button& Command4; // Select All
    ui::Button& Command5; // Reset

    // The keys group.
    ui::Label& Label8; // the System's name line
    ui::Label& Label1;
    ui::Label& Label2;
    ui::Label& Label3;
    ui::ComboBox& Combo1;
    ui::ComboBox& Combo2;
    ui::ComboBox& Combo3;
    ui::Button& Command6; // Encrypt
    ui::Button& Command7; // Decrypt

    ui::ProgressBar& ProgressBar1;
    ui::Label& Label7; // the status line

    // Never seen once the window has started.
    ui::TextBox& Text1; // the current path of the tree
    ui::ListBox& List1; // sorted: orders folder names for the tree
    ui::ListBox& List3; // the entries counted in the summary
    ui::ListBox& List4; // the files of the folder being encrypted
};

// What the main window's logic needs besides its controls.
struct MainServices {
    ui::Window& window;
    ui::Application& application;
    ui::Prompter& prompter;
    ui::Dialogs& dialogs;
};

} // namespace morvane
