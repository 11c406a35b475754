/*
 * Tests SelectPathLogic, the logic of a folder-picking dialog, through fake drive box, folder
 * list, labels, button, name box and prompter. open() calls load with the process's working folder
 * set, because the Copy and Restore modes start there; the BackupFolder mode starts at the path it
 * is given. The tests cover how each mode opens, moving through folders and "..", changing drives,
 * making a folder, and how set and cancel decide pickedPath. closes counts each time the dialog
 * closes.
 */
#include "windowlogic/SelectPathLogic.h"

#include "common/FixedFolders.h"
#include "platform/DriveMap.h"
#include "support/FakeControls.h"
#include "support/TempPrefix.h"
#include "support/TestHost.h"
#include "windowlogic/SelectPathDesign.h"

#include <algorithm>
#include <filesystem>
#include <unistd.h>

namespace morvane::test
{
namespace
{

using Strings = std::vector<std::string>;
namespace fs = std::filesystem;

// Every failure to make a new folder shows this same message, whatever the cause.
const ui::Message FolderExists{"That Folder already exists.", "Folder Exists Error", ui::Icon::None,
                               ui::Buttons::Ok};

class SelectPathTest : public TempPrefixTest
{
protected:
    void SetUp() override
    {
        TempPrefixTest::SetUp();
        ASSERT_TRUE(EnsureFixedFolders().ok());
        // Mixed-case names check the list order: a, B, c is not byte order, where B would come
        // first.
        for (const char* folder : {"c:\\data\\a", "c:\\data\\B", "c:\\data\\c"})
            fs::create_directories(host(folder));
    }

    // Opens the dialog as the caller would, with the process working in `folder` (the folder
    // that the Copy and Restore modes open at).
    void open(PickMode mode, const std::string& backupPath, const std::string& folder = "c:\\")
    {
        // The working folder is put back after load, so later steps and tests are not affected.
        const fs::path before = fs::current_path();
        fs::current_path(host(folder));
        dialog.load(mode, backupPath);
        fs::current_path(before);
    }
    // The Change Backup Path mode opens at the folder given.
    void openAt(const std::string& folder) { open(PickMode::BackupFolder, folder); }

    FakeComboBox driveBox;
    FakeListBox folderList;
    // The labels hold their captions of the design until the logic writes them.
    FakeLabel chosenPath{DesignOf(SelectPathRole::ChosenPath).caption};
    FakeButton newFolderButton;
    FakeLabel newFolderTitle{DesignOf(SelectPathRole::NewFolderTitle).caption};
    FakeTextBox newFolderName;
    FakePrompter prompter;
    int closes = 0;
    // Built after the controls it refers to, which are declared above it.
    SelectPathLogic dialog{{.driveBox = driveBox,
                            .folderList = folderList,
                            .chosenPath = chosenPath,
                            .newFolderButton = newFolderButton,
                            .newFolderTitle = newFolderTitle,
                            .newFolderName = newFolderName},
                           {.prompter = prompter, .close = [this] { ++closes; }}};
};

TEST_F(SelectPathTest, EachModeOpensWithItsButtonsAndFolder)
{
    const struct {
        PickMode mode;
        bool newFolder;
        const char* opensAt; // the working folder is c:\data
    } modes[] = {
        {PickMode::CopySystem, true, "C:\\data"},
        {PickMode::RestoreSystem, false, "C:\\data"},
        {PickMode::BackupFolder, false, "c:\\brisel\\hard\\backup"},
    };
    for (const auto& [mode, newFolder, opensAt] : modes) {
        SCOPED_TRACE(static_cast<int>(mode));
        // Each control is first put in the opposite state, so the checks show that load itself
        // sets it.
        newFolderTitle.setVisible(true);
        newFolderName.setVisible(true);
        newFolderButton.setVisible(!newFolder);
        open(mode, DefaultBackupPath, "c:\\data");
        EXPECT_EQ(newFolderButton.visible(), newFolder);
        EXPECT_FALSE(newFolderTitle.visible());
        EXPECT_FALSE(newFolderName.visible());
        // In these modes the working folder shows with an upper-case drive letter, while
        // BackupFolder mode keeps the default path as given.
        EXPECT_EQ(chosenPath.text(), opensAt);
        EXPECT_EQ(dialog.folder(), opensAt);
        EXPECT_EQ(driveBox.items(), (Strings{"c:", "h:", "z:"}));
        EXPECT_EQ(driveBox.text(), "c:") << "the box's own item, whatever case the path has";
        EXPECT_EQ(dialog.pickedPath(), "");
    }
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(SelectPathTest, BackupFolderModeSetsTheBackupFolderUnchanged)
{
    // As backpath.dat holds it, in its own letter case; the folder on disk is lower case.
    openAt("C:\\Brisel\\Hard\\Backup");
    EXPECT_EQ(chosenPath.text(), "C:\\Brisel\\Hard\\Backup");
    EXPECT_EQ(driveBox.text(), "c:");
    EXPECT_EQ(folderList.items(), Strings{".."});
    dialog.set();
    EXPECT_EQ(dialog.pickedPath(), "C:\\Brisel\\Hard\\Backup");
    EXPECT_EQ(closes, 1);
}

TEST_F(SelectPathTest, AMissingBackupFolderOpensAtItsDrivesRoot)
{
    const struct {
        const char* backupPath;
        const char* opensAt;
    } cases[] = {
        {"c:\\gone\\backup", "c:\\"},
        {"h:\\gone", "h:\\"},
        // No such drive at all: the working folder.
        {"q:\\backup", "C:\\"},
    };
    for (const auto& [backupPath, opensAt] : cases) {
        SCOPED_TRACE(backupPath);
        openAt(backupPath);
        EXPECT_EQ(chosenPath.text(), opensAt);
        // | 0x20 lowers an ASCII capital letter, so the expected box text is always the lower-case
        // "c:" or "h:".
        EXPECT_EQ(driveBox.text(), (std::string{static_cast<char>(opensAt[0] | 0x20), ':'}));
        const Strings items = folderList.items();
        EXPECT_EQ(std::count(items.begin(), items.end(), ".."), 0) << "a root has no parent item";
    }
    // The root of c: lists its folders, and no ".." item.
    openAt("c:\\gone\\backup");
    EXPECT_EQ(folderList.items(), (Strings{"brisel", "data"}));
}

TEST_F(SelectPathTest, OpeningAFolderMakesItTheChosenPathAndDotDotGoesUp)
{
    openAt("c:\\data");
    ASSERT_EQ(folderList.items(), (Strings{"..", "a", "B", "c"}));
    // Index 0 is "..", so the folders start at index 1.
    folderList.setSelected(3, true); // highlighting alone chooses nothing
    EXPECT_EQ(chosenPath.text(), "c:\\data");

    // Opening "B" (index 2) makes it the chosen path; it has no subfolders, so only ".." is
    // listed.
    dialog.openFolder(2);
    EXPECT_EQ(chosenPath.text(), "c:\\data\\B");
    EXPECT_EQ(folderList.items(), Strings{".."});
    dialog.openFolder(0);
    EXPECT_EQ(chosenPath.text(), "c:\\data");
    dialog.openFolder(0);
    EXPECT_EQ(chosenPath.text(), "c:\\");
    EXPECT_EQ(folderList.items(), (Strings{"brisel", "data"}));
    // At the root there is no "..", so index 1 is data.
    dialog.openFolder(1);
    EXPECT_EQ(chosenPath.text(), "c:\\data");
    dialog.set();
    EXPECT_EQ(dialog.pickedPath(), "c:\\data");
}

// Where `notes` and `NOTES` are two folders, the dialog lists both as the disk holds them, as the
// tree does, and each opens to its own folder.
TEST_F(SelectPathTest, FoldersDifferingOnlyInCaseAreListedAndOpenedApart)
{
    // The test needs both case variants on disk, so it is limited to Linux.
    MORVANE_LINUX_ONLY("a file system that holds both names");
    fs::create_directories(host("c:\\data\\B") + "/notes/lower");
    fs::create_directories(host("c:\\data\\B") + "/NOTES/UPPER");
    const struct {
        int index;
        const char* path;
        const char* inside;
    } cases[] = {{1, "c:\\data\\B\\NOTES", "UPPER"}, {2, "c:\\data\\B\\notes", "lower"}};
    for (const auto& [index, path, inside] : cases) {
        SCOPED_TRACE(path);
        openAt("c:\\data\\B");
        // NOTES is listed before notes, and each index opens its own folder.
        ASSERT_EQ(folderList.items(), (Strings{"..", "NOTES", "notes"}));
        dialog.openFolder(index);
        EXPECT_EQ(chosenPath.text(), path);
        EXPECT_EQ(folderList.items(), (Strings{"..", inside}));
    }
}

// Enter in the folder list opens the highlighted folder, as a double click does; with nothing
// highlighted it is the list's own.
TEST_F(SelectPathTest, EnterOpensTheHighlightedFolder)
{
    openAt("c:\\data");
    ASSERT_EQ(folderList.items(), (Strings{"..", "a", "B", "c"}));
    // false means the key was not handled, so with nothing highlighted Enter is left to the list;
    // F5 is not handled either.
    EXPECT_FALSE(folderList.pressKey(ui::Key::Enter));
    EXPECT_EQ(chosenPath.text(), "c:\\data");
    folderList.setSelected(1, true);
    EXPECT_FALSE(folderList.pressKey(ui::Key::F5));
    EXPECT_TRUE(folderList.pressKey(ui::Key::Enter));
    EXPECT_EQ(chosenPath.text(), "c:\\data\\a");
}

TEST_F(SelectPathTest, NewFolderIsCreatedInsideTheChosenPath)
{
    const struct {
        const char* folder;
        const char* created;
    } cases[] = {
        {"c:\\data", "c:\\data\\Reports"},
        {"c:\\", "c:\\Reports"},
    };
    for (const auto& [folder, created] : cases) {
        SCOPED_TRACE(folder);
        openAt(folder);
        folderList.setFocus();
        // New Folder shows the title and name box and moves focus to the name box.
        dialog.newFolder();
        EXPECT_TRUE(newFolderTitle.visible());
        EXPECT_TRUE(newFolderName.visible());
        EXPECT_TRUE(newFolderName.hasFocus()) << "the keyboard goes to the name box";

        newFolderName.setText("Reports");
        dialog.createFolder();
        EXPECT_TRUE(fs::is_directory(host(created)));
        EXPECT_EQ(chosenPath.text(), created);
        EXPECT_EQ(dialog.folder(), folder) << "the list stays at the parent folder";
        EXPECT_NE(std::find(folderList.items().begin(), folderList.items().end(), "Reports"),
                  folderList.items().end());
        EXPECT_FALSE(newFolderTitle.visible());
        EXPECT_FALSE(newFolderName.visible());
        EXPECT_EQ(newFolderName.text(), "Reports") << "kept for the next New Folder";
        dialog.set();
        EXPECT_EQ(dialog.pickedPath(), created);
    }
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(SelectPathTest, AFolderThatCannotBeMadeGivesTheOneMessage)
{
    fs::create_directories(host("c:\\data\\Reports"));
    writeHost(host("c:\\data") + "/notes.txt", "a file, not a folder");
    const struct {
        const char* name;
        const char* shown; // chosenPath afterwards: the attempted path
    } cases[] = {
        {"Reports", "c:\\data\\Reports"},
        {"", "c:\\data\\"},
        {"notes.txt", "c:\\data\\notes.txt"},
        {"x/y", "c:\\data\\x/y"},
    };
    for (const auto& [name, shown] : cases) {
        SCOPED_TRACE(std::string("name '") + name + "'");
        prompter.shown.clear();
        openAt("c:\\data");
        const Strings before = folderList.items();
        dialog.newFolder();
        newFolderName.setText(name);
        dialog.createFolder();
        EXPECT_EQ(prompter.shown, std::vector<ui::Message>{FolderExists});
        EXPECT_EQ(chosenPath.text(), shown);
        // The list, the hidden name box and the open dialog all stay as they were.
        EXPECT_EQ(folderList.items(), before);
        EXPECT_FALSE(newFolderName.visible());
        EXPECT_EQ(closes, 0) << "the dialog stays open";
    }
    // The slash did not lead to an x folder being made.
    EXPECT_FALSE(fs::exists(host("c:\\data") + "/x"));
}

TEST_F(SelectPathTest, CancelAnswersNothingEvenAfterAnEarlierSet)
{
    openAt("c:\\data");
    dialog.set();
    ASSERT_EQ(dialog.pickedPath(), "c:\\data");

    // The next use of the dialog.
    openAt("c:\\data");
    EXPECT_EQ(dialog.pickedPath(), "") << "emptied when the dialog opens";
    dialog.openFolder(1);
    dialog.cancel();
    EXPECT_EQ(dialog.pickedPath(), "");
    EXPECT_EQ(closes, 2);
}

TEST_F(SelectPathTest, ADriveThatIsNotReadyIsReportedAndTheListStays)
{
    // q: is a link whose target is missing, as a drive without its medium.
    AddDrive(prefix(), 'q', prefix() + "/no-medium");
    fs::create_directories(prefix() + "/home/Documents");
    auto drives = platform::DriveMap::Open(prefix());
    ASSERT_TRUE(drives.ok());
    platform::UseDrives(std::move(*drives));

    openAt("c:\\data");
    ASSERT_EQ(driveBox.items(), (Strings{"c:", "h:", "q:", "z:"}));
    const Strings listed = folderList.items();
    driveBox.setText("q:");
    // The not-ready drive is reported, the box goes back to c:, and the folder and list stay as
    // they were.
    dialog.driveChange();
    EXPECT_EQ(prompter.shown,
              (std::vector<ui::Message>{{"The drive q: is not ready.", "Drive Not Ready",
                                         ui::Icon::Critical, ui::Buttons::Ok}}));
    EXPECT_EQ(driveBox.text(), "c:");
    EXPECT_EQ(chosenPath.text(), "c:\\data");
    EXPECT_EQ(folderList.items(), listed);

    // A drive that is there opens at its root.
    driveBox.setText("h:");
    dialog.driveChange();
    EXPECT_EQ(chosenPath.text(), "h:\\");
    EXPECT_EQ(folderList.items(), Strings{"Documents"});
    // h: opened with no further message.
    EXPECT_EQ(prompter.shown.size(), 1u);
}

TEST_F(SelectPathTest, PickingTheDriveAlreadyShownKeepsTheFolder)
{
    // backpath.dat may name the drive in upper case while the list shows lower case.
    openAt("C:\\data\\B");
    driveBox.setText("c:");
    // "c:" matches the shown "C:" without regard to case, so the folder is kept.
    dialog.driveChange();
    EXPECT_EQ(chosenPath.text(), "C:\\data\\B");
    EXPECT_EQ(folderList.items(), Strings{".."});
}

} // namespace
} // namespace morvane::test
