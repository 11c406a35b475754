#pragma once

#include "shell/MainControls.h"
#include "support/FakeControls.h"

namespace morvane::test
{

// frmMain in memory: every control with its design-time text, and the services.
struct FakeMainWindow {
    FakeTreeView DirTree;
    FakeLabel Label4{"Selected Folders"};
    FakeListBox List2;
    FakeButton Command2, Command3, Command4, Command5;
    FakeLabel Label8;
    FakeLabel Label1{"Key Component 1"};
    FakeLabel Label2{"Key Component 2"};
    FakeLabel Label3{"Key Component 3"};
    FakeComboBox Combo1{"Combo1"}, Combo2{"Combo1"}, Combo3{"Combo1"};
    FakeButton Command6, Command7;
    FakeProgressBar ProgressBar1;
    FakeLabel Label7{"Label1"};
    FakeTextBox Text1;
    FakeListBox List1{true};
    FakeListBox List3, List4;

    FakeWindow window;
    FakeApplication application;
    FakePrompter prompter;
    FakeDialogs dialogs;

    MainControls controls()
    {
        return {DirTree,      Label4, List2,  Command2, Command3, Command4, Command5, Label8,
                Label1,       Label2, Label3, Combo1,   Combo2,   Combo3,   Command6, Command7,
                ProgressBar1, Label7, Text1,  List1,    List3,    List4};
    }
    MainServices services() { return {window, application, prompter, dialogs}; }
};

} // namespace morvane::test
