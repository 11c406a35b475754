/*
 * Builds an in-memory main window from the design table. NewFake turns each design entry's kind
 * into a fake control, and FakeMainWindow stores one fake per role in `made`. It then binds typed
 * references to the fakes it needs and supplies the service fakes. Declaration order matters:
 * `made` is declared before the references, so its initializer runs first and the references find
 * their controls when they are initialized. A role missing from the design, or made as a different
 * kind, throws while the object is being built. controls() and services() hand these members to
 * the logic under test.
 */
#pragma once

#include "support/FakeControls.h"
#include "windowlogic/MainControls.h"
#include "windowlogic/MainWindowDesign.h"

#include <map>
#include <memory>

namespace morvane::test
{

// The fake of a control of the design, holding its caption as the real one is made with it.
inline std::unique_ptr<ui::Control> NewFake(const MainControlDesign& design)
{
    // Only labels, text boxes and combo boxes are given the design's caption; the other kinds
    // start empty.
    switch (design.kind) {
    case ControlKind::TreeView:
        return std::make_unique<FakeTreeView>();
    case ControlKind::Label:
        return std::make_unique<FakeLabel>(design.caption);
    case ControlKind::ListBox:
        return std::make_unique<FakeListBox>();
    case ControlKind::TextBox:
        return std::make_unique<FakeTextBox>(design.caption);
    case ControlKind::Button:
        return std::make_unique<FakeButton>();
    case ControlKind::ComboBox:
        return std::make_unique<FakeComboBox>(design.caption);
    case ControlKind::ProgressBar:
        return std::make_unique<FakeProgressBar>();
    }
    // Reached only for a kind outside the listed values, which leaves that role holding null.
    return nullptr;
}

// frmMain in memory: every control of the design (MainWindowDesign) with its caption, and the
// services.  The controls are also at hand by their roles, as the fakes they are.
struct FakeMainWindow {
    FakeMainWindow() = default;
    // Copying is deleted because the references, and the lambda in controls(), point into this
    // object.
    FakeMainWindow(const FakeMainWindow&) = delete;
    FakeMainWindow& operator=(const FakeMainWindow&) = delete;

    // The map is filled by a lambda that runs at once. A role that appears twice in the design
    // keeps its last fake.
    std::map<MainRole, std::unique_ptr<ui::Control>> made = [] {
        std::map<MainRole, std::unique_ptr<ui::Control>> fakes;
        for (const MainControlDesign& design : MainWindowDesign())
            fakes[design.role] = NewFake(design);
        return fakes;
    }();
    // map::at throws std::out_of_range for a role that is absent, and the reference dynamic_cast
    // throws std::bad_cast for a fake of the wrong type.
    template <class Fake> Fake& fake(MainRole role) { return dynamic_cast<Fake&>(*made.at(role)); }

    FakeTreeView& folderTree = fake<FakeTreeView>(MainRole::FolderTree);
    FakeLabel& selectedFoldersTitle = fake<FakeLabel>(MainRole::SelectedFoldersTitle);
    FakeListBox& selectedFolders = fake<FakeListBox>(MainRole::SelectedFolders);
    FakeButton& addToListButton = fake<FakeButton>(MainRole::AddToListButton);
    FakeButton& deleteButton = fake<FakeButton>(MainRole::DeleteButton);
    FakeButton& selectAllButton = fake<FakeButton>(MainRole::SelectAllButton);
    FakeButton& resetButton = fake<FakeButton>(MainRole::ResetButton);
    FakeLabel& systemNameLine = fake<FakeLabel>(MainRole::SystemNameLine);
    FakeLabel& key1Title = fake<FakeLabel>(MainRole::Key1Title);
    FakeLabel& key2Title = fake<FakeLabel>(MainRole::Key2Title);
    FakeLabel& key3Title = fake<FakeLabel>(MainRole::Key3Title);
    FakeComboBox& key1Box = fake<FakeComboBox>(MainRole::Key1Box);
    FakeComboBox& key2Box = fake<FakeComboBox>(MainRole::Key2Box);
    FakeComboBox& key3Box = fake<FakeComboBox>(MainRole::Key3Box);
    FakeButton& encryptButton = fake<FakeButton>(MainRole::EncryptButton);
    FakeButton& decryptButton = fake<FakeButton>(MainRole::DecryptButton);
    FakeProgressBar& progressBar = fake<FakeProgressBar>(MainRole::ProgressBar);
    FakeButton& stopButton = fake<FakeButton>(MainRole::StopButton);
    FakeLabel& statusLine = fake<FakeLabel>(MainRole::StatusLine);
    FakeTextBox& currentPath = fake<FakeTextBox>(MainRole::CurrentPath);

    FakeWindow window;
    FakeApplication application;
    FakePrompter prompter;
    FakeDialogs dialogs;

    MainControls controls()
    {
        // Roles are looked up through `made`, so the bound controls are this object's fakes and
        // must not outlive it.
        return BindMainControls([this](MainRole role) -> ui::Control& { return *made.at(role); });
    }
    MainServices services()
    {
        // The services hold references to this object's members, so they are valid only while it
        // lives.
        return {.window = window,
                .application = application,
                .prompter = prompter,
                .dialogs = dialogs,
                .numberFormat = {',', '.'}};
    }
};

} // namespace morvane::test
