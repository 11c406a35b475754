/*
 * Checks FileHasData against the host folder behind c:\data. A missing file, a file in a missing
 * folder, or a folder bearing the file's name all report false and leave the disk as they were. A
 * zero-length file reports false and is removed. A file of one byte or more reports true, and its
 * bytes are left untouched.
 */
#include "common/FileHasData.h"

#include "support/TempPrefix.h"

#include <filesystem>
#include <string>

namespace morvane
{
namespace
{

namespace fs = std::filesystem;

class FileHasDataTest : public test::TempPrefixTest
{
protected:
    void SetUp() override
    {
        TempPrefixTest::SetUp();
        // host maps a drive path to its place under this test's own prefix, so each test starts
        // from an empty c:\data.
        folder = host("c:\\") + "/data";
        fs::create_directories(folder);
    }
    std::string folder; // host folder of c:\data
};

TEST_F(FileHasDataTest, MissingFileStaysMissing)
{
    EXPECT_FALSE(FileHasData("c:\\data\\k2.dat"));
    EXPECT_FALSE(fs::exists(folder + "/k2.dat"));
    // The missing parent folder is not made just to look for the file in it, as the next line
    // checks.
    EXPECT_FALSE(FileHasData("c:\\data\\absent\\k2.dat"));
    EXPECT_FALSE(fs::exists(folder + "/absent"));
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(FileHasDataTest, ZeroLengthFileIsDeleted)
{
    writeHost(folder + "/k3.bin", "");
    EXPECT_FALSE(FileHasData("c:\\data\\k3.bin"));
    EXPECT_FALSE(fs::exists(folder + "/k3.bin"));
    // The second call finds the file gone and reports false again, so the deletion does not depend
    // on the file still being there.
    EXPECT_FALSE(FileHasData("c:\\data\\k3.bin")); // and it is not made again
    EXPECT_FALSE(fs::exists(folder + "/k3.bin"));
}

TEST_F(FileHasDataTest, FileWithDataIsPresentAndUntouched)
{
    // A single NUL byte counts as data, so the test separates length from content: only a length
    // of zero is taken as empty.
    const std::string contents[] = {std::string(1, '\0'), "x", std::string(70000, 'k')};
    for (const auto& bytes : contents) {
        SCOPED_TRACE(bytes.size());
        writeHost(folder + "/k1.dat", bytes);
        EXPECT_TRUE(FileHasData("c:\\data\\k1.dat"));
        EXPECT_EQ(readHost(folder + "/k1.dat"), bytes);
    }
}

TEST_F(FileHasDataTest, FolderIsNoFileAndIsKept)
{
    fs::create_directory(folder + "/k2.dat");
    EXPECT_FALSE(FileHasData("c:\\data\\k2.dat"));
    EXPECT_TRUE(fs::is_directory(folder + "/k2.dat"));
}

} // namespace
} // namespace morvane
