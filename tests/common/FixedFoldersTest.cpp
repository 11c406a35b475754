#include "common/FixedFolders.h"

#include "support/TempPrefix.h"
#include "support/TestHost.h"

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace morvane
{
namespace
{

namespace fs = std::filesystem;

using FixedFoldersTest = test::TempPrefixTest;

TEST_F(FixedFoldersTest, CreatesEveryFolderForItsOwnerOnly)
{
    ASSERT_TRUE(EnsureFixedFolders().ok());
    for (const char* folder : {AppFolder, SystemFolder, TempFolder, DefaultBackupPath}) {
        SCOPED_TRACE(folder);
        const std::string path = host(folder);
        ASSERT_TRUE(fs::is_directory(path));
        EXPECT_TRUE(test::IsOwnerOnly(path)); // keys and containers: nobody else may look in
    }
}

TEST_F(FixedFoldersTest, KeepsWhatTheFoldersHold)
{
    ASSERT_TRUE(EnsureFixedFolders().ok());
    const std::string k1 = host("c:\\brisel\\hard\\system\\k1.dat");
    writeHost(k1, " 0 \r\n");
    ASSERT_TRUE(EnsureFixedFolders().ok());
    EXPECT_EQ(readHost(k1), " 0 \r\n");
}

TEST_F(FixedFoldersTest, FailsWhereAFileStandsInTheWay)
{
    writeHost(host("c:\\brisel\\hard"), "not a folder");
    EXPECT_FALSE(EnsureFixedFolders().ok());
}

} // namespace
} // namespace morvane
