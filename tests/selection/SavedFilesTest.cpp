#include "common/FixedFolders.h"
#include "selection/BackupPath.h"
#include "selection/DirsFile.h"
#include "selection/WipeSetting.h"
#include "support/TempPrefix.h"
#include "support/TestHost.h"

#include <filesystem>

namespace morvane::test
{
namespace
{

using namespace std::string_literals;

class SavedFilesTest : public TempPrefixTest
{
protected:
    void SetUp() override
    {
        TempPrefixTest::SetUp();
        ASSERT_TRUE(EnsureFixedFolders().ok());
    }
};

TEST_F(SavedFilesTest, DirsFileHoldsTheFoldersWithoutMarks)
{
    ASSERT_TRUE(WriteDirsFile({"c:\\my files (decrypted)", "d:\\x (encrypted)", "e:\\plain"}).ok());
    EXPECT_EQ(readHost(host(DirsFilePath())), "c:\\my files\r\nd:\\x\r\ne:\\plain\r\n");
    EXPECT_EQ(ReadDirsFile().value(),
              (std::vector<std::string>{"c:\\my files", "d:\\x", "e:\\plain"}));
    ASSERT_TRUE(WriteDirsFile({}).ok());
    EXPECT_EQ(readHost(host(DirsFilePath())), "");
}

// A folder name holding a line break would come back from dirs.dat as other folders (here the
// root of H:, which Select All + Encrypt would then take); a control character keeps a folder
// out of the saved list both ways.
TEST_F(SavedFilesTest, DirsFileNeverTurnsOneFolderIntoOthers)
{
    const struct {
        const char* entry;
        const char* why;
    } unlistable[] = {
        {"c:\\inbox\nh: (decrypted)", "LF"},
        {"c:\\inbox\rh:", "CR"},
        {"c:\\inbox\r\nh:\\ (encrypted)", "CR LF"},
        {"c:\\tab\there", "tab"},
        {"c:\\esc\x1b[2J", "escape"},
        {"c:\\del\x7f", "DEL"},
    };
    for (const auto& c : unlistable) {
        SCOPED_TRACE(c.why);
        ASSERT_TRUE(WriteDirsFile({"c:\\kept (decrypted)", c.entry}).ok());
        EXPECT_EQ(readHost(host(DirsFilePath())), "c:\\kept\r\n");
        EXPECT_EQ(ReadDirsFile().value(), std::vector<std::string>{"c:\\kept"});
    }

    // Written by hand or by another program: a line holding one is no entry.
    writeHost(host(DirsFilePath()), "c:\\one\r\nc:\\tab\there\r\nc:\\nul\0x\r\nc:\\two\r\n"s);
    EXPECT_EQ(ReadDirsFile().value(), (std::vector<std::string>{"c:\\one", "c:\\two"}));
    EXPECT_EQ(LoadSelectedFolders().value(),
              (std::vector<std::string>{"c:\\one (decrypted)", "c:\\two (decrypted)"}));
}

TEST_F(SavedFilesTest, SavedFoldersAreMarkedByWhatTheyHold)
{
    // Only the program's own container counts: recorded in paths.dat for the folder, its backup
    // copy as long.  Any other file of such a name is a plain file.
    writeRecordedContainer("c:\\sealed", "brisel1.enc", "x");
    writeHost(host("c:\\open") + "/a.txt", "x");
    writeHost(host("c:\\open") + "/.b.enc", "hidden: does not count");
    writeHost(host("c:\\planted") + "/brisel9.enc", "a single line of text");
    writeHost(host("c:\\vault") + "/vault.enc", "x");
    writeRecordedContainer("c:\\resized", "brisel2.enc", "the backup copy");
    writeHost(host("c:\\resized") + "/brisel2.enc", "not as long");
    writeRecordedContainer("c:\\elsewhere", "brisel3.enc", "x");
    writeHost(host("c:\\copied") + "/brisel3.enc", "x");
    ASSERT_TRUE(WriteDirsFile({"c:\\sealed", "c:\\open", "c:\\gone", "c:\\planted", "c:\\vault",
                               "c:\\resized", "c:\\copied"})
                    .ok());
    EXPECT_EQ(LoadSelectedFolders().value(),
              (std::vector<std::string>{"c:\\sealed (encrypted)", "c:\\open (decrypted)",
                                        "c:\\gone (decrypted)", "c:\\planted (decrypted)",
                                        "c:\\vault (decrypted)", "c:\\resized (decrypted)",
                                        "c:\\copied (decrypted)"}));

    // An empty dirs.dat is an empty list, and is removed.
    ASSERT_TRUE(WriteDirsFile({}).ok());
    EXPECT_TRUE(LoadSelectedFolders().value().empty());
    EXPECT_FALSE(std::filesystem::exists(host(DirsFilePath())));
}

TEST_F(SavedFilesTest, BackupPathDefaultsAndPersists)
{
    EXPECT_EQ(LoadBackupPath(), "c:\\brisel\\hard\\backup");
    EXPECT_EQ(readHost(host(BackPathFile())), "c:\\brisel\\hard\\backup\r\n");
    ASSERT_TRUE(SaveBackupPath("D:\\").ok());
    EXPECT_EQ(readHost(host(BackPathFile())), "D:\\\r\n");
    EXPECT_EQ(LoadBackupPath(), "D:\\");
    writeHost(host(BackPathFile()), "");
    EXPECT_EQ(LoadBackupPath(), "c:\\brisel\\hard\\backup");
}

TEST_F(SavedFilesTest, WipeSettingIsOnOnlyForALineOfOne)
{
    EXPECT_FALSE(LoadWipeSetting()); // no wipe.dat
    ASSERT_TRUE(SaveWipeSetting(true).ok());
    EXPECT_EQ(readHost(host(WipeSettingFile())), "1\r\n");
    EXPECT_TRUE(IsOwnerOnly(host(WipeSettingFile())));
    EXPECT_TRUE(LoadWipeSetting());
    ASSERT_TRUE(SaveWipeSetting(false).ok());
    EXPECT_EQ(readHost(host(WipeSettingFile())), "0\r\n");
    const struct {
        const char* bytes;
        bool on;
    } cases[] = {{"1", true},       {"1\n", true},      {"0\r\n", false}, {"", false},
                 {" 1\r\n", false}, {"yes\r\n", false}, {"11\r\n", false}};
    for (const auto& c : cases) {
        writeHost(host(WipeSettingFile()), c.bytes);
        EXPECT_EQ(LoadWipeSetting(), c.on) << c.bytes;
    }
}

} // namespace
} // namespace morvane::test
