#include "platform/DrivePath.h"

#include "support/TempPrefix.h"
#include "support/TestHost.h"

#include <filesystem>

namespace morvane::platform
{
namespace
{

using namespace morvane::test;

// Every spelling of one path gives one value and one text; what is no absolute drive path gives
// none.
TEST(DrivePathTest, SpellingsOfOnePathAreOneValue)
{
    const struct {
        const char* typed;
        const char* text;
        const char* folderText;
    } cases[] = {
        {"c:\\data\\photos", "c:\\data\\photos", "c:\\data\\photos\\"},
        {"c:\\data\\photos\\", "c:\\data\\photos", "c:\\data\\photos\\"},
        {"c:/data//photos/", "c:\\data\\photos", "c:\\data\\photos\\"},
        {"c:\\\\data\\photos\\\\", "c:\\data\\photos", "c:\\data\\photos\\"},
        {"C:\\My Files", "C:\\My Files", "C:\\My Files\\"},
        {"c:", "c:\\", "c:\\"},
        {"c:\\", "c:\\", "c:\\"},
        {"c://", "c:\\", "c:\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const auto path = DrivePath::Parse(c.typed);
        ASSERT_TRUE(path);
        EXPECT_EQ(path->text(), c.text);
        EXPECT_EQ(path->folderText(), c.folderText);
        EXPECT_EQ(DrivePath::Parse(path->text()), path) << "its text parses to itself";
    }
    EXPECT_TRUE(DrivePath::Parse("c:")->isRoot());
    EXPECT_EQ(DrivePath::Parse("C:\\Data"), DrivePath::Parse("c:\\Data")) << "the letter's case";
    EXPECT_NE(DrivePath::Parse("c:\\Data"), DrivePath::Parse("c:\\data")) << "a name's case";
    EXPECT_NE(DrivePath::Parse("c:\\data"), DrivePath::Parse("d:\\data"));
    for (const char* refused :
         {"", "c", "data", "c:data", "1:\\x", "c:\\a\\..\\b", "c:\\.\\b", "\\\\server\\share"}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(DrivePath::Parse(refused));
    }
}

class NameOneFolderTest : public TempPrefixTest
{
};

// Names that differ in letter case are one folder where the drive map takes both to one folder,
// as the original platform's disks do, and two where the disk holds two.
TEST_F(NameOneFolderTest, LetterCaseCountsOnlyWhereTheDiskTellsTwoFoldersApart)
{
    std::filesystem::create_directories(host("c:\\data\\Photos"));
    const auto one = [](const char* a, const char* b) {
        return NameOneFolder(*DrivePath::Parse(a), *DrivePath::Parse(b));
    };
    EXPECT_TRUE(one("c:\\data\\Photos", "C:/DATA/photos/"));
    EXPECT_TRUE(one("c:\\none", "c:\\none"));
    EXPECT_FALSE(one("c:\\data\\Photos", "c:\\data\\Other"));
    EXPECT_FALSE(one("c:\\data", "c:\\data\\Photos"));
    if (std::filesystem::create_directory(host("c:\\data") + "/photos")) {
        // A disk that tells names apart by case holds two folders here.
        EXPECT_FALSE(one("c:\\data\\Photos", "c:\\data\\photos"));
        EXPECT_TRUE(one("c:\\data\\photos", "C:\\DATA\\photos"));
    }
}

} // namespace
} // namespace morvane::platform
