/*
 * Tests MainWindowLogic against test::FakeMainWindow, whose controls and services the logic is
 * built on. Each test lays out files under a temporary prefix, addressed through Windows-style
 * paths by host(). It then drives the logic through its load, activate and click methods, or
 * through the fake controls' clicks, key presses and drops. It checks what the fake recorded:
 * control texts and states, the busy-pointer history, repaints, dialogs opened and messages shown.
 * Start-up takes two calls, load and then the first activate. Dialog picks and prompt answers are
 * queued on the fake before the call that uses them.
 */
#include "windowlogic/MainWindowLogic.h"

#include "common/FixedFolders.h"
#include "keysystem/SystemFiles.h"
#include "platform/FolderListing.h"
#include "support/FakeMainWindow.h"
#include "support/TempPrefix.h"
#include "support/TestHost.h"
#include "support/TestSystem.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace morvane
{
namespace
{

using Strings = std::vector<std::string>;

// Fixture for most tests. Each test gets a fresh temporary prefix from TempPrefixTest, so files
// written by one test never reach another. Tests that need a window per case build their own
// FakeMainWindow and MainWindowLogic inside the loop.
class MainWindowLogicTest : public test::TempPrefixTest
{
protected:
    void SetUp() override
    {
        TempPrefixTest::SetUp();
        // The program's fixed folders must exist before load runs. A fatal failure here stops the
        // test before its body runs, instead of letting it fail later for a reason that has
        // nothing to do with it.
        ASSERT_TRUE(EnsureFixedFolders().ok());
    }

    // Load, then the first activation, as the window starts.
    void start()
    {
        // load alone leaves startupDone false. The first activate does the visible start-up work,
        // so this order matches the window's own start.
        logic.load();
        logic.activate();
    }

    // w is declared before logic, so it is built first. logic's initializer can then take w's
    // controls and services; declared the other way round, logic would receive parts of an object
    // not yet constructed.
    test::FakeMainWindow w;
    MainWindowLogic logic{w.controls(), w.services()};
};

// With no backpath.dat on disk, load takes c:\brisel\hard\backup and writes it back with a CR LF
// end. No c:\windows\win.ini exists, and nothing is shown yet because activate has not run.
TEST_F(MainWindowLogicTest, LoadReadsTheBackupFolder)
{
    logic.load();
    EXPECT_EQ(logic.backupPath(), "c:\\brisel\\hard\\backup");
    EXPECT_EQ(readHost(host("c:\\brisel\\hard\\backpath.dat")), "c:\\brisel\\hard\\backup\r\n");
    EXPECT_FALSE(logic.hasWindowsFolder());
    EXPECT_FALSE(logic.startupDone()) << "Load is only the first half";
    EXPECT_EQ(w.systemNameLine.text(), "");
}

TEST_F(MainWindowLogicTest, LoadKeepsASavedBackupFolderAndSeesTheWindowsFolder)
{
    // A saved folder is read back without its CR LF, and spaces in the name survive. Writing
    // win.ini under c:\windows is enough here for hasWindowsFolder to report true.
    writeHost(host("c:\\brisel\\hard\\backpath.dat"), "d:\\safe place\r\n");
    writeHost(host("c:\\windows\\win.ini"), "[windows]\r\n");
    logic.load();
    EXPECT_EQ(logic.backupPath(), "d:\\safe place");
    EXPECT_TRUE(logic.hasWindowsFolder());
}

TEST_F(MainWindowLogicTest, FirstActivationWithoutASystem)
{
    // A leftover list entry, like text set at design time, must be gone after start-up.
    w.selectedFolders.addItem("design-time entry");
    start();

    EXPECT_TRUE(logic.startupDone());
    EXPECT_FALSE(w.currentPath.visible());
    EXPECT_FALSE(w.progressBar.visible());
    EXPECT_EQ(w.selectedFolders.count(), 0);
    EXPECT_EQ(w.systemNameLine.text(), "No System Present");
    for (test::FakeComboBox* box : {&w.key1Box, &w.key2Box, &w.key3Box}) {
        EXPECT_EQ(box->text(), "") << "the design text Combo1 is cleared";
        EXPECT_EQ(box->count(), 0);
        EXPECT_FALSE(box->enabled());
    }
    // The busy pointer covers the work, the window is repainted once, and the arrow comes back.
    EXPECT_EQ(w.window.pointer, (std::vector<bool>{true, false}));
    EXPECT_EQ(w.window.refreshes, 1);
    EXPECT_TRUE(w.prompter.shown.empty()) << "start-up shows no message";
}

TEST_F(MainWindowLogicTest, FirstActivationShowsTheSystemInPlace)
{
    // A System with two key-1 files, three key-2 records and four key-3 records. The key boxes
    // list 1 to n for their component, so key1Box shows 1 and 2 and key3Box shows 1 to 4, each box
    // starting at 1.
    test::WriteTestSystem({.depth = 3, .key1Files = 2, .k2Records = 3, .k3Records = 4});
    start();
    EXPECT_EQ(w.systemNameLine.text(), "System Test");
    EXPECT_EQ(w.key1Box.items(), (Strings{"1", "2"}));
    EXPECT_EQ(w.key3Box.items(), (Strings{"1", "2", "3", "4"}));
    for (test::FakeComboBox* box : {&w.key1Box, &w.key2Box, &w.key3Box}) {
        EXPECT_EQ(box->text(), "1");
        EXPECT_TRUE(box->enabled());
    }
}

TEST_F(MainWindowLogicTest, LaterActivationsChangeNothing)
{
    test::WriteTestSystem({.depth = 3, .key1Files = 2, .k2Records = 3, .k3Records = 3});
    start();
    // What the user did since, and a System changed on disk behind the window's back.
    w.selectedFolders.addItem("c:\\data (decrypted)");
    w.selectedFolders.setSelected(0, true);
    w.key2Box.setText("3");
    w.statusLine.setText("1 Files containing 10 bytes (0.00 meg)");
    writeHost(host(SystemPaths().sysName), "Other\r\n");
    // Snapshots taken so the checks below can show that no busy pointer and no repaint came from
    // the later activations.
    const auto pointer = w.window.pointer;
    const int refreshes = w.window.refreshes;

    // Coming back from the Help and About windows activates the window again.
    logic.helpClicked(HelpTopic::Overview);
    logic.activate();
    logic.aboutClicked();
    logic.activate();

    EXPECT_EQ(w.selectedFolders.items(), Strings{"c:\\data (decrypted)"});
    EXPECT_TRUE(w.selectedFolders.selected(0));
    EXPECT_EQ(w.systemNameLine.text(), "System Test");
    EXPECT_EQ(w.key2Box.text(), "3");
    EXPECT_EQ(w.key2Box.count(), 3);
    EXPECT_EQ(w.statusLine.text(), "1 Files containing 10 bytes (0.00 meg)");
    EXPECT_EQ(w.window.pointer, pointer);
    EXPECT_EQ(w.window.refreshes, refreshes);
}

TEST_F(MainWindowLogicTest, HelpItemsOpenTheirPageEachInANewWindow)
{
    // Every Help item goes through helpClicked. Overview appears twice to show that a repeated
    // topic opens a second window rather than reusing one.
    start();
    const struct {
        HelpTopic topic;
        const char* page;
    } items[] = {
        {HelpTopic::Overview, "c:\\brisel\\hard\\over.htm"},
        {HelpTopic::SystemFiles, "c:\\brisel\\hard\\sys.htm"},
        {HelpTopic::Decrypting, "c:\\brisel\\hard\\dec.htm"},
        {HelpTopic::Encrypting, "c:\\brisel\\hard\\enc.htm"},
        {HelpTopic::Overview, "c:\\brisel\\hard\\over.htm"},
    };
    Strings expected;
    for (const auto& [topic, page] : items) {
        logic.helpClicked(topic);
        EXPECT_EQ(logic.helpPage(), page);
        // The fake records each opened window as text: "Help " plus the page path for help, and
        // "About" for the about window.
        expected.push_back(std::string("Help ") + page);
    }
    logic.aboutClicked();
    expected.push_back("About");
    EXPECT_EQ(w.dialogs.opened, expected);
}

// The Exit item and the close box run the same check; only Exit ends the program itself.
TEST_F(MainWindowLogicTest, ExitAndCloseAskWhileAFolderIsDecrypted)
{
    // answer says whether an Exit Confirmation box is expected and what is answered. ends says
    // whether leaving goes ahead. For example, "one decrypted, No" shows one box, gets No, and the
    // program stays.
    const struct {
        const char* what;
        Strings entries;
        std::optional<ui::Answer> answer; // nothing: no box expected
        bool ends;
    } cases[] = {
        {"empty list", {}, std::nullopt, true},
        {"nothing decrypted", {"c:\\a", "c:\\b (encrypted)"}, std::nullopt, true},
        {"one decrypted, Yes", {"c:\\a (decrypted)"}, ui::Answer::Yes, true},
        {"one decrypted, No", {"c:\\a (decrypted)", "c:\\b"}, ui::Answer::No, false},
        {"several decrypted, Yes",
         {"c:\\a (decrypted)", "c:\\b (decrypted)"},
         ui::Answer::Yes,
         true},
        {"several decrypted, No",
         {"c:\\a (decrypted)", "c:\\b (decrypted)"},
         ui::Answer::No,
         false},
    };
    // Both ways out are run over the same cases. The Exit item quits the application itself, while
    // the close box returns whether closing may go on.
    for (const bool exitItem : {true, false}) {
        for (const auto& [what, entries, answer, ends] : cases) {
            SCOPED_TRACE(std::string(exitItem ? "Exit item: " : "close box: ") + what);
            // A fresh window and logic for each case, so no prompt, answer or quit count carries
            // over from the previous case.
            test::FakeMainWindow fresh;
            MainWindowLogic window{fresh.controls(), fresh.services()};
            window.load();
            window.activate();
            for (const auto& entry : entries)
                fresh.selectedFolders.addItem(entry);
            if (answer)
                fresh.prompter.script = {*answer};

            bool closes = false;
            if (exitItem)
                window.exitClicked();
            else
                closes = window.closeRequested();

            ASSERT_EQ(fresh.prompter.shown.size(), answer ? 1u : 0u);
            if (answer) {
                EXPECT_EQ(fresh.prompter.shown[0].title, "Exit Confirmation");
            }
            EXPECT_EQ(fresh.prompter.unscripted, 0);
            // Traced: Exit with "several decrypted, Yes" gives quits 1 and closes false. The close
            // box with the same case gives quits 0 and closes true. Either path with No gives 0
            // and false.
            EXPECT_EQ(fresh.application.quits, exitItem && ends ? 1 : 0);
            EXPECT_EQ(closes, !exitItem && ends);
            // Leaving, or refusing to leave, never changes the list.
            EXPECT_EQ(fresh.selectedFolders.items(), entries) << "the list stays as it was";
        }
    }
}

TEST_F(MainWindowLogicTest, ChangeBackupPathKeepsTheFolderSetAndNothingOnCancel)
{
    start();
    const std::string file = host("c:\\brisel\\hard\\backpath.dat");
    // One pick is queued. The first call uses it, and the second finds none, which the fake treats
    // as a cancelled dialog.
    w.dialogs.picks = {"d:\\safe place"};
    logic.changeBackupPathClicked();
    EXPECT_EQ(logic.backupPath(), "d:\\safe place");
    EXPECT_EQ(readHost(file), "d:\\safe place\r\n");

    // Cancelled: the dialog opened at the present folder and nothing changes.
    logic.changeBackupPathClicked();
    EXPECT_EQ(logic.backupPath(), "d:\\safe place");
    EXPECT_EQ(readHost(file), "d:\\safe place\r\n");

    // Each dialog record shows mode 3 and the folder it opened at. The second opened at the folder
    // chosen first, which shows that the new path took effect at once.
    EXPECT_EQ(w.dialogs.opened,
              (Strings{"Select Path 3 c:\\brisel\\hard\\backup", "Select Path 3 d:\\safe place"}));
    EXPECT_TRUE(w.prompter.shown.empty());
}

TEST_F(MainWindowLogicTest, ABackupPathThatCannotBeKeptIsReportedAndNotUsed)
{
    start();
    // A folder where backpath.dat belongs: the file cannot be written.
    const std::string file = host("c:\\brisel\\hard\\backpath.dat");
    // Putting a directory where backpath.dat belongs makes saving the new path fail.
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    w.dialogs.picks = {"d:\\safe place"};
    logic.changeBackupPathClicked();
    // The failed save is reported once as a critical message. The in-memory path stays the old
    // one, so the folder in use and the saved file do not disagree.
    ASSERT_EQ(w.prompter.shown.size(), 1u);
    EXPECT_EQ(w.prompter.shown[0].icon, ui::Icon::Critical);
    EXPECT_EQ(logic.backupPath(), "c:\\brisel\\hard\\backup");
}

// While an interrupted encryption or decryption waits to be finished the backup folder stays:
// finishing it needs the backup folder it began with.  The dialog does not open.
TEST_F(MainWindowLogicTest, ChangeBackupPathWaitsForInterruptedWork)
{
    start();
    // A pending.dat journal on disk marks work that was interrupted. Its content does not matter
    // here, only that it exists.
    const std::string journal = host("c:\\brisel\\hard\\pending.dat");
    writeHost(journal, "any journal");
    w.dialogs.picks = {"d:\\safe place"};
    logic.changeBackupPathClicked();
    ASSERT_EQ(w.prompter.shown.size(), 1u);
    EXPECT_EQ(w.prompter.shown[0].title, "Backup Folder");
    EXPECT_NE(w.prompter.shown[0].text.find("interrupted encryption or decryption is waiting"),
              std::string::npos);
    // The refusal comes before the dialog, so the queued pick stays unused. It is still waiting
    // when the journal is removed below.
    EXPECT_TRUE(w.dialogs.opened.empty());
    EXPECT_EQ(logic.backupPath(), "c:\\brisel\\hard\\backup");
    EXPECT_EQ(readHost(host("c:\\brisel\\hard\\backpath.dat")), "c:\\brisel\\hard\\backup\r\n");

    std::filesystem::remove(journal);
    // Once the journal is gone, the same call goes ahead and uses the pick left over from before.
    logic.changeBackupPathClicked();
    EXPECT_EQ(logic.backupPath(), "d:\\safe place");
}

// A backup folder must stay clear of the program's own folders and of every folder that is to be
// encrypted; names are compared as the host compares them.  A refused folder changes nothing.
TEST_F(MainWindowLogicTest, ChangeBackupPathRefusesFoldersThatCannotHoldBackups)
{
    writeHost(host("c:\\data") + "/a.txt", "a");
    std::filesystem::create_directories(host("c:\\data\\inner"));
    std::filesystem::create_directories(host("c:\\brisel\\hard\\system\\sub"));
    std::filesystem::create_directories(host("c:\\brisel\\hard\\backup\\old"));
    std::filesystem::create_directories(host("c:\\elsewhere"));
    // dirs.dat names c:\data, so after start the Selected Folders list holds it, and the
    // list-based refusals below apply.
    writeHost(host("c:\\brisel\\hard\\dirs.dat"), "c:\\data\r\n");
    start();
    const std::string listed = "it is in the Selected Folders list, and backup copies are kept "
                               "apart from the folders to be encrypted.  Choose another folder.";
    const struct {
        const char* picked;
        // Cases run in order and share one logic. Refused cases come first and compare against the
        // path in use then. Each accepted case becomes the path that later cases start from.
        std::string reason; // empty: the folder is taken
    } cases[] = {
        {"c:\\brisel\\hard\\system", "the System folder and the folders inside it hold the "
                                     "System's files alone.  Choose another folder."},
        {"C:\\Brisel\\Hard\\SYSTEM\\Sub", "the System folder and the folders inside it hold "
                                          "the System's files alone.  Choose another folder."},
        {"c:\\brisel\\hard\\temp", "the temp folder and the folders inside it hold only the "
                                   "work in hand of an encryption or decryption.  Choose "
                                   "another folder."},
        {"c:\\brisel\\hard", "it is the program's own folder.  Choose c:\\brisel\\hard\\backup "
                             "or another folder."},
        {"C:\\BRISEL\\HARD\\", "it is the program's own folder.  Choose "
                               "c:\\brisel\\hard\\backup or another folder."},
        {"C:\\Data", listed},
        {"c:\\data\\inner", "it lies inside c:\\data, which is in the Selected Folders list, and "
                            "backup copies are kept apart from the folders to be encrypted.  "
                            "Choose another folder."},
        {"c:\\", "it holds c:\\data, which is in the Selected Folders list, and no folder inside "
                 "the backup folder is encrypted.  Choose another folder."},
        {"c:\\brisel\\hard\\backup\\old", ""},
        {"c:\\elsewhere", ""},
        {"c:\\brisel\\hard\\backup", ""},
    };
    const std::string file = host("c:\\brisel\\hard\\backpath.dat");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picked);
        // Read before each pick, so a refusal can be checked to keep both the path in use and
        // backpath.dat as they were.
        const std::string before = logic.backupPath();
        w.prompter.shown.clear();
        w.dialogs.picks = {c.picked};
        logic.changeBackupPathClicked();
        if (c.reason.empty()) {
            EXPECT_TRUE(w.prompter.shown.empty());
            EXPECT_EQ(logic.backupPath(), c.picked);
            EXPECT_EQ(readHost(file), std::string(c.picked) + "\r\n");
            continue;
        }
        // The message is exact: the picked name, " cannot be the backup folder: ", and the reason,
        // titled Backup Folder with the critical icon. No other message may be shown.
        EXPECT_EQ(w.prompter.shown,
                  (std::vector<ui::Message>{
                      {std::string(c.picked) + " cannot be the backup folder: " + c.reason,
                       "Backup Folder", ui::Icon::Critical}}));
        EXPECT_EQ(logic.backupPath(), before);
        EXPECT_EQ(readHost(file), before + "\r\n");
    }
}

TEST_F(MainWindowLogicTest, AChosenBackupFolderIsMadePrivateOrRefused)
{
    start();
    std::filesystem::create_directories(host("c:\\mine"));
    // The folder is opened to everyone first, so the check below shows that accepting it also
    // limited it to its owner.
    test::OpenToEveryone(host("c:\\mine"));
    w.dialogs.picks = {"c:\\mine"};
    logic.changeBackupPathClicked();
    EXPECT_TRUE(w.prompter.shown.empty());
    EXPECT_EQ(logic.backupPath(), "c:\\mine");
    EXPECT_TRUE(test::IsOwnerOnly(host("c:\\mine")));
    if (test::OnWindows)
        return; // links are Linux's

    const std::string elsewhere = prefix() + "/elsewhere";
    std::filesystem::create_directories(elsewhere);
    // A link named c:\linked that points outside the host tree. It must be refused as Folder Not
    // Private, keeping c:\mine both in use and on disk.
    std::filesystem::create_directory_symlink(elsewhere, host("c:\\") + "/linked");
    w.dialogs.picks = {"c:\\linked"};
    logic.changeBackupPathClicked();
    ASSERT_EQ(w.prompter.shown.size(), 1u);
    EXPECT_EQ(w.prompter.shown[0].title, "Folder Not Private");
    EXPECT_EQ(logic.backupPath(), "c:\\mine");
    EXPECT_EQ(readHost(host("c:\\brisel\\hard\\backpath.dat")), "c:\\mine\r\n");
}

TEST_F(MainWindowLogicTest, CreateSystemShowsTheSystemOnlyWhenOneWasCreated)
{
    for (const bool created : {false, true}) {
        SCOPED_TRACE(created ? "created" : "left with Exit");
        test::FakeMainWindow fresh;
        MainWindowLogic window{fresh.controls(), fresh.services()};
        window.load();
        window.activate();
        // The window writes the System files; what it answers decides whether they are shown.
        fresh.dialogs.createSystem = [created] {
            test::WriteTestSystem({.depth = 3, .key1Files = 2, .k2Records = 3, .k3Records = 4});
            return created;
        };
        window.createSystemClicked();
        EXPECT_EQ(fresh.dialogs.opened, Strings{"Create System"});
        EXPECT_EQ(fresh.systemNameLine.text(), created ? "System Test" : "No System Present");
        EXPECT_EQ(fresh.key3Box.count(), created ? 4 : 0);
        EXPECT_EQ(fresh.key1Box.enabled(), created);
    }
}

// Copy, Delete and Restore through the System menu: each picks its folder in its own mode and
// works on the main window's status line and System display.
TEST_F(MainWindowLogicTest, SystemMenuCopiesDeletesAndRestores)
{
    test::WriteTestSystem({.depth = 3, .key1Files = 2, .k2Records = 3, .k3Records = 4});
    start();
    // k2.dat's content is kept so the copy and the restore can each be checked byte for byte
    // against it.
    const std::string k2 = readHost(host(SystemPaths().k2Dat));
    std::filesystem::create_directories(host("c:\\keys"));
    // The start-up's own paintings are cleared, so only Copy's paintings are compared.
    w.statusLine.painted.clear(); // what the start-up showed

    w.dialogs.picks = {"c:\\keys"};
    logic.copySystemClicked();
    EXPECT_EQ(readHost(host("c:\\keys\\k2.dat")), k2);
    // The list is empty, so the summary Copy repaints counts 0 files and 0 bytes.
    EXPECT_EQ(w.statusLine.painted,
              (Strings{"Copying System Data...", " 0 Files containing 0 bytes (0.00 meg)"}));

    // Delete asks Are You Sure? first. The queued Yes lets it go ahead, and afterwards the window
    // shows no System and the key boxes are disabled.
    w.prompter.script = {ui::Answer::Yes};
    logic.deleteSystemClicked();
    EXPECT_FALSE(std::filesystem::exists(host(SystemPaths().k2Dat)));
    EXPECT_EQ(w.systemNameLine.text(), "No System Present");
    EXPECT_FALSE(w.key1Box.enabled());

    w.dialogs.picks = {"c:\\keys"};
    logic.restoreSystemClicked();
    EXPECT_EQ(readHost(host(SystemPaths().k2Dat)), k2);
    EXPECT_EQ(w.systemNameLine.text(), "System Test");
    EXPECT_EQ(w.key3Box.count(), 4);

    // Copy opens the folder dialog in mode 1 and Restore in mode 2, both starting at the backup
    // folder. Delete opens no dialog.
    EXPECT_EQ(w.dialogs.opened, (Strings{"Select Path 1 c:\\brisel\\hard\\backup",
                                         "Select Path 2 c:\\brisel\\hard\\backup"}));
    Strings titles;
    for (const auto& message : w.prompter.shown)
        titles.push_back(message.title);
    EXPECT_EQ(titles,
              (Strings{"System Copied", "Are You Sure?", "System Deleted", "System Restored"}));
    EXPECT_EQ(w.prompter.unscripted, 0);
}

// Whatever a command or the tree writes on the status line, the summary comes back when it is
// done.
TEST_F(MainWindowLogicTest, TheSummaryComesBackAfterSystemCommandsAndF5)
{
    test::WriteTestSystem({.depth = 3, .key1Files = 1, .k2Records = 1, .k3Records = 1});
    writeHost(host("c:\\data") + "/a.txt", std::string(1'500, 'a'));
    writeHost(host("c:\\brisel\\hard\\dirs.dat"), "c:\\data\r\n");
    std::filesystem::create_directories(host("c:\\keys"));
    start();
    // 1,500 bytes is well under a hundredth of a megabyte, so the two-decimal figure shows 0.00.
    // The byte count is grouped with commas.
    const std::string summary = " 1 Files containing 1,500 bytes (0.00 meg)";
    ASSERT_EQ(w.statusLine.text(), summary);
    // Create System answers that nothing was created, so the System written above stays in place.
    // The single Yes is used by Delete's question.
    w.dialogs.createSystem = [] { return false; };
    w.prompter.script = {ui::Answer::Yes};
    const struct {
        const char* what;
        std::function<void()> act;
        const char* shownOnTheWay;     // nullptr: nothing
        const char* resting = nullptr; // nullptr: the summary
    } cases[] = {
        {"Copy System",
         [&] {
             w.dialogs.picks = {"c:\\keys"};
             logic.copySystemClicked();
         },
         "Copying System Data..."},
        {"Create System", [&] { logic.createSystemClicked(); }, nullptr},
        // With the System gone the line says what to do instead.
        {"Delete System", [&] { logic.deleteSystemClicked(); }, nullptr, NoSystemStatusText},
        {"Restore System",
         [&] {
             w.dialogs.picks = {"c:\\keys"};
             logic.restoreSystemClicked();
         },
         "Restoring System Data..."},
        {"F5", [&] { EXPECT_TRUE(w.folderTree.pressKey(ui::Key::F5)); }, "Examining C: Drive ...."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Stale text is written before each action. A resting text equal to the summary then shows
        // that the action repainted it, not that it was left over from before.
        w.statusLine.setText("left over");
        w.statusLine.painted.clear();
        c.act();
        if (c.shownOnTheWay) {
            ASSERT_GE(w.statusLine.painted.size(), 2u);
            EXPECT_EQ(w.statusLine.painted.front(), c.shownOnTheWay);
        }
        ASSERT_FALSE(w.statusLine.painted.empty());
        const std::string resting = c.resting ? c.resting : summary;
        // After Delete the line holds NoSystemStatusText instead of the summary. After Restore
        // brings the System back, the summary returns.
        EXPECT_EQ(w.statusLine.painted.back(), resting);
        EXPECT_EQ(w.statusLine.text(), resting);
    }
    EXPECT_EQ(w.systemNameLine.text(), "System Test") << "restored after the Delete";
}

// The whole start-up: the saved list with its marks and summary, the tree, and the summary on
// the status line at the end (not the text of the last drive examined).
TEST_F(MainWindowLogicTest, FirstActivationLoadsTheListAndTheTreeAndEndsWithTheSummary)
{
    writeHost(host("c:\\data") + "/a.txt", std::string(1'500, 'a'));
    // A container recorded for c:\safe makes that folder count as encrypted. Its 500 bytes add to
    // the 1,500 in c:\data, giving 2 files and 2,000 bytes.
    writeRecordedContainer("c:\\safe", "brisel1.enc", std::string(500, 'e'));
    writeHost(host("c:\\brisel\\hard\\dirs.dat"), "c:\\data\r\nc:\\safe\r\n");
    test::WriteTestSystem({.depth = 3, .key1Files = 1, .k2Records = 1, .k3Records = 1});
    // Design text that the start-up must replace on the status line.
    w.statusLine.setText("Label1");
    start();
    EXPECT_EQ(w.selectedFolders.items(), (Strings{"c:\\data (decrypted)", "c:\\safe (encrypted)"}));
    EXPECT_TRUE(w.encryptButton.enabled() && w.decryptButton.enabled());
    ASSERT_FALSE(w.folderTree.nodes().topLevel().empty());
    EXPECT_EQ(w.folderTree.nodes().text(w.folderTree.nodes().topLevel()[0]), "Morvane (C:)");
    ASSERT_GE(w.statusLine.painted.size(), 2u);
    // Examining the drive paints first. The summary is painted last and stays as the line's text.
    EXPECT_EQ(w.statusLine.painted.front(), "Examining C: Drive ....");
    EXPECT_EQ(w.statusLine.painted.back(), " 2 Files containing 2,000 bytes (0.00 meg)");
    EXPECT_EQ(w.statusLine.text(), w.statusLine.painted.back());
    EXPECT_EQ(w.currentPath.text(), "");
}

// Picking a folder in the tree and adding it, then deleting it again.  (The folders are held as
// the tree shows them on every host: "Data".)
TEST_F(MainWindowLogicTest, TreeAndListWorkTogether)
{
    writeHost(host("c:\\Data") + "/a.txt", std::string(1'000, 'a'));
    test::WriteTestSystem({.depth = 3, .key1Files = 1, .k2Records = 1, .k3Records = 1});
    start();
    // No folder is listed yet, so encrypting is disabled even with a System in place.
    EXPECT_FALSE(w.encryptButton.enabled()) << "an empty list cannot be encrypted";
    logic.addToListClicked();
    // With no node picked, adding only shows a message.
    ASSERT_EQ(w.prompter.shown.size(), 1u) << "nothing picked yet";

    const auto c = w.folderTree.nodes().topLevel()[0];
    w.folderTree.expandNode(c);
    std::optional<ui::TreeView::Node> data;
    for (const auto node : w.folderTree.nodes().children(c)) {
        if (w.folderTree.nodes().text(node) == "Data")
            data = node;
    }
    ASSERT_TRUE(data);
    w.folderTree.clickNode(*data);
    logic.addToListClicked();
    // The entry takes the tree's spelling, "Data", and writes the drive letter in upper case.
    EXPECT_EQ(w.selectedFolders.items(), Strings{"C:\\Data"});
    EXPECT_EQ(w.statusLine.text(), " 1 Files containing 1,000 bytes (0.00 meg)");
    EXPECT_TRUE(w.encryptButton.enabled());

    // A folder dropped from a file manager is added the same way; a file is passed over.
    writeHost(host("c:\\more") + "/b.txt", "bb");
    w.selectedFolders.drop({host("c:\\more"), host("c:\\more") + "/b.txt", host("c:\\")});
    EXPECT_EQ(w.selectedFolders.items(), (Strings{"C:\\Data", "C:\\more"}));
    EXPECT_EQ(w.prompter.shown.back().title, "Cannot Process Folder") << "C:\\ is refused";

    logic.selectAllClicked();
    // Delete is handled by the list: it removes every selected entry, which disables encrypting
    // and repaints a zero summary.
    EXPECT_TRUE(w.selectedFolders.pressKey(ui::Key::Delete));
    EXPECT_TRUE(w.selectedFolders.items().empty());
    EXPECT_FALSE(w.encryptButton.enabled());
    EXPECT_EQ(w.statusLine.text(), " 0 Files containing 0 bytes (0.00 meg)");
}

// A click that makes its node current reads the folder once; a click on the node that is current
// already reads it again (a folder created since shows); the tree's own select, after an
// expansion, is no click.
TEST_F(MainWindowLogicTest, EachTreeClickIsHandledOnce)
{
    writeHost(host("c:\\Data") + "/a.txt", "a");
    start();
    const auto c = w.folderTree.nodes().topLevel()[0];
    w.window.pointer.clear();
    w.folderTree.expandNode(c);
    // Expanding reads the drive once, which shows as one busy spell.
    EXPECT_EQ(w.window.pointer, (std::vector<bool>{true, false}));
    std::optional<ui::TreeView::Node> data;
    for (const auto node : w.folderTree.nodes().children(c)) {
        if (w.folderTree.nodes().text(node) == "Data")
            data = node;
    }
    ASSERT_TRUE(data);

    w.window.pointer.clear();
    w.folderTree.clickNode(*data);
    EXPECT_EQ(w.window.pointer, (std::vector<bool>{true, false})) << "one reading per click";
    EXPECT_EQ(w.currentPath.text(), "C:\\Data");
    // Data holds only a file, so clicking it leaves it with no child node.
    EXPECT_TRUE(w.folderTree.nodes().children(*data).empty());

    std::filesystem::create_directories(host("c:\\Data") + "/New");
    w.window.pointer.clear();
    // A second click on the node that is already current reads the folder again, so the folder New
    // created since appears as its one child.
    w.folderTree.clickNode(*data);
    EXPECT_EQ(w.window.pointer, (std::vector<bool>{true, false}));
    ASSERT_EQ(w.folderTree.nodes().children(*data).size(), 1u);
    EXPECT_EQ(w.folderTree.nodes().text(w.folderTree.nodes().children(*data)[0]), "New");
}

// The keys the window acts on, in the control that holds the focus; any other key is the
// control's own.
TEST_F(MainWindowLogicTest, KeysInTheTreeAndTheList)
{
    writeHost(host("c:\\Data") + "/a.txt", "a");
    std::filesystem::create_directories(host("c:\\Data") + "/Inner");
    start();
    const int nodesAtStart = w.folderTree.nodes().count();
    const auto c = w.folderTree.nodes().topLevel()[0];
    w.folderTree.expandNode(c);
    // Expanding reads one level further down, so the count grows to include Inner before Data is
    // ever expanded.
    ASSERT_GT(w.folderTree.nodes().count(), nodesAtStart) << "Inner, read one level ahead";

    // Enter in the tree adds the current folder, as a double click does.
    w.folderTree.clickNode(c);
    EXPECT_TRUE(w.folderTree.pressKey(ui::Key::Enter));
    EXPECT_EQ(w.selectedFolders.items(), Strings{}) << "C:\\ itself is refused";
    for (const auto node : w.folderTree.nodes().children(c)) {
        if (w.folderTree.nodes().text(node) == "Data")
            w.folderTree.doubleClickNode(node);
    }
    EXPECT_EQ(w.selectedFolders.items(), Strings{"C:\\Data"});

    // F5 rebuilds the tree: the folders read since the start are gone until read again.
    EXPECT_TRUE(w.folderTree.pressKey(ui::Key::F5));
    // After F5 the node count falls back to the start-up count, because the folders expanded since
    // are not read again.
    EXPECT_EQ(w.folderTree.nodes().count(), nodesAtStart);

    // Delete belongs to the list, and takes only the selected entries.
    EXPECT_FALSE(w.folderTree.pressKey(ui::Key::Delete));
    EXPECT_FALSE(w.selectedFolders.pressKey(ui::Key::Enter));
    EXPECT_FALSE(w.folderTree.pressKey(ui::Key::Escape));
    EXPECT_TRUE(w.selectedFolders.pressKey(ui::Key::Delete));
    // Delete with nothing selected is still handled but removes nothing.
    EXPECT_EQ(w.selectedFolders.items(), Strings{"C:\\Data"}) << "nothing was selected";
    w.selectedFolders.setSelected(0, true);
    EXPECT_TRUE(w.selectedFolders.pressKey(ui::Key::Delete));
    EXPECT_TRUE(w.selectedFolders.items().empty());
}

// Where `notes` and `NOTES` are two folders, each is picked in the tree, added and encrypted into
// a container of its own, and each decrypts to its own files.
TEST_F(MainWindowLogicTest, FoldersDifferingOnlyInCaseAreEncryptedApart)
{
    // Needs a case-sensitive file system, so the test is skipped where notes and NOTES would be
    // one folder.
    MORVANE_LINUX_ONLY("a file system that holds both names");
    test::WriteTestSystem({.depth = 3, .key1Files = 1, .k2Records = 2, .k3Records = 2});
    writeHost(host("c:\\") + "/pair/notes/lower.txt", "in notes");
    writeHost(host("c:\\") + "/pair/NOTES/upper.txt", "in NOTES");
    start();
    const auto c = w.folderTree.nodes().topLevel()[0];
    w.folderTree.expandNode(c);
    std::optional<ui::TreeView::Node> pair;
    for (const auto node : w.folderTree.nodes().children(c)) {
        if (w.folderTree.nodes().text(node) == "pair")
            pair = node;
    }
    ASSERT_TRUE(pair);
    w.folderTree.expandNode(*pair);
    for (const auto node : w.folderTree.nodes().children(*pair)) {
        // Every child of pair is picked and added in the order the tree lists them. That order is
        // the list order checked below.
        w.folderTree.clickNode(node);
        logic.addToListClicked();
    }
    ASSERT_EQ(w.selectedFolders.items(), (Strings{"C:\\pair\\NOTES", "C:\\pair\\notes"}));

    logic.selectAllClicked();
    logic.encryptClicked();
    ASSERT_EQ(w.prompter.shown.back().title, "Done");
    const struct {
        const char* folder;
        const char* container;
        const char* file;
        const char* bytes;
    } folders[] = {{"/pair/NOTES", "brisel1.enc", "upper.txt", "in NOTES"},
                   {"/pair/notes", "brisel2.enc", "lower.txt", "in notes"}};
    for (const auto& each : folders) {
        SCOPED_TRACE(each.folder);
        EXPECT_EQ(platform::ListFiles(host("c:\\") + each.folder), Strings{each.container});
    }

    logic.selectAllClicked();
    logic.decryptClicked();
    ASSERT_EQ(w.prompter.shown.back().title, "Done");
    for (const auto& each : folders) {
        SCOPED_TRACE(each.folder);
        // After decryption each folder holds just its own file again, with its own content. The
        // two folders were never merged.
        EXPECT_EQ(platform::ListFiles(host("c:\\") + each.folder), Strings{each.file});
        EXPECT_EQ(readHost(host("c:\\") + each.folder + "/" + each.file), each.bytes);
    }
}

// Encrypt and Decrypt need a folder in the list and a System in place; whenever either changes
// they follow, and without a System the status line says what to do instead of the summary.
TEST_F(MainWindowLogicTest, EncryptAndDecryptNeedAListAndASystem)
{
    writeHost(host("c:\\data") + "/a.txt", std::string(1'000, 'a'));
    writeHost(host("c:\\brisel\\hard\\dirs.dat"), "c:\\data\r\n");
    std::filesystem::create_directories(host("c:\\keys"));
    const std::string summary = " 1 Files containing 1,000 bytes (0.00 meg)";
    const struct {
        const char* step;
        std::function<void()> act;
        bool enabled;
        std::optional<std::string> status; // none: not this test's concern
    } steps[] = {
        {"start without a System", [this] { start(); }, false, NoSystemStatusText},
        {"Create System",
         [this] {
             w.dialogs.createSystem = [] {
                 test::WriteTestSystem(
                     {.depth = 3, .key1Files = 1, .k2Records = 2, .k3Records = 2});
                 return true;
             };
             logic.createSystemClicked();
         },
         true, summary},
        {"Copy System",
         [this] {
             w.dialogs.picks = {"c:\\keys"};
             logic.copySystemClicked();
         },
         true, std::nullopt},
        {"Delete System",
         [this] {
             w.prompter.script = {ui::Answer::Yes};
             logic.deleteSystemClicked();
         },
         false, NoSystemStatusText},
        {"the list emptied",
         [this] {
             logic.selectAllClicked();
             logic.deleteClicked();
         },
         false, NoSystemStatusText},
        {"Restore System",
         [this] {
             w.dialogs.picks = {"c:\\keys"};
             logic.restoreSystemClicked();
         },
         false, " 0 Files containing 0 bytes (0.00 meg)"},
        {"a folder added",
         [this] {
             // Setting the current path directly stands for a folder picked in the tree. Adding it
             // enables both buttons again.
             w.currentPath.setText("c:\\data");
             logic.addToListClicked();
         },
         true, summary},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.act();
        EXPECT_EQ(w.encryptButton.enabled(), s.enabled);
        EXPECT_EQ(w.decryptButton.enabled(), s.enabled);
        if (s.status) {
            EXPECT_EQ(w.statusLine.text(), *s.status);
        }
    }
}

// With no System, a press that still reaches Encrypt or Decrypt (a shortcut) does nothing: it
// never asks for a key file that cannot exist.
TEST_F(MainWindowLogicTest, NoSystemRunsNothingAndShowsNoKeyMessage)
{
    writeHost(host("c:\\data") + "/a.txt", "plain");
    writeHost(host("c:\\brisel\\hard\\dirs.dat"), "c:\\data\r\n");
    start();
    // The buttons are disabled, but calling the click handlers directly reaches them anyway, as a
    // shortcut would. Neither may change the file or show a message.
    logic.selectAllClicked();
    logic.encryptClicked();
    logic.decryptClicked();
    EXPECT_TRUE(w.prompter.shown.empty());
    EXPECT_EQ(readHost(host("c:\\data") + "/a.txt"), "plain");
    EXPECT_EQ(w.statusLine.text(), NoSystemStatusText);
}

// The key boxes take what their component can be: a record number for 2 and 3, a number or a
// key file's path for 1.
TEST_F(MainWindowLogicTest, KeyBoxesTakeWhatTheirComponentCanBe)
{
    // Typed text is filtered character by character. "1x2" keeps its digits as "12", and "-3.5"
    // loses the sign and the point to become "35". A path typed into key1Box is kept as it is.
    test::WriteTestSystem({.depth = 3, .key1Files = 1, .k2Records = 2, .k3Records = 2});
    start();
    const struct {
        test::FakeComboBox& box;
        std::string typed;
        std::string shown;
    } cases[] = {
        {w.key1Box, "c:\\keys\\k.bin", "c:\\keys\\k.bin"},
        {w.key2Box, "1x2", "12"},
        {w.key3Box, "-3.5", "35"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each box is cleared first, so what it shows comes only from the typed text.
        c.box.setText("");
        c.box.typeText(c.typed);
        EXPECT_EQ(c.box.text(), c.shown);
    }
}

} // namespace
} // namespace morvane
