/*
 * Gives each test a prefix of its own. SetUp makes the folder and a home inside it, points
 * BRISEL_PREFIX and HOME there and installs a drive map opened on it. TearDown removes it all.
 * host turns drive paths into host paths through that map, so it needs SetUp to have run first.
 */
#include "support/TempPrefix.h"

#include "common/FixedFolders.h"
#include "common/FolderPaths.h"
#include "folders/PathsFile.h"
#include "platform/DriveMap.h"
#include "support/TestHost.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace morvane::test
{

void TempPrefixTest::SetUp()
{
    m_prefix = MakeTempFolder("morvane-test");
    std::filesystem::create_directory(m_prefix + "/home");
    SetEnvironment("BRISEL_PREFIX", m_prefix);
    SetEnvironment("HOME", m_prefix + "/home");
    // The map is opened on the new prefix and made the one that later drive paths go through; if
    // opening fails, SetUp stops here.
    auto map = platform::DriveMap::Open(m_prefix);
    ASSERT_TRUE(map.ok()) << map.failure().text;
    platform::UseDrives(std::move(*map));
}

void TempPrefixTest::TearDown()
{
    std::error_code ignored;
    // Errors are ignored, so a folder that is already gone or cannot be removed does not fail the
    // test.
    std::filesystem::remove_all(m_prefix, ignored);
}

std::string TempPrefixTest::host(std::string_view drivePath) const
{
    auto path = platform::HostPath(drivePath);
    EXPECT_TRUE(path.has_value()) << drivePath;
    return path.value_or(std::string());
}

void TempPrefixTest::writeHost(const std::string& hostPath, std::string_view bytes)
{
    std::filesystem::create_directories(std::filesystem::path(hostPath).parent_path());
    std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void TempPrefixTest::writeRecordedContainer(const std::string& folder, const std::string& name,
                                            std::string_view bytes) const
{
    writeHost(host(folder) + "/" + name, bytes);
    // The same bytes go to the folder and to the backup folder, and then the record links the name
    // to the folder.
    writeHost(host(DefaultBackupPath) + "/" + name, bytes);
    ASSERT_TRUE(RecordBackup(DefaultBackupPath, name, WithTrailingBackslash(folder)).ok());
}

std::string TempPrefixTest::readHost(const std::string& hostPath)
{
    std::ifstream in(hostPath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace morvane::test
