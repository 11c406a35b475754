/*
 * Checks the fixed paths of the system files, and the writing and reading of sysname.dat and
 * sysdepth.dat under a temporary prefix. A name is written as one line ending in "\r\n" and read
 * back byte for byte from the first line. A depth is written as a blank-padded number and read
 * from the first field of the first line. A missing or empty file yields no value, while a file
 * whose first line holds nothing yields an empty name or a depth of 0.
 */
#include "keysystem/SystemNameFile.h"

#include "common/FixedFolders.h"
#include "keysystem/SystemFiles.h"
#include "support/TempPrefix.h"

#include <filesystem>
#include <string>

namespace morvane
{
namespace
{

TEST(SystemPathsTest, EveryFileInTheSystemFolder)
{
    const auto& paths = SystemPaths();
    EXPECT_EQ(paths.k1Dat, "c:\\brisel\\hard\\system\\k1.dat");
    EXPECT_EQ(paths.k2Dat, "c:\\brisel\\hard\\system\\k2.dat");
    EXPECT_EQ(paths.k3Bin, "c:\\brisel\\hard\\system\\k3.bin");
    EXPECT_EQ(paths.k3Txt, "c:\\brisel\\hard\\system\\k3.txt");
    EXPECT_EQ(paths.sysName, "c:\\brisel\\hard\\system\\sysname.dat");
    EXPECT_EQ(paths.sysDepth, "c:\\brisel\\hard\\system\\sysdepth.dat");
}

class SystemNameFileTest : public test::TempPrefixTest
{
protected:
    void SetUp() override
    {
        TempPrefixTest::SetUp();
        // The system folder must exist before any file in it is written.
        ASSERT_TRUE(EnsureFixedFolders().ok());
        // host maps a program path to where the test keeps the file, so its raw bytes can be
        // checked.
        nameFile = host(SystemPaths().sysName);
        depthFile = host(SystemPaths().sysDepth);
    }
    std::string nameFile;  // host path of sysname.dat
    std::string depthFile; // host path of sysdepth.dat
};

TEST_F(SystemNameFileTest, NameIsOneLineAndReadsBackUnchanged)
{
    const std::string names[] = {
        "My System",
        "a, b, c",
        "   leading blanks",
        " , comma after a blank",
        "trailing blanks   ",
        "\"quoted\", and more",
        "\xe9t\xe9 \x80\xff",
        "1234",
        "",
    };
    for (const auto& name : names) {
        SCOPED_TRACE(testing::PrintToString(name));
        ASSERT_TRUE(WriteSystemName(SystemPaths().sysName, name).ok());
        // Blanks, commas, quotes and bytes outside ASCII pass through unchanged, and an empty name
        // still writes its "\r\n", so it reads back as "" rather than as no name.
        EXPECT_EQ(readHost(nameFile), name + "\r\n");
        EXPECT_EQ(ReadSystemName(SystemPaths().sysName), name);
    }
}

TEST_F(SystemNameFileTest, OnlyTheFirstLineIsTheName)
{
    const struct {
        std::string bytes;
        std::string name;
    } cases[] = {
        {"first, one\r\nsecond\r\n", "first, one"},
        {"no line end", "no line end"},
        {"lone\nfeed", "lone"},
        {"\r\nsecond\r\n", ""},
    };
    // The name ends at "\r\n" or at a lone "\n", and a file without any line end is all name.
    for (const auto& [bytes, name] : cases) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        writeHost(nameFile, bytes);
        EXPECT_EQ(ReadSystemName(SystemPaths().sysName), name);
    }
}

TEST_F(SystemNameFileTest, MissingOrEmptyFileHasNoName)
{
    EXPECT_EQ(ReadSystemName(SystemPaths().sysName), std::nullopt);
    // Reading a missing file does not create it.
    EXPECT_FALSE(std::filesystem::exists(nameFile));
    writeHost(nameFile, "");
    EXPECT_EQ(ReadSystemName(SystemPaths().sysName), std::nullopt);
}

TEST_F(SystemNameFileTest, DepthIsAPrintedNumber)
{
    const struct {
        std::int64_t depth;
        const char* bytes;
    } cases[] = {
        {20, " 20 \r\n"},
        {3, " 3 \r\n"},
        {65535, " 65535 \r\n"},
        // Create writes the depth before it checks it, so rejected depths must round trip too.
        {2, " 2 \r\n"},
        {70000, " 70000 \r\n"},
        {0, " 0 \r\n"},
        {-5, "-5 \r\n"},
    };
    // A non-negative depth gets one blank on each side; a negative depth puts its minus sign where
    // the leading blank would be, as -5 gives "-5 ".
    for (const auto& [depth, bytes] : cases) {
        SCOPED_TRACE(depth);
        ASSERT_TRUE(WriteSystemDepth(SystemPaths().sysDepth, depth).ok());
        EXPECT_EQ(readHost(depthFile), bytes);
        EXPECT_EQ(ReadSystemDepth(SystemPaths().sysDepth), depth);
    }
}

TEST_F(SystemNameFileTest, DepthFromTheFirstFieldOfTheFirstLine)
{
    const struct {
        const char* bytes;
        std::int64_t depth;
    } cases[] = {
        {"20\r\n", 20},   {"20", 20},          {"  20,5\r\n", 20},
        {"20.5\r\n", 20}, {"21.5\r\n", 22},    {"20abc\r\n", 20},
        {"abc\r\n", 0},   {"\r\n 20 \r\n", 0}, {" 30 \r\n 20 \r\n", 30},
    };
    // Reading skips leading blanks and stops at a comma or letters. A fraction is rounded with
    // halves going to the even neighbour, so 20.5 gives 20 and 21.5 gives 22. Text without a
    // number, or an empty first line, gives 0 rather than no depth.
    for (const auto& [bytes, depth] : cases) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        writeHost(depthFile, bytes);
        EXPECT_EQ(ReadSystemDepth(SystemPaths().sysDepth), depth);
    }
}

TEST_F(SystemNameFileTest, MissingOrEmptyFileHasNoDepth)
{
    EXPECT_EQ(ReadSystemDepth(SystemPaths().sysDepth), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(depthFile));
    writeHost(depthFile, "");
    EXPECT_EQ(ReadSystemDepth(SystemPaths().sysDepth), std::nullopt);
}

} // namespace
} // namespace morvane
