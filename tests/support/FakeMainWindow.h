#pragma once

#include "support/FakeControls.h"
#include "windowlogic/MainControls.h"

namespace morvane::test
{

// frmMain in memory: every control with its design-time text, and the services.
struct FakeMainWindow {
    FakeTreeView folderTree;
    FakeLabel selectedFoldersTitle{"Selected Folders"};
    FakeListBox selectedFolders;
    FakeButton addToListButton, deleteButton, selectAllButton, resetButton;
    FakeLabel systemNameLine;
    FakeLabel key1Title{"Key Component 1"};
    FakeLabel key2Title{"Key Component 2"};
    FakeLabel key3Title{"Key Component 3"};
    FakeComboBox key1Box{"Combo1"}, key2Box{"Combo1"}, key3Box{"Combo1"};
    FakeButton encryptButton, decryptButton;
    FakeProgressBar progressBar;
    FakeButton stopButton;
    FakeLabel statusLine{"Label1"};
    FakeTextBox currentPath;

    FakeWindow window;
    FakeApplication application;
    FakePrompter prompter;
    FakeDialogs dialogs;

    MainControls controls()
    {
        return {
            .folderTree = folderTree,
            .selectedFoldersTitle = selectedFoldersTitle,
            .selectedFolders = selectedFolders,
            .addToListButton = addToListButton,
            .deleteButton = deleteButton,
            .selectAllButton = selectAllButton,
            .resetButton = resetButton,
            .systemNameLine = systemNameLine,
            .key1Title = key1Title,
            .key2Title = key2Title,
            .key3Title = key3Title,
            .key1Box = key1Box,
            .key2Box = key2Box,
            .key3Box = key3Box,
            .encryptButton = encryptButton,
            .decryptButton = decryptButton,
            .progressBar = progressBar,
            .stopButton = stopButton,
            .statusLine = statusLine,
            .currentPath = currentPath,
        };
    }
    MainServices services()
    {
        return {.window = window,
                .application = application,
                .prompter = prompter,
                .dialogs = dialogs,
                .numberFormat = {',', '.'}};
    }
};

} // namespace morvane::test
