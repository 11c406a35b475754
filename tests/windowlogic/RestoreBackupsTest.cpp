#include "common/FixedFolders.h"
#include "folders/PathsFile.h"
#include "support/FakeControls.h"
#include "support/TempPrefix.h"
#include "windowlogic/RestoreBackupsLogic.h"

#include <filesystem>

namespace morvane::test
{
namespace
{

class RestoreBackupsTest : public TempPrefixTest
{
protected:
    void SetUp() override
    {
        TempPrefixTest::SetUp();
        ASSERT_TRUE(EnsureFixedFolders().ok());
    }

    void record(const std::string& name, const std::string& folder, const char* copy)
    {
        ASSERT_TRUE(RecordBackup(DefaultBackupPath, name, folder).ok());
        if (copy)
            writeHost(host(DefaultBackupPath) + "/" + name, copy);
    }

    FakeListBox list;
    FakePrompter prompter;
    int closes = 0;
    RestoreBackupsLogic logic{
        list,
        {.prompter = prompter, .close = [this] { ++closes; }, .backupPath = DefaultBackupPath}};
};

TEST_F(RestoreBackupsTest, NothingRecordedSaysSoAndCloses)
{
    logic.load();
    logic.activate();
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0],
              (ui::Message{"No Encryptions have been performed.  Please encrypt folders before "
                           "using this option.",
                           "No Encryptions"}));
    EXPECT_EQ(closes, 1);
}

TEST_F(RestoreBackupsTest, ItemsShowNameAndFolderInFileOrder)
{
    std::filesystem::create_directories(host("c:\\old-data"));
    record("brisel1.enc", "c:\\data\\", "one");
    record("brisel10.enc", "c:\\old-data\\", "ten");
    record("brisel100.enc", "c:\\data\\", "hundred");
    logic.load();
    logic.activate();
    EXPECT_EQ(list.items(), (std::vector<std::string>{"brisel1.enc  - c:\\data\\",
                                                      "brisel10.enc - c:\\old-data\\",
                                                      "brisel100.enc - c:\\data\\"}));
    EXPECT_EQ(closes, 0);
}

TEST_F(RestoreBackupsTest, RestoreCopiesEachSelectedItemAndReportsFailures)
{
    std::filesystem::create_directories(host("c:\\data"));
    std::filesystem::create_directories(host("c:\\old-data"));
    record("brisel1.enc", "c:\\data\\", "one");
    record("brisel2.enc", "c:\\old-data\\", nullptr);            // the copy is missing
    record("brisel3.enc", "c:\\gone\\", "three");                // the folder is missing
    record("brisel4.enc", "c:\\brisel\\hard\\system\\", "four"); // a protected folder
    record("brisel5.enc", "c:\\old-data\\", "five");
    logic.load();
    logic.restore();
    EXPECT_EQ(prompter.shown.back().title, "None Selected");

    prompter.shown.clear();
    logic.selectAll();
    logic.restore();
    EXPECT_EQ(readHost(host("c:\\data") + "/brisel1.enc"), "one");
    EXPECT_EQ(readHost(host("c:\\old-data") + "/brisel5.enc"), "five");
    EXPECT_FALSE(std::filesystem::exists(host("c:\\brisel\\hard\\system") + "/brisel4.enc"));
    ASSERT_EQ(prompter.shown.size(), 3u); // one per failed item, nothing for the others
    for (const auto& message : prompter.shown)
        EXPECT_EQ(message.icon, ui::Icon::Critical);
    EXPECT_NE(prompter.shown[0].text.find("brisel2.enc"), std::string::npos);
    EXPECT_NE(prompter.shown[1].text.find("c:\\gone\\"), std::string::npos);
    EXPECT_NE(prompter.shown[2].text.find("cannot hold"), std::string::npos);
    EXPECT_TRUE(list.selected(0)) << "the window keeps its items and selection";
}

TEST_F(RestoreBackupsTest, AFolderWithPlainFilesIsAskedAboutFirst)
{
    writeHost(host("c:\\data") + "/new.txt", "written since");
    record("brisel1.enc", "c:\\data\\", "one");
    logic.load();
    logic.selectAll();
    prompter.script = {ui::Answer::No};
    logic.restore();
    EXPECT_FALSE(std::filesystem::exists(host("c:\\data") + "/brisel1.enc"));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text,
              "c:\\data holds plain files; decrypting the restored container will replace files "
              "of the same names with the backup's versions. Restore it anyway?");
    // Restoring replaces the container there: Enter alone keeps it.
    EXPECT_EQ(prompter.shown[0].icon, ui::Icon::Question);
    EXPECT_EQ(prompter.shown[0].defaultAnswer, ui::Answer::No);
    prompter.script = {ui::Answer::Yes};
    logic.restore();
    EXPECT_EQ(readHost(host("c:\\data") + "/brisel1.enc"), "one");
}

} // namespace
} // namespace morvane::test
