#include "selection/FolderRun.h"

#include "common/FixedFolders.h"
#include "folders/PathsFile.h"
#include "folders/RunToken.h"
#include "folders/WorkJournal.h"
#include "keysystem/Key1Directory.h"
#include "platform/RunLock.h"
#include "selection/DirsFile.h"
#include "support/TempPrefix.h"
#include "support/TestHost.h"
#include "support/TestSystem.h"

#include <filesystem>

namespace morvane::test
{
namespace
{

class FolderRunTest : public TempPrefixTest
{
protected:
    void SetUp() override
    {
        TempPrefixTest::SetUp();
        WriteTestSystem({3, 1, 2, 2, 5, 10, 88});
        for (const char* folder : {"c:\\one", "c:\\my files", "c:\\three"})
            writeHost(host(folder) + "/file.txt", std::string("in ") + folder);
    }

    RunSettings settingsFor(KeyTexts keys = {"1", "1", "1"}) const
    {
        return {.keys = keys, .depth = 3, .backupPath = DefaultBackupPath};
    }

    FolderObserver m_observer;
};

TEST_F(FolderRunTest, EncryptsSelectedEntriesAtTheirPositions)
{
    writeHost(host("c:\\brisel\\hard\\backup\\paths.dat"),
              FormatPathsRecord("old.enc", "c:\\old\\"));
    writeHost(host("c:\\brisel\\hard\\temp") + "/leftover", "x");
    std::vector<std::string> entries = {"c:\\one", "c:\\my files (decrypted)", "c:\\three"};
    std::vector<bool> selected = {true, true, true};
    const RunReport report = EncryptEntries(entries, selected, settingsFor(), m_observer);
    ASSERT_FALSE(report.stopped) << report.stopped->text;
    EXPECT_EQ(entries, (std::vector<std::string>{"c:\\one (encrypted)", "c:\\my files (encrypted)",
                                                 "c:\\three (encrypted)"}));
    EXPECT_EQ(selected, (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(std::filesystem::exists(host("c:\\three") + "/brisel3.enc"));
    // Every entry was selected: paths.dat starts afresh, in list order.
    const auto records = ReadPathsFile(DefaultBackupPath);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].name.substr(0, 11), "brisel2.enc");
    EXPECT_EQ(records[1].folder.substr(0, 12), "c:\\my files\\");
    EXPECT_EQ(ReadDirsFile().value(),
              (std::vector<std::string>{"c:\\one", "c:\\my files", "c:\\three"}));
    EXPECT_FALSE(std::filesystem::exists(host("c:\\brisel\\hard\\temp") + "/leftover"));

    // Decrypt the middle one only; the others stay as they are, passed-over ones stay selected.
    selected = {false, true, true};
    // c:\three holds no container any more: renamed, it is no name the program gives one.
    std::filesystem::rename(host("c:\\three") + "/brisel3.enc",
                            host("c:\\three") + "/brisel3.enc.kept");
    const RunReport back = DecryptEntries(entries, selected, settingsFor(), m_observer);
    ASSERT_EQ(back.folders.size(), 2u);
    EXPECT_EQ(back.folders[0].result.outcome, FolderOutcome::Done);
    EXPECT_EQ(back.folders[1].result.outcome, FolderOutcome::PassedOver);
    EXPECT_EQ(entries[1], "c:\\my files (decrypted)");
    EXPECT_EQ(entries[2], "c:\\three (encrypted)");
    EXPECT_EQ(selected, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(readHost(host("c:\\my files") + "/file.txt"), "in c:\\my files");
}

TEST_F(FolderRunTest, PartialSelectionKeepsEarlierRecords)
{
    std::vector<std::string> entries = {"c:\\one", "c:\\three"};
    std::vector<bool> selected = {true, false};
    ASSERT_FALSE(EncryptEntries(entries, selected, settingsFor(), m_observer).stopped);
    selected = {false, true};
    ASSERT_FALSE(EncryptEntries(entries, selected, settingsFor(), m_observer).stopped);
    EXPECT_EQ(ReadPathsFile(DefaultBackupPath).size(), 2u);
}

// Keys whose files do not hold what they name are refused once, at the start, before any folder
// is touched: they would be refused for every folder alike.
TEST_F(FolderRunTest, RefusedKeysEndTheRunBeforeAnyFolder)
{
    // Each direction words the refusal as the design's boxes do.
    for (const auto& [encrypt, refusal] : {std::pair{true, "Key Component 3 is Invalid"},
                                           std::pair{false, "Key Component 3 is Missing."}}) {
        SCOPED_TRACE(encrypt ? "encrypt" : "decrypt");
        std::vector<std::string> entries = {"c:\\one", "c:\\three"};
        std::vector<bool> selected = {true, true};
        const RunSettings settings = settingsFor({"1", "1", ""});
        const RunReport report = encrypt ? EncryptEntries(entries, selected, settings, m_observer)
                                         : DecryptEntries(entries, selected, settings, m_observer);
        ASSERT_TRUE(report.startFailed());
        EXPECT_EQ(report.stopped->text, refusal);
        EXPECT_EQ(entries, (std::vector<std::string>{"c:\\one", "c:\\three"}));
        EXPECT_EQ(selected, (std::vector<bool>{true, true}));
        EXPECT_EQ(readHost(host("c:\\one") + "/file.txt"), "in c:\\one");
    }
}

// The key files are read once, at the start of a run: a System replaced while the run goes on
// changes nothing for its later folders, which all open with the keys the run started with.
TEST_F(FolderRunTest, EveryFolderOfARunHasTheKeysItStartedWith)
{
    const std::string original = readHost(host(std::string(SystemFolder) + Key1FileName(1)));
    bool replaced = false;
    FolderObserver observer;
    observer.status = [&](const std::string&) {
        if (!replaced) {
            WriteTestSystem({3, 1, 2, 2, 5, 10, 99});
            replaced = true;
        }
    };
    std::vector<std::string> entries = {"c:\\one", "c:\\three"};
    std::vector<bool> selected = {true, true};
    ASSERT_FALSE(EncryptEntries(entries, selected, settingsFor(), observer).stopped);
    ASSERT_TRUE(replaced);
    ASSERT_NE(readHost(host(std::string(SystemFolder) + Key1FileName(1))), original);

    WriteTestSystem({3, 1, 2, 2, 5, 10, 88});
    selected = {true, true};
    const RunReport back = DecryptEntries(entries, selected, settingsFor(), m_observer);
    ASSERT_FALSE(back.stopped) << back.stopped->text;
    EXPECT_EQ(back.doneCount(), 2u);
    EXPECT_EQ(readHost(host("c:\\three") + "/file.txt"), "in c:\\three");
}

// Some entries selected or all of them: the run stops before any folder, and says why.
TEST_F(FolderRunTest, AMissingBackupFolderStopsBeforeAnyFolder)
{
    for (const std::vector<bool>& selection :
         {std::vector<bool>{true, false}, std::vector<bool>{true, true}}) {
        SCOPED_TRACE(selection[1] ? "every entry" : "some entries");
        std::vector<std::string> entries = {"c:\\one", "c:\\three"};
        std::vector<bool> selected = selection;
        RunSettings settings = settingsFor();
        settings.backupPath = "c:\\nowhere";
        const RunReport report = EncryptEntries(entries, selected, settings, m_observer);
        ASSERT_TRUE(report.stopped);
        EXPECT_EQ(report.stopped->title, "Backup Folder Missing");
        EXPECT_TRUE(report.folders.empty());
        EXPECT_EQ(readHost(host("c:\\one") + "/file.txt"), "in c:\\one");
    }
}

TEST_F(FolderRunTest, TheBackupFolderIsMadeOwnerOnlyBeforeCopiesGoThere)
{
    std::filesystem::create_directories(host("c:\\bk"));
    OpenToEveryone(host("c:\\bk"));
    ASSERT_FALSE(IsOwnerOnly(host("c:\\bk")));
    std::vector<std::string> entries = {"c:\\one"};
    std::vector<bool> selected = {true};
    RunSettings settings = settingsFor();
    settings.backupPath = "c:\\bk";
    const RunReport report = EncryptEntries(entries, selected, settings, m_observer);
    ASSERT_FALSE(report.stopped) << report.stopped->text;
    EXPECT_TRUE(std::filesystem::exists(host("c:\\bk") + "/brisel1.enc"));
    EXPECT_TRUE(IsOwnerOnly(host("c:\\bk")));
}

#ifndef _WIN32 // symbolic links
TEST_F(FolderRunTest, ABackupFolderThatCannotBeMadePrivateStopsBeforeAnyFolder)
{
    const std::string elsewhere = prefix() + "/elsewhere";
    std::filesystem::create_directories(elsewhere);
    OpenToEveryone(elsewhere);
    std::filesystem::create_directory_symlink(elsewhere, host("c:\\") + "/bk");
    std::vector<std::string> entries = {"c:\\one"};
    std::vector<bool> selected = {true};
    RunSettings settings = settingsFor();
    settings.backupPath = "c:\\bk";
    const RunReport report = EncryptEntries(entries, selected, settings, m_observer);
    ASSERT_TRUE(report.stopped);
    EXPECT_EQ(report.stopped->title, "Folder Not Private");
    EXPECT_NE(report.stopped->text.find("c:\\bk cannot be made private to you: it is a link"),
              std::string::npos)
        << report.stopped->text;
    EXPECT_TRUE(report.folders.empty());
    EXPECT_EQ(readHost(host("c:\\one") + "/file.txt"), "in c:\\one");
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
}
#endif

TEST_F(FolderRunTest, OnlyOneRunAtATime)
{
    auto other = platform::RunLock::Take("c:\\brisel\\hard\\lock.dat");
    ASSERT_TRUE(other.ok());
    std::vector<std::string> entries = {"c:\\one"};
    std::vector<bool> selected = {true};
    const RunReport report = EncryptEntries(entries, selected, settingsFor(), m_observer);
    ASSERT_TRUE(report.stopped);
    EXPECT_NE(report.stopped->text.find("Another encryption or decryption is running"),
              std::string::npos);
    EXPECT_TRUE(report.folders.empty());
    EXPECT_EQ(readHost(host("c:\\one") + "/file.txt"), "in c:\\one");
}

// A run settles the journal that the run before it left, known by the token that run left in the
// lock's file; a journal with any other token, an older run's among them, is set aside and
// reported once, and the run after goes on.
TEST_F(FolderRunTest, OnlyTheLastRunsJournalIsSettled)
{
    std::vector<std::string> entries = {"c:\\one", "c:\\three"};
    std::vector<bool> selected = {true, false};
    ASSERT_FALSE(EncryptEntries(entries, selected, settingsFor(), m_observer).stopped);
    const std::string lock = host("c:\\brisel\\hard\\lock.dat");
    const std::string lastRun = readHost(lock);
    ASSERT_EQ(lastRun.size(), RunTokenLength);

    // An encryption of c:\three stopped while its container was being placed.
    const std::string container = host("c:\\three") + "/brisel2.enc";
    const WorkJournal placing{.step = WorkJournal::Step::EncryptPlacing,
                              .folder = "c:\\three\\",
                              .container = "brisel2.enc",
                              .backupPath = DefaultBackupPath,
                              .token = lastRun};
    writeHost(container, "part of a container");
    ASSERT_TRUE(WriteJournal(placing).ok());
    selected = {false, false};
    const RunReport settled = DecryptEntries(entries, selected, settingsFor(), m_observer);
    ASSERT_FALSE(settled.stopped) << settled.stopped->text;
    EXPECT_NE(settled.recovered.find("was undone"), std::string::npos) << settled.recovered;
    EXPECT_FALSE(std::filesystem::exists(container));
    EXPECT_NE(readHost(lock), lastRun);

    // The same journal again: that run's token is no longer the last one.
    writeHost(container, "a container of its own");
    ASSERT_TRUE(WriteJournal(placing).ok());
    const RunReport refused = DecryptEntries(entries, selected, settingsFor(), m_observer);
    ASSERT_TRUE(refused.stopped);
    EXPECT_NE(refused.stopped->text.find("set aside"), std::string::npos) << refused.stopped->text;
    EXPECT_EQ(readHost(container), "a container of its own");
    EXPECT_FALSE(DecryptEntries(entries, selected, settingsFor(), m_observer).stopped);
    EXPECT_EQ(readHost(container), "a container of its own");
}

// An entry that dirs.dat brought in but that could never have been added (the system folder) is
// refused; the others are worked on.
TEST_F(FolderRunTest, ProtectedEntriesFromTheSavedListAreRefused)
{
    writeHost(host("c:\\brisel\\hard\\system") + "/brisel1.enc", "planted");
    for (const bool encrypt : {true, false}) {
        std::vector<std::string> entries = {"c:\\brisel\\hard\\system", "c:\\one"};
        std::vector<bool> selected = {true, true};
        const RunReport report = encrypt
                                     ? EncryptEntries(entries, selected, settingsFor(), m_observer)
                                     : DecryptEntries(entries, selected, settingsFor(), m_observer);
        ASSERT_EQ(report.folders.size(), 2u);
        EXPECT_EQ(report.folders[0].result.outcome, FolderOutcome::Failed);
        EXPECT_EQ(report.folders[0].result.failure.title, "Cannot Process Folder");
        EXPECT_EQ(report.folders[1].result.outcome, FolderOutcome::Done);
        EXPECT_TRUE(selected[0]);
    }
    EXPECT_EQ(readHost(host("c:\\brisel\\hard\\system") + "/brisel1.enc"), "planted");
    EXPECT_EQ(readHost(host("c:\\one") + "/file.txt"), "in c:\\one");
}

// With the System's record counts, keys it cannot have are refused before the lock is taken or
// any file is touched; the refusal gives the range.
TEST_F(FolderRunTest, KeysOutsideTheSystemsRecordsAreRefusedBeforeAnything)
{
    const struct {
        KeyTexts keys;
        CipherDirection direction;
        const char* text;
    } cases[] = {
        {{"1", "3", "1"},
         CipherDirection::Encipher,
         "Key Component 2 is Invalid.  It must be a number from 1 to 2."},
        {{"1", "1", "0"},
         CipherDirection::Decipher,
         "Key Component 3 is Missing.  It must be a number from 1 to 2."},
        {{"1", "2.5", "1"},
         CipherDirection::Encipher,
         "Key Component 2 is Invalid.  It must be a number from 1 to 2."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> entries = {"c:\\one"};
        std::vector<bool> selected = {true};
        RunSettings settings = settingsFor(c.keys);
        settings.keyRecords = KeyRecordCounts{2, 2};
        const RunReport report = c.direction == CipherDirection::Encipher
                                     ? EncryptEntries(entries, selected, settings, m_observer)
                                     : DecryptEntries(entries, selected, settings, m_observer);
        ASSERT_TRUE(report.startFailed());
        EXPECT_EQ(report.stopped->text, c.text);
        EXPECT_TRUE(report.notReached.empty());
        EXPECT_FALSE(std::filesystem::exists(host("c:\\brisel\\hard\\dirs.dat")));
        EXPECT_EQ(readHost(host("c:\\one") + "/file.txt"), "in c:\\one");
    }
    // In range, the same keys go through.
    std::vector<std::string> entries = {"c:\\one"};
    std::vector<bool> selected = {true};
    RunSettings settings = settingsFor({"1", "2", "2"});
    settings.keyRecords = KeyRecordCounts{2, 2};
    const RunReport report = EncryptEntries(entries, selected, settings, m_observer);
    EXPECT_FALSE(report.stopped);
    EXPECT_EQ(report.doneCount(), 1u);
}

// Where a run ends early, the selected entries after that point are named as not reached.
TEST_F(FolderRunTest, EntriesAfterTheEndAreNotReached)
{
    std::vector<std::string> entries = {"c:\\one", "c:\\my files", "c:\\three"};
    std::vector<bool> selected = {true, false, true};
    int asked = 0;
    RunSettings settings = settingsFor();
    settings.stopRequested = [&] { return ++asked == 2; };
    const RunReport report = EncryptEntries(entries, selected, settings, m_observer);
    EXPECT_TRUE(report.stoppedByUser);
    ASSERT_EQ(report.folders.size(), 1u);
    EXPECT_EQ(report.doneCount(), 1u);
    ASSERT_EQ(report.notReached.size(), 1u);
    EXPECT_EQ(report.notReached[0].position, 2u);
    EXPECT_EQ(report.notReached[0].folder, "c:\\three");
    EXPECT_FALSE(report.startFailed());
}

} // namespace
} // namespace morvane::test
