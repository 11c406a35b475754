#include "platform/DriveMap.h"
#include "platform/OpenFolder.h"
#include "support/TempPrefix.h"
#include "support/TestHost.h"

#include <filesystem>

namespace morvane::test
{
namespace
{

class FolderNamesTest : public TempPrefixTest
{
};

// A name is matched as the drive map matches a path component: itself when it is there, else
// the first in listing order of the names equal to it ignoring ASCII case.
TEST_F(FolderNamesTest, MatchesAsTheDriveMapDoes)
{
    MORVANE_LINUX_ONLY("symbolic links, which no ordinary user makes on Windows");
    const std::string folder = host("c:\\data");
    for (const char* name : {"Read.me", "READ.ME", "b.txt", "\xc3\x84.txt"})
        writeHost(folder + "/" + name, "x");
    std::filesystem::create_directories(folder + "/Sub");
    std::filesystem::create_directory_symlink(folder + "/Sub", folder + "/to-sub");
    std::filesystem::create_symlink(folder + "/b.txt", folder + "/to-b");

    auto opened = platform::OpenFolder::Open("c:\\data\\");
    ASSERT_TRUE(opened.ok()) << opened.failure().text;
    const platform::FolderNames names = opened->names();
    const struct {
        const char* name;
        const char* match; // nullptr: none; "*": whichever the drive map takes
        bool folder;
    } cases[] = {
        {"b.txt", "b.txt", false},   {"B.TXT", "b.txt", false},
        {"read.me", "*", false},     {"Read.me", "Read.me", false},
        {"sub", "Sub", true},        {"TO-SUB", "to-sub", true},
        {"to-b", "to-b", false},     {"\xc3\xa4.txt", nullptr, false}, // ASCII case only
        {"missing", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto match = names.match(c.name);
        ASSERT_EQ(match.has_value(), c.match != nullptr);
        if (!match)
            continue;
        if (std::string(c.match) != "*") {
            EXPECT_EQ(*match, c.match);
        }
        EXPECT_EQ(names.isFolder(*match), c.folder);
        EXPECT_EQ(platform::HostPath("c:\\data\\" + std::string(c.name)), folder + "/" + *match);
    }
}

} // namespace
} // namespace morvane::test
