#include "platform/DriveInfo.h"

#include "platform/DriveMap.h"
#include "support/TempPrefix.h"

#include <filesystem>
#include <linux/magic.h>
#include <sys/vfs.h>

namespace morvane::platform
{
namespace
{

namespace fs = std::filesystem;

class DriveInfoTest : public test::TempPrefixTest
{
protected:
    // Adds drive links and reopens the map, as a user adding a drive and restarting would.
    void link(char letter, const std::string& target) const
    {
        fs::create_directory_symlink(target, dosdevices() + letter + ":");
        auto map = DriveMap::Open(prefix());
        ASSERT_TRUE(map.ok()) << map.failure().text;
        UseDrives(std::move(*map));
    }
    std::string dosdevices() const { return prefix() + "/dosdevices/"; }
};

TEST_F(DriveInfoTest, ADriveWithoutAnExistingRootHasNoRootDir)
{
    link('n', prefix() + "/not-there");
    writeHost(prefix() + "/plain-file", "x");
    link('f', prefix() + "/plain-file");
    for (const char letter : {'n', 'N', 'f', 'q'})
        EXPECT_EQ(TypeOfDrive(letter), DriveType::NoRootDir) << letter;

    // The target appearing later makes it a drive.
    fs::create_directory(prefix() + "/not-there");
    EXPECT_NE(TypeOfDrive('n'), DriveType::NoRootDir);
}

TEST_F(DriveInfoTest, ATmpfsRootIsARamDisk)
{
    struct statfs info {
    };
    if (statfs("/dev/shm", &info) != 0 || info.f_type != TMPFS_MAGIC)
        GTEST_SKIP() << "no tmpfs at /dev/shm";
    link('r', "/dev/shm");
    EXPECT_EQ(TypeOfDrive('r'), DriveType::RamDisk);
    EXPECT_EQ(TypeOfDrive('R'), DriveType::RamDisk);
}

TEST_F(DriveInfoTest, VolumeLabelIsTheFirstLineOfTheLabelFile)
{
    const struct {
        char letter;
        const char* file; // written as dosdevices/<letter>:.label
        const char* label;
    } cases[] = {
        {'c', "System Disk\r\nsecond line\n", "System Disk"},
        {'h', "Home\n", "Home"},
        {'z', "Root", "Root"},
        {'d', "", ""},
    };
    for (const auto& c : cases)
        writeHost(dosdevices() + c.letter + ":.label", c.file);
    for (const auto& c : cases) {
        EXPECT_EQ(VolumeLabel(c.letter), c.label) << c.letter;
        EXPECT_EQ(VolumeLabel(static_cast<char>(c.letter - 'a' + 'A')), c.label) << c.letter;
    }
    EXPECT_EQ(VolumeLabel('e'), ""); // no label file
}

// The tree shows a drive by its label: on a first start each default drive says what it is.
TEST_F(DriveInfoTest, TheDefaultDrivesOfANewPrefixHaveLabels)
{
    const struct {
        char letter;
        const char* label;
    } cases[] = {{'c', "Morvane"}, {'H', "Home"}, {'z', "Root"}, {'d', ""}};
    for (const auto& c : cases)
        EXPECT_EQ(VolumeLabel(c.letter), c.label) << c.letter;
}

} // namespace
} // namespace morvane::platform
