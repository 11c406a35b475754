#include "common/FixedFolders.h"
#include "support/FakeMainWindow.h"
#include "support/TempPrefix.h"
#include "support/TestSystem.h"
#include "windowlogic/MainWindowLogic.h"

#include <algorithm>
#include <filesystem>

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
        test::WriteTestSystem({.depth = 3, .key1Files = 1, .k2Records = 2, .k3Records = 2});
        writeHost(host("c:\\one") + "/a.txt", "first folder");
        writeHost(host("c:\\two") + "/b.txt", "second folder");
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
        s.lockMenus = [this](bool locked) { menusLocked.push_back(locked); };
        return s;
    }
    MainWindowLogic logic{w.controls(), services()};
};

TEST_F(CipherRunTest, NothingToWorkOnIsSaidAndNothingRuns)
{
    for (const bool encrypt : {true, false}) {
        w.prompter.shown.clear();
        encrypt ? logic.encryptClicked() : logic.decryptClicked();
        const std::string verb = encrypt ? "encrypt" : "decrypt";
        ASSERT_EQ(w.prompter.shown.size(), 1u);
        EXPECT_EQ(w.prompter.shown[0].text, "No Folders have been selected.  Please select the "
                                            "folders you want to " +
                                                verb + " or click on the Select All button.");
        EXPECT_EQ(w.prompter.shown[0].title, "No Folders Selected");
    }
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
    const std::string summary = w.statusLine.text();
    selectAll();
    w.statusLine.painted.clear();
    logic.encryptClicked();
    EXPECT_EQ(w.selectedFolders.items(), (Strings{"c:\\one (encrypted)", "c:\\two (encrypted)"}));
    EXPECT_FALSE(w.selectedFolders.selected(0) || w.selectedFolders.selected(1));
    EXPECT_TRUE(std::filesystem::exists(host("c:\\one") + "/brisel1.enc"));
    EXPECT_TRUE(std::filesystem::exists(host("c:\\two") + "/brisel2.enc"));
    ASSERT_FALSE(w.prompter.shown.empty());
    EXPECT_EQ(w.prompter.shown.back(), (ui::Message{"Encryption Completed", "Done"}));
    ASSERT_GE(w.statusLine.painted.size(), 3u);
    EXPECT_EQ(w.statusLine.painted[0], "Preparing to Encrypt ...");
    EXPECT_NE(std::find(w.statusLine.painted.begin(), w.statusLine.painted.end(),
                        "Processing c:\\one ..."),
              w.statusLine.painted.end());
    EXPECT_FALSE(w.progressBar.visible());
    EXPECT_FALSE(w.stopButton.visible());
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

// File > Wipe Plain Files, kept in wipe.dat, decides whether an encryption overwrites the plain
// files before it deletes them (a hard link shows what became of a deleted file's bytes).
TEST_F(CipherRunTest, WipePlainFilesIsKeptAndUsedByTheNextEncryption)
{
    EXPECT_FALSE(logic.wipePlainFiles());
    logic.wipePlainFilesToggled(true);
    EXPECT_TRUE(logic.wipePlainFiles());
    EXPECT_EQ(readHost(host("c:\\brisel\\hard\\wipe.dat")), "1\r\n");
    std::filesystem::create_hard_link(host("c:\\one") + "/a.txt", prefix() + "/link");

    selectAll();
    logic.encryptClicked();
    EXPECT_EQ(w.prompter.shown.back(), (ui::Message{"Encryption Completed", "Done"}));
    EXPECT_FALSE(std::filesystem::exists(host("c:\\one") + "/a.txt"));
    EXPECT_EQ(readHost(prefix() + "/link"), std::string(12, '\0'));

    logic.wipePlainFilesToggled(false);
    EXPECT_EQ(readHost(host("c:\\brisel\\hard\\wipe.dat")), "0\r\n");
    MainWindowLogic later{w.controls(), services()};
    later.load();
    EXPECT_FALSE(later.wipePlainFiles());
}

// While a run works, nothing that would change what it works with can start.
TEST_F(CipherRunTest, ActionsAreLockedDuringARunAndRestoredAfter)
{
    selectAll();
    bool checked = false;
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
        logic.addToListClicked(); // ignored
        logic.encryptClicked();   // ignored
    };
    logic.encryptClicked();
    EXPECT_TRUE(checked);
    EXPECT_TRUE(w.addToListButton.enabled() && w.encryptButton.enabled() && w.key1Box.enabled());
    EXPECT_EQ(w.selectedFolders.count(), 2);
}

TEST_F(CipherRunTest, StopEndsTheRunAfterTheFolderInHand)
{
    selectAll();
    // Stop is pressed while the first folder is in hand.
    w.application.onYield = [&] {
        if (w.statusLine.text().find("c:\\one") != std::string::npos)
            logic.stopClicked();
    };
    logic.encryptClicked();
    EXPECT_EQ(w.selectedFolders.items(), (Strings{"c:\\one (encrypted)", "c:\\two (decrypted)"}));
    EXPECT_TRUE(w.selectedFolders.selected(1)) << "not reached: still selected";
    EXPECT_EQ(readHost(host("c:\\two") + "/b.txt"), "second folder");
    EXPECT_EQ(w.prompter.shown.back().title, "Done");
    EXPECT_NE(w.prompter.shown.back().text.find("Stopped"), std::string::npos);
}

TEST_F(CipherRunTest, ClosingDuringARunStopsAfterTheFolderAndThenExits)
{
    selectAll();
    w.prompter.script = {ui::Answer::Yes};
    bool asked = false;
    w.application.onYield = [&] {
        if (!asked && w.statusLine.text().find("c:\\one") != std::string::npos) {
            EXPECT_FALSE(logic.closeRequested()) << "never in the middle of a folder";
            asked = true;
        }
    };
    logic.encryptClicked();
    EXPECT_EQ(w.application.quits, 1);
    EXPECT_EQ(w.selectedFolders.items()[1], "c:\\two (decrypted)");
    EXPECT_TRUE(std::filesystem::exists(host("c:\\one") + "/brisel1.enc"));
}

TEST_F(CipherRunTest, ARefusedKeyIsShownAndNothingChanges)
{
    selectAll();
    w.key2Box.setText("0");
    logic.encryptClicked();
    EXPECT_EQ(titles(), (Strings{"No Key 2", "Done"}));
    EXPECT_EQ(w.prompter.shown[0].text, "Key Component 2 is Invalid.");
    EXPECT_EQ(w.prompter.shown[0].icon, ui::Icon::Critical);
    EXPECT_EQ(w.selectedFolders.items(), (Strings{"c:\\one (decrypted)", "c:\\two (decrypted)"}));
    EXPECT_TRUE(w.selectedFolders.selected(0) && w.selectedFolders.selected(1));
    EXPECT_EQ(readHost(host("c:\\one") + "/a.txt"), "first folder");
}

// A file that stands where decrypting would put one is replaced only on a Yes: the question
// carries its icon and defaults to No, so that Enter alone keeps the file.
TEST_F(CipherRunTest, FilesInTheWayAreKeptUnlessYesIsChosen)
{
    // Named to sort after the container: a folder whose first file is no container is passed
    // over.
    writeHost(host("c:\\one") + "/z.txt", "encrypted version");
    selectAll();
    logic.encryptClicked();
    writeHost(host("c:\\one") + "/z.txt", "written since");
    for (const ui::Answer answer : {ui::Answer::No, ui::Answer::Yes}) {
        SCOPED_TRACE(answer == ui::Answer::Yes ? "Yes" : "No");
        w.prompter.shown.clear();
        w.prompter.script = {answer};
        w.selectedFolders.setSelected(0, true);
        logic.decryptClicked();
        ASSERT_FALSE(w.prompter.shown.empty());
        const ui::Message& question = w.prompter.shown[0];
        EXPECT_EQ(question.title, "Files in the Way");
        EXPECT_EQ(question.icon, ui::Icon::Question);
        EXPECT_EQ(question.buttons, ui::Buttons::YesNo);
        EXPECT_EQ(question.defaultAnswer, ui::Answer::No);
        EXPECT_EQ(readHost(host("c:\\one") + "/z.txt"),
                  answer == ui::Answer::Yes ? "encrypted version" : "written since");
    }
}

} // namespace
} // namespace morvane
