#include "common/FixedFolders.h"
#include "selection/BackupPath.h"
#include "selection/DirsFile.h"
#include "support/TempPrefix.h"

#include <filesystem>

namespace morvane::test
{
namespace
{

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
    EXPECT_EQ(ReadDirsFile(), (std::vector<std::string>{"c:\\my files", "d:\\x", "e:\\plain"}));
    ASSERT_TRUE(WriteDirsFile({}).ok());
    EXPECT_EQ(readHost(host(DirsFilePath())), "");
}

TEST_F(SavedFilesTest, SavedFoldersAreMarkedByWhatTheyHold)
{
    writeHost(host("c:\\sealed") + "/a.enc", "x");
    writeHost(host("c:\\open") + "/a.txt", "x");
    writeHost(host("c:\\open") + "/.b.enc", "hidden: does not count");
    ASSERT_TRUE(WriteDirsFile({"c:\\sealed", "c:\\open", "c:\\gone"}).ok());
    EXPECT_EQ(LoadSelectedFolders(),
              (std::vector<std::string>{"c:\\sealed (encrypted)", "c:\\open (decrypted)",
                                        "c:\\gone (decrypted)"}));

    // An empty dirs.dat is an empty list, and is removed.
    ASSERT_TRUE(WriteDirsFile({}).ok());
    EXPECT_TRUE(LoadSelectedFolders().empty());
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

} // namespace
} // namespace morvane::test
