#include "folders/WorkJournal.h"

#include "common/FixedFolders.h"
#include "platform/FileOps.h"
#include "support/TempPrefix.h"

#include <chrono>
#include <filesystem>

namespace morvane::test
{
namespace
{

class WorkJournalTest : public TempPrefixTest
{
protected:
    void SetUp() override
    {
        TempPrefixTest::SetUp();
        ASSERT_TRUE(EnsureFixedFolders().ok());
        writeHost(host("c:\\data") + "/brisel1.enc", "container");
    }
};

// Recovery deletes a container only when every file it held stands in place.
TEST_F(WorkJournalTest, InterruptedCommitKeepsTheContainerWhenAFileIsMissing)
{
    const std::string folder = host("c:\\data");
    writeHost(folder + "/.morvane-1", "staged");
    const WorkJournal journal{.step = WorkJournal::Step::DecryptCommitting,
                              .folder = "c:\\data\\",
                              .container = "brisel1.enc",
                              .backupPath = DefaultBackupPath,
                              .staged = {{folder + "/.morvane-1", folder + "/a.txt"},
                                         {folder + "/.morvane-2", folder + "/b.txt"}}};
    ASSERT_TRUE(WriteJournal(journal).ok());
    const auto finished = FinishInterruptedWork();
    EXPECT_FALSE(finished.ok());
    EXPECT_EQ(readHost(folder + "/brisel1.enc"), "container");
    EXPECT_TRUE(platform::FileExists(JournalPath()));

    // Once the file is back, the commit is finished and the container goes.
    writeHost(folder + "/.morvane-2", "staged too");
    const auto again = FinishInterruptedWork();
    ASSERT_TRUE(again.ok()) << again.failure().text;
    EXPECT_EQ(readHost(folder + "/a.txt"), "staged");
    EXPECT_EQ(readHost(folder + "/b.txt"), "staged too");
    EXPECT_FALSE(std::filesystem::exists(folder + "/brisel1.enc"));
    EXPECT_FALSE(platform::FileExists(JournalPath()));
}

TEST_F(WorkJournalTest, AJournalThatCannotBeReadIsKept)
{
    writeHost(host(JournalPath()), "no journal of ours");
    EXPECT_FALSE(FinishInterruptedWork().ok());
    EXPECT_EQ(readHost(host(JournalPath())), "no journal of ours");
    EXPECT_EQ(readHost(host("c:\\data") + "/brisel1.enc"), "container");
}

// Finishing an encryption later must not delete what the user wrote since.
TEST_F(WorkJournalTest, FilesChangedSinceTheContainerWasMadeAreKept)
{
    const std::string folder = host("c:\\data");
    writeHost(folder + "/old.txt", "as encrypted");
    writeHost(folder + "/new.txt", "as encrypted");
    writeHost(host("c:\\brisel\\hard\\backup") + "/brisel1.enc", "container");
    ASSERT_TRUE(WriteJournal({.step = WorkJournal::Step::EncryptDeleting,
                              .folder = "c:\\data\\",
                              .container = "brisel1.enc",
                              .backupPath = DefaultBackupPath,
                              .files = {"c:\\data\\old.txt", "c:\\data\\new.txt"}})
                    .ok());
    std::filesystem::last_write_time(
        host(JournalPath()), std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    writeHost(folder + "/new.txt", "edited since");
    std::filesystem::last_write_time(
        folder + "/old.txt", std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));

    const auto finished = FinishInterruptedWork();
    ASSERT_TRUE(finished.ok()) << finished.failure().text;
    EXPECT_NE(finished->find("new.txt"), std::string::npos) << *finished;
    EXPECT_FALSE(std::filesystem::exists(folder + "/old.txt"));
    EXPECT_EQ(readHost(folder + "/new.txt"), "edited since");
    EXPECT_FALSE(platform::FileExists(JournalPath()));
}

// pending.dat comes from the disk: one that names anything but this program's own work in its
// folder is kept and reported, and nothing is deleted or renamed.
TEST_F(WorkJournalTest, CraftedJournalsAreKeptAndNothingIsDone)
{
    const std::string data = host("c:\\data");
    const std::string home = prefix() + "/home";
    writeHost(host("c:\\brisel\\hard\\backup") + "/brisel1.enc", "container");
    writeHost(host("c:\\other") + "/victim.txt", "precious");
    writeHost(data + "/victim.txt", "precious");
    writeHost(data + "/.morvane-x", "planted");
    writeHost(home + "/.bashrc", "precious");
    using Step = WorkJournal::Step;
    const struct {
        const char* what;
        WorkJournal journal;
    } cases[] = {
        {"a file of another folder to delete",
         {.step = Step::EncryptDeleting,
          .folder = "c:\\data\\",
          .container = "brisel1.enc",
          .backupPath = DefaultBackupPath,
          .files = {"c:\\other\\victim.txt"}}},
        {"deleting with no backup copy",
         {.step = Step::EncryptDeleting,
          .folder = "c:\\data\\",
          .container = "brisel1.enc",
          .backupPath = "c:\\other",
          .files = {"c:\\data\\victim.txt"}}},
        {"a container that is no container",
         {.step = Step::EncryptPlacing,
          .folder = "c:\\data\\",
          .container = "victim.txt",
          .backupPath = DefaultBackupPath}},
        {"a container name with a path",
         {.step = Step::EncryptPlacing,
          .folder = "c:\\data\\",
          .container = "..\\brisel1.enc",
          .backupPath = DefaultBackupPath}},
        {"a hidden target",
         {.step = Step::DecryptCommitting,
          .folder = "c:\\data\\",
          .container = "brisel1.enc",
          .backupPath = DefaultBackupPath,
          .staged = {{data + "/.morvane-x", data + "/.bashrc"}}}},
        {"a target in another folder",
         {.step = Step::DecryptCommitting,
          .folder = "c:\\data\\",
          .container = "brisel1.enc",
          .backupPath = DefaultBackupPath,
          .staged = {{home + "/.morvane-x", home + "/victim.txt"}}}},
        {"a staged file that is none",
         {.step = Step::DecryptCommitting,
          .folder = "c:\\data\\",
          .container = "brisel1.enc",
          .backupPath = DefaultBackupPath,
          .staged = {{data + "/victim.txt", data + "/a.txt"}}}},
        {"extracting into another folder",
         {.step = Step::DecryptExtracting,
          .folder = "c:\\data\\",
          .container = "brisel1.enc",
          .backupPath = DefaultBackupPath,
          .folders = {"c:\\other\\"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteJournal(c.journal).ok());
        const auto finished = FinishInterruptedWork();
        ASSERT_FALSE(finished.ok());
        EXPECT_NE(finished.failure().text.find("It has been kept"), std::string::npos);
        EXPECT_TRUE(platform::FileExists(JournalPath()));
    }
    EXPECT_EQ(readHost(host("c:\\other") + "/victim.txt"), "precious");
    EXPECT_EQ(readHost(data + "/victim.txt"), "precious");
    EXPECT_EQ(readHost(data + "/brisel1.enc"), "container");
    EXPECT_EQ(readHost(data + "/.morvane-x"), "planted");
    EXPECT_EQ(readHost(home + "/.bashrc"), "precious");
}

} // namespace
} // namespace morvane::test
