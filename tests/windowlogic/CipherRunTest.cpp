/*
 * Drives MainWindowLogic through its encrypt, decrypt, verify, stop and close actions against a
 * fake main window. The tests check the messages shown, the list entries and their selection, the
 * status line, the calls that lock the menus, and the files left on disk. Each fixture test gets a
 * fresh prefix with a System of depth 3, two folders (c:\one and c:\two) holding one file each,
 * and a dirs.dat listing both, all loaded before the test body runs. The fake application's
 * onYield hook lets a test look at or press controls while a run is working.
 */
#include "common/FixedFolders.h"
#include "platform/RunLock.h"
#include "support/FakeMainWindow.h"
#include "support/HeldOpen.h"
#include "support/TempPrefix.h"
#include "support/TestSystem.h"
#include "windowlogic/MainWindowLogic.h"

#include <algorithm>
#include <filesystem>
#include <functional>

namespace morvane
{
namespace
{

using Strings = std::vector<std::string>;

class CipherRunTest : public test::TempPrefixTest
{
protected:
    void SetUp() override
    {
        TempPrefixTest::SetUp();
        ASSERT_TRUE(EnsureFixedFolders().ok());
        // There are two K2 records and two K3 records, so keys 2 and 3 may each be 1 or 2. The
        // refused-key cases expect exactly that range in their messages.
        test::WriteTestSystem({.depth = 3, .key1Files = 1, .k2Records = 2, .k3Records = 2});
        writeHost(host("c:\\one") + "/a.txt", "first folder");
        writeHost(host("c:\\two") + "/b.txt", "second folder");
        // dirs.dat is written before load(), so the list shows both folders from the start with
        // nothing selected.
        writeHost(host("c:\\brisel\\hard\\dirs.dat"), "c:\\one\r\nc:\\two\r\n");
        logic.load();
        logic.activate();
    }

    void selectAll()
    {
        for (int i = 0; i < w.selectedFolders.count(); ++i)
            w.selectedFolders.setSelected(i, true);
    }

    Strings titles() const
    {
        Strings shown;
        for (const auto& message : w.prompter.shown)
            shown.push_back(message.title);
        return shown;
    }

    test::FakeMainWindow w;
    std::vector<bool> menusLocked;
    MainServices services()
    {
        MainServices s = w.services();
        // Each lock call is recorded in order, so one run that starts and ends adds true and then
        // false.
        s.lockMenus = [this](bool locked) { menusLocked.push_back(locked); };
        return s;
    }
    // logic must stay declared after w and menusLocked. Members are initialised in declaration
    // order, and the services built here use both.
    MainWindowLogic logic{w.controls(), services()};
};

TEST_F(CipherRunTest, NothingToWorkOnIsSaidAndNothingRuns)
{
    // Each verb is tried with nothing selected. The message must name the verb, and no run may
    // start, so lockMenus is never called.
    const std::pair<std::string, std::function<void()>> runs[] = {
        {"encrypt", [&] { logic.encryptClicked(); }},
        {"decrypt", [&] { logic.decryptClicked(); }},
        {"verify", [&] { logic.verifyClicked(); }}};
    for (const auto& [verb, click] : runs) {
        w.prompter.shown.clear();
        click();
        ASSERT_EQ(w.prompter.shown.size(), 1u);
        EXPECT_EQ(w.prompter.shown[0].text, "No Folders have been selected.  Please select the "
                                            "folders you want to " +
                                                verb + " or click on the Select All button.");
        EXPECT_EQ(w.prompter.shown[0].title, "No Folders Selected");
    }
    // Select All followed by Delete empties the list, which gets a different title and text from a
    // list that is merely unselected.
    logic.selectAllClicked();
    logic.deleteClicked();
    w.prompter.shown.clear();
    logic.encryptClicked();
    logic.decryptClicked();
    EXPECT_EQ(titles(), (Strings{"Select Folders", "Select Folders"}));
    EXPECT_EQ(w.prompter.shown[0].text, "You must first select the folders to encrypt.");
    EXPECT_EQ(w.prompter.shown[1].text, "You must first select the folders to decrypt.");
    EXPECT_TRUE(menusLocked.empty());
}

TEST_F(CipherRunTest, EncryptThenDecryptMarksDeselectsAndCounts)
{
    // The status line's summary is taken before the run. It must change once the folders hold
    // containers and come back after decryption.
    const std::string summary = w.statusLine.text();
    selectAll();
    // The painted lines are cleared so that painted[0] is the first text this run paints.
    w.statusLine.painted.clear();
    logic.encryptClicked();
    // Each entry's suffix follows its folder's new state, and every entry that was done is
    // deselected.
    EXPECT_EQ(w.selectedFolders.items(), (Strings{"c:\\one (encrypted)", "c:\\two (encrypted)"}));
    EXPECT_FALSE(w.selectedFolders.selected(0) || w.selectedFolders.selected(1));
    // The containers are brisel1.enc in c:\one and brisel2.enc in c:\two, which the later tests
    // rely on.
    EXPECT_TRUE(std::filesystem::exists(host("c:\\one") + "/brisel1.enc"));
    EXPECT_TRUE(std::filesystem::exists(host("c:\\two") + "/brisel2.enc"));
    ASSERT_FALSE(w.prompter.shown.empty());
    EXPECT_EQ(w.prompter.shown.back(), (ui::Message{"Encryption Completed", "Done"}));
    ASSERT_GE(w.statusLine.painted.size(), 3u);
    EXPECT_EQ(w.statusLine.painted[0], "Preparing to Encrypt ...");
    EXPECT_NE(std::find(w.statusLine.painted.begin(), w.statusLine.painted.end(),
                        "Processing c:\\one ..."),
              w.statusLine.painted.end());
    // When the run ends, the progress bar and Stop are hidden again.
    EXPECT_FALSE(w.progressBar.visible());
    EXPECT_FALSE(w.stopButton.visible());
    // One run locks the menus once as it begins and unlocks them once after it ends.
    EXPECT_EQ(menusLocked, (std::vector<bool>{true, false}));
    EXPECT_NE(w.statusLine.text(), summary) << "the containers are what the folders hold now";

    selectAll();
    logic.decryptClicked();
    EXPECT_EQ(w.selectedFolders.items(), (Strings{"c:\\one (decrypted)", "c:\\two (decrypted)"}));
    EXPECT_EQ(w.prompter.shown.back(), (ui::Message{"Decryption Completed", "Done"}));
    EXPECT_EQ(readHost(host("c:\\one") + "/a.txt"), "first folder");
    EXPECT_EQ(readHost(host("c:\\two") + "/b.txt"), "second folder");
    EXPECT_EQ(w.statusLine.text(), summary);
}

// File > Verify Containers reads both copies of each selected folder's container and changes
// nothing: not the folders, not the list and its selection.
TEST_F(CipherRunTest, VerifyTellsWhichCopiesAreWhole)
{
    selectAll();
    logic.encryptClicked();
    selectAll();
    // The list is kept so the test can show that verifying leaves it exactly as it was.
    const Strings items = w.selectedFolders.items();
    logic.verifyClicked();
    EXPECT_EQ(w.prompter.shown.back(), (ui::Message{"Every container and its backup copy is whole.",
                                                    "Verified", ui::Icon::Information}));
    EXPECT_NE(std::find(w.statusLine.painted.begin(), w.statusLine.painted.end(),
                        "Verifying the backup copy of c:\\two ..."),
              w.statusLine.painted.end());

    // One bit of the backup copy is flipped, so only that copy's check fails. The container in
    // c:\two stays whole, and c:\one stays whole, so only c:\two is named.
    std::string backup = readHost(host("c:\\brisel\\hard\\backup") + "/brisel2.enc");
    backup[backup.size() - 100] ^= 1; // in the data: the trailer of one file is 96 bytes
    writeHost(host("c:\\brisel\\hard\\backup") + "/brisel2.enc", backup);
    const std::string container = readHost(host("c:\\two") + "/brisel2.enc");
    logic.verifyClicked();
    EXPECT_EQ(w.prompter.shown.back(),
              (ui::Message{"1 of 2 selected folders has a whole container and backup copy.\n\n"
                           "Verified c:\\two (brisel2.enc)\n"
                           "  in the folder: whole, its check matches\n"
                           "  its backup copy: damaged: its check does not match",
                           "Damage Found", ui::Icon::Critical}));
    // Verifying changes nothing: not the list, not its selection, and neither copy of the file.
    EXPECT_EQ(w.selectedFolders.items(), items);
    EXPECT_TRUE(w.selectedFolders.selected(0) && w.selectedFolders.selected(1));
    EXPECT_EQ(readHost(host("c:\\two") + "/brisel2.enc"), container);
    EXPECT_EQ(readHost(host("c:\\brisel\\hard\\backup") + "/brisel2.enc"), backup);
    // Three runs have happened so far (encrypt, verify, verify), and each locked and then unlocked
    // the menus.
    EXPECT_EQ(menusLocked, (std::vector<bool>{true, false, true, false, true, false}));
}

// File > Wipe Plain Files, kept in wipe.dat, decides whether an encryption overwrites the plain
// files before it deletes them (a descriptor held open shows what became of a deleted file's
// bytes).
TEST_F(CipherRunTest, WipePlainFilesIsKeptAndUsedByTheNextEncryption)
{
    // Wiping is off until it is toggled. Each toggle writes wipe.dat at once, as 1 or 0 followed
    // by CR LF.
    EXPECT_FALSE(logic.wipePlainFiles());
    logic.wipePlainFilesToggled(true);
    EXPECT_TRUE(logic.wipePlainFiles());
    EXPECT_EQ(readHost(host("c:\\brisel\\hard\\wipe.dat")), "1\r\n");
    // The file is opened before encrypting, and 12 is the length of "first folder", so its bytes
    // can still be read once its name is gone.
    const test::HeldOpen held(host("c:\\one") + "/a.txt", 12);

    selectAll();
    logic.encryptClicked();
    EXPECT_EQ(w.prompter.shown.back(), (ui::Message{"Encryption Completed", "Done"}));
    EXPECT_FALSE(std::filesystem::exists(host("c:\\one") + "/a.txt"));
    // bytes() gives nothing on Windows, so the check runs only on POSIX, where the deleted file
    // must read as twelve zero bytes.
    if (const auto bytes = held.bytes()) {
        EXPECT_EQ(*bytes, std::string(12, '\0'));
    }

    logic.wipePlainFilesToggled(false);
    EXPECT_EQ(readHost(host("c:\\brisel\\hard\\wipe.dat")), "0\r\n");
    // A second logic on the same prefix reads the setting back from wipe.dat.
    MainWindowLogic later{w.controls(), services()};
    later.load();
    EXPECT_FALSE(later.wipePlainFiles());
}

// While a run works, nothing that would change what it works with can start.
TEST_F(CipherRunTest, ActionsAreLockedDuringARunAndRestoredAfter)
{
    selectAll();
    bool checked = false;
    // onYield fires many times during a run; the checked flag limits the look to the first call.
    w.application.onYield = [&] {
        if (checked)
            return;
        checked = true;
        EXPECT_TRUE(logic.running());
        for (test::FakeButton* button : {&w.addToListButton, &w.deleteButton, &w.selectAllButton,
                                         &w.resetButton, &w.encryptButton, &w.decryptButton})
            EXPECT_FALSE(button->enabled());
        EXPECT_FALSE(w.key1Box.enabled());
        EXPECT_TRUE(w.progressBar.visible());
        EXPECT_TRUE(w.stopButton.visible());
        // Clicks made during a run must do nothing. The run still finishes with both folders
        // listed and the controls enabled again.
        logic.addToListClicked(); // ignored
        logic.encryptClicked();   // ignored
    };
    logic.encryptClicked();
    EXPECT_TRUE(checked);
    // Once the run is over, the controls that were disabled are enabled again.
    EXPECT_TRUE(w.addToListButton.enabled() && w.encryptButton.enabled() && w.key1Box.enabled());
    EXPECT_EQ(w.selectedFolders.count(), 2);
}

TEST_F(CipherRunTest, StopSaysSoAndEndsTheRunAfterTheFolderInHand)
{
    selectAll();
    // Stop is pressed while the first folder is in hand; what the status line shows from then on
    // is kept.
    bool stopped = false;
    Strings statusAfterStop;
    // The hook presses Stop at the first yield after the status names c:\one, and records the
    // status at every yield after that.
    w.application.onYield = [&] {
        if (stopped) {
            statusAfterStop.push_back(w.statusLine.text());
        } else if (w.statusLine.text().find("c:\\one") != std::string::npos) {
            logic.stopClicked();
            stopped = true;
            // stopClicked disables Stop, so it cannot be pressed a second time in the same run.
            EXPECT_FALSE(w.stopButton.enabled()) << "pressed once";
        }
    };
    logic.encryptClicked();
    ASSERT_FALSE(statusAfterStop.empty());
    for (const auto& status : statusAfterStop)
        EXPECT_EQ(status, "Stopping after c:\\one ...");
    // c:\two was never reached. It keeps its decrypted suffix, stays selected and keeps its file.
    EXPECT_EQ(w.selectedFolders.items(), (Strings{"c:\\one (encrypted)", "c:\\two (decrypted)"}));
    EXPECT_TRUE(w.selectedFolders.selected(1)) << "not reached: still selected";
    EXPECT_EQ(readHost(host("c:\\two") + "/b.txt"), "second folder");
    // Only the closing message is shown: Stop asks nothing.
    ASSERT_EQ(w.prompter.shown.size(), 1u);
    EXPECT_EQ(w.prompter.shown[0],
              (ui::Message{"1 of 2 selected folders was encrypted.\n\nStopped as asked: the "
                           "entries still selected were not reached.\n\nNot reached c:\\two: the "
                           "run ended before it",
                           "Partly Done", ui::Icon::Information}));

    // The next run starts with Stop enabled again.
    w.application.onYield = [&] { EXPECT_TRUE(w.stopButton.enabled()); };
    // Only c:\two is still selected, so this run works on that entry alone, and each of its yields
    // checks that Stop is enabled again.
    logic.decryptClicked();
}

// A close asked for during a run waits for the folder in hand, then goes through the exit
// check as File > Exit does: the entry not reached is still a decrypted folder.
TEST_F(CipherRunTest, ClosingDuringARunStopsAfterTheFolderThenAsksTheExitCheck)
{
    // Each answer gets a fresh window over the same prefix. c:\one is decrypted again at the end
    // of each pass, so the next pass starts from two plain folders.
    for (const ui::Answer exitAnswer : {ui::Answer::Yes, ui::Answer::No}) {
        const bool exits = exitAnswer == ui::Answer::Yes;
        SCOPED_TRACE(exits ? "exit confirmed" : "exit declined");
        test::FakeMainWindow fresh;
        MainWindowLogic window{fresh.controls(), fresh.services()};
        window.load();
        window.activate();
        window.selectAllClicked();
        // The script answers the questions in turn: Yes to the question about the run in progress,
        // then the chosen answer to the exit check.
        fresh.prompter.script = {ui::Answer::Yes, exitAnswer};
        bool asked = false;
        fresh.application.onYield = [&] {
            if (!asked && fresh.statusLine.text().find("c:\\one") != std::string::npos) {
                // closeRequested returns false during a run, because the close waits until the
                // folder in hand is done.
                EXPECT_FALSE(window.closeRequested()) << "never in the middle of a folder";
                asked = true;
            }
        };
        window.encryptClicked();
        Strings shown;
        for (const auto& message : fresh.prompter.shown)
            shown.push_back(message.title);
        // The order is fixed: the question asked during the run, then the run's closing message,
        // then the exit check.
        EXPECT_EQ(shown, (Strings{"Run in Progress", "Partly Done", "Exit Confirmation"}));
        EXPECT_EQ(fresh.prompter.shown.back().text, "There is a decrypted folder currently on "
                                                    "your computer.  Do you wish to continue to "
                                                    "Exit?");
        // Only a confirmed exit quits. Either way the run has ended, c:\one holds its container
        // and c:\two was not reached.
        EXPECT_EQ(fresh.application.quits, exits ? 1 : 0);
        EXPECT_FALSE(window.running());
        EXPECT_EQ(fresh.selectedFolders.items()[1], "c:\\two (decrypted)");
        EXPECT_TRUE(std::filesystem::exists(host("c:\\one") + "/brisel1.enc"));
        // Back to where the next case starts.
        fresh.selectedFolders.setSelected(0, true);
        fresh.prompter.script = {};
        // With the script empty and only c:\one selected, this decrypt brings back a.txt for the
        // next pass.
        window.decryptClicked();
        ASSERT_EQ(readHost(host("c:\\one") + "/a.txt"), "first folder");
    }
}

// Keys that the System refuses end the run with that refusal alone; Key Components 2 and 3 say
// which numbers the System offers.
TEST_F(CipherRunTest, ARefusedKeyIsShownAloneAndNothingChanges)
{
    // The two directions word the same refusal differently. Key 2 or 3 out of range is Invalid
    // when encrypting and Missing when decrypting. For key 1, the word File moves between the text
    // and the title.
    const struct {
        bool encrypt;
        KeyTexts keys;
        const char* text;
        const char* title;
    } cases[] = {
        {true,
         {"1", "0", "1"},
         "Key Component 2 is Invalid.  It must be a number from 1 to 2.",
         "No Key 2"},
        {true,
         {"1", "3", "1"},
         "Key Component 2 is Invalid.  It must be a number from 1 to 2.",
         "No Key 2"},
        {false,
         {"1", "12", "1"},
         "Key Component 2 is Missing.  It must be a number from 1 to 2.",
         "No Key 2 File"},
        {true,
         {"1", "1", ""},
         "Key Component 3 is Invalid.  It must be a number from 1 to 2.",
         "No Key 3"},
        {false,
         {"1", "1", "9"},
         "Key Component 3 is Missing.  It must be a number from 1 to 2.",
         "No Key 3 File"},
        {true, {"4", "1", "1"}, "Key Component 1 File is Missing or Invalid.", "No Key 1"},
        {false, {"", "1", "1"}, "Key Component 1 is Missing or Invalid.", "No Key 1 File"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.encrypt ? "encrypt " : "decrypt ") + c.text);
        selectAll();
        w.prompter.shown.clear();
        w.key1Box.setText(c.keys.key1);
        w.key2Box.setText(c.keys.key2);
        w.key3Box.setText(c.keys.key3);
        // Each case must show exactly one critical message. The list, the selection, the plain
        // file and the run state must all be left as they were.
        c.encrypt ? logic.encryptClicked() : logic.decryptClicked();
        EXPECT_EQ(w.prompter.shown,
                  (std::vector<ui::Message>{{c.text, c.title, ui::Icon::Critical}}));
        EXPECT_EQ(w.selectedFolders.items(),
                  (Strings{"c:\\one (decrypted)", "c:\\two (decrypted)"}));
        EXPECT_TRUE(w.selectedFolders.selected(0) && w.selectedFolders.selected(1));
        EXPECT_EQ(readHost(host("c:\\one") + "/a.txt"), "first folder");
        EXPECT_FALSE(logic.running());
    }
}

// Another run holds the lock: its message alone, nothing touched.
TEST_F(CipherRunTest, ARunThatCannotStartShowsWhyAlone)
{
    // The test holds the lock on the same lock.dat, so the run's own attempt to take it fails.
    auto other = platform::RunLock::Take("c:\\brisel\\hard\\lock.dat");
    ASSERT_TRUE(other.ok());
    selectAll();
    logic.encryptClicked();
    ASSERT_EQ(w.prompter.shown.size(), 1u);
    EXPECT_NE(w.prompter.shown[0].text.find("Another encryption or decryption is running"),
              std::string::npos);
    // Only part of the text is compared, but the icon must be critical.
    EXPECT_EQ(w.prompter.shown[0].icon, ui::Icon::Critical);
    EXPECT_EQ(readHost(host("c:\\one") + "/a.txt"), "first folder");
    EXPECT_TRUE(w.selectedFolders.selected(0) && w.selectedFolders.selected(1));
}

// One closing message names every selected folder that was not done, and why.
TEST_F(CipherRunTest, TheClosingMessageSaysWhatBecameOfEachFolder)
{
    // Each case starts from two plain folders and then arranges its trouble. A folder that is
    // passed over makes the closing message informational, while one that fails makes it critical.
    const struct {
        const char* name;
        bool encrypt;
        std::function<void()> arrange;
        ui::Message closing;
    } cases[] = {
        {"all done", true, [] {}, {"Encryption Completed", "Done"}},
        {"one already encrypted",
         true,
         [this] { writeRecordedContainer("c:\\one", "brisel7.enc", "another folder's"); },
         {"1 of 2 selected folders was encrypted.\n\nPassed over c:\\one: it already holds an "
          "encrypted file",
          "Partly Done", ui::Icon::Information}},
        {"both already encrypted",
         true,
         [this] {
             // Recorded containers in both folders leave the encryption nothing to do in either.
             writeRecordedContainer("c:\\one", "brisel7.enc", "x");
             writeRecordedContainer("c:\\two", "brisel9.enc", "y");
         },
         {"Nothing was encrypted.\n\nPassed over c:\\one: it already holds an encrypted "
          "file\nPassed over c:\\two: it already holds an encrypted file",
          "Nothing Done", ui::Icon::Information}},
        {"a folder gone",
         true,
         [this] { std::filesystem::remove_all(host("c:\\two")); },
         {"1 of 2 selected folders was encrypted.\n\nFailed c:\\two: The folder c:\\two does "
          "not exist.",
          "Partly Done", ui::Icon::Critical}},
        {"nothing to decrypt",
         false,
         [] {},
         {"Nothing was decrypted.\n\nPassed over c:\\one: it holds no encrypted container\nPassed "
          "over c:\\two: it holds no encrypted container",
          "Nothing Done", ui::Icon::Information}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both folders are rebuilt for every case, which removes what an earlier case's run left
        // in them.
        for (const char* folder : {"c:\\one", "c:\\two"})
            std::filesystem::remove_all(host(folder));
        writeHost(host("c:\\one") + "/a.txt", "first folder");
        writeHost(host("c:\\two") + "/b.txt", "second folder");
        c.arrange();
        selectAll();
        w.prompter.shown.clear();
        c.encrypt ? logic.encryptClicked() : logic.decryptClicked();
        // Exactly one message must be shown per case, and it must be the closing one.
        EXPECT_EQ(w.prompter.shown, std::vector<ui::Message>{c.closing});
    }
}

// A wrong key on one folder, the right one on the other: the one that failed is named with the
// failure's own text.
TEST_F(CipherRunTest, AFolderThatFailsIsNamedWithItsReason)
{
    // c:\one keeps a container made with these keys. c:\two and its backup copy are then replaced
    // with bytes that no keys made, so neither copy can be used.
    selectAll();
    logic.encryptClicked();
    // c:\two gets a container made with other keys, and so does its backup copy (a whole backup
    // copy would stand in for a damaged container).
    for (const std::string& folder : {host("c:\\two"), host("c:\\brisel\\hard\\backup")})
        writeHost(folder + "/brisel2.enc", "not made with these keys at all");
    selectAll();
    w.prompter.shown.clear();
    logic.decryptClicked();
    ASSERT_EQ(w.prompter.shown.size(), 1u);
    // The failure's own text follows "Refused" and the folder's name, while c:\one is decrypted as
    // usual.
    EXPECT_EQ(w.prompter.shown[0],
              (ui::Message{"1 of 2 selected folders was decrypted.\n\nRefused c:\\two: The Key "
                           "Components do not match the encrypted file brisel2.enc in c:\\two, "
                           "or the file is damaged.  Nothing has been changed.",
                           "Partly Done", ui::Icon::Critical}));
    EXPECT_EQ(readHost(host("c:\\one") + "/a.txt"), "first folder");
    // The folder that failed stays selected.
    EXPECT_TRUE(w.selectedFolders.selected(1));
}

// Files that stand where the container's go: the question reads right for one file, and a No
// keeps them and says so at the end.
TEST_F(CipherRunTest, FilesInTheWayAreKeptWhenTheAnswerIsNo)
{
    // z.txt is encrypted into c:\one's container, and then a new z.txt is written where decrypting
    // would put it back.
    writeHost(host("c:\\one") + "/z.txt", "encrypted version");
    w.selectedFolders.setSelected(0, true);
    logic.encryptClicked();
    writeHost(host("c:\\one") + "/z.txt", "written since");
    w.selectedFolders.setSelected(0, true);
    w.prompter.shown.clear();
    // No keeps the file, so nothing is decrypted and the container stays in place.
    w.prompter.script = {ui::Answer::No};
    logic.decryptClicked();
    ASSERT_EQ(w.prompter.shown.size(), 2u);
    EXPECT_EQ(w.prompter.shown[0].text,
              "Decrypting would replace c:\\one\\z.txt, which stands in the folder now, with the "
              "container's version.  Replace it?");
    EXPECT_EQ(w.prompter.shown[0].title, "Files in the Way");
    EXPECT_EQ(w.prompter.shown[1],
              (ui::Message{"Nothing was decrypted.\n\nKept the files in c:\\one: The folder "
                           "c:\\one already holds z.txt, which decrypting would replace.  "
                           "Nothing has been changed.",
                           "Nothing Done", ui::Icon::Information}));
    EXPECT_EQ(readHost(host("c:\\one") + "/z.txt"), "written since");
    EXPECT_TRUE(std::filesystem::exists(host("c:\\one") + "/brisel1.enc"));
}

TEST(ReplaceFilesQuestionTest, OneFileOrManyReadRight)
{
    // Fourteen names show the cut-off: twelve are listed and the other two are counted as "and 2
    // more".
    Strings fourteen;
    for (int i = 1; i <= 14; ++i)
        fourteen.push_back("c:\\d\\f" + std::to_string(i));
    const struct {
        Strings files;
        // One file takes the singular wording (stands, version, it); two or more take the plural
        // wording.
        std::string question;
    } cases[] = {
        {{"c:\\d\\part 1.bin"},
         "Decrypting would replace c:\\d\\part 1.bin, which stands in the folder now, with the "
         "container's version.  Replace it?"},
        {{"c:\\d\\a", "c:\\d\\b"},
         "Decrypting would replace c:\\d\\a, c:\\d\\b, which stand in the folder now, with the "
         "container's versions.  Replace them?"},
        {fourteen,
         "Decrypting would replace c:\\d\\f1, c:\\d\\f2, c:\\d\\f3, c:\\d\\f4, c:\\d\\f5, "
         "c:\\d\\f6, c:\\d\\f7, c:\\d\\f8, c:\\d\\f9, c:\\d\\f10, c:\\d\\f11, c:\\d\\f12 and 2 "
         "more, which stand in the folder now, with the container's versions.  Replace them?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.files.size());
        // ReplaceFilesQuestion is called directly, with no window or prefix.
        EXPECT_EQ(ReplaceFilesQuestion(c.files), c.question);
    }
}

// A file that stands where decrypting would put one is replaced only on a Yes: the question
// carries its icon and defaults to No, so that Enter alone keeps the file.
TEST_F(CipherRunTest, FilesInTheWayAreKeptUnlessYesIsChosen)
{
    // It sorts before the container, which is found all the same.
    writeHost(host("c:\\one") + "/agenda.txt", "encrypted version");
    selectAll();
    logic.encryptClicked();
    writeHost(host("c:\\one") + "/agenda.txt", "written since");
    // No runs first, so the Yes run still finds the same file in the way. c:\one is selected again
    // before each answer so that each run has it to decrypt.
    for (const ui::Answer answer : {ui::Answer::No, ui::Answer::Yes}) {
        SCOPED_TRACE(answer == ui::Answer::Yes ? "Yes" : "No");
        w.prompter.shown.clear();
        w.prompter.script = {answer};
        w.selectedFolders.setSelected(0, true);
        logic.decryptClicked();
        ASSERT_FALSE(w.prompter.shown.empty());
        const ui::Message& question = w.prompter.shown[0];
        EXPECT_EQ(question.title, "Files in the Way");
        // The question must carry its own icon, buttons and default. With No as the default, Enter
        // alone keeps the file.
        EXPECT_EQ(question.icon, ui::Icon::Question);
        EXPECT_EQ(question.buttons, ui::Buttons::YesNo);
        EXPECT_EQ(question.defaultAnswer, ui::Answer::No);
        // Yes brings back the version the container holds; No leaves the file that was written
        // since.
        EXPECT_EQ(readHost(host("c:\\one") + "/agenda.txt"),
                  answer == ui::Answer::Yes ? "encrypted version" : "written since");
    }
}

} // namespace
} // namespace morvane
