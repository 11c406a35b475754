#pragma once

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace morvane::test
{

// A fresh prefix (dosdevices with the default drives) in a temporary folder for every test, with
// BRISEL_PREFIX and HOME pointing into it, so that nothing touches the real home.  The whole
// folder is removed afterwards.
class TempPrefixTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    const std::string& prefix() const { return m_prefix; }
    // The host path of a drive path ("c:\x" -> PREFIX/drive_c/x).
    std::string host(std::string_view drivePath) const;
    // Writes a host file, creating its folders.
    static void writeHost(const std::string& hostPath, std::string_view bytes);
    static std::string readHost(const std::string& hostPath);
    // A container as an encryption leaves it: `bytes` as `name` in the folder (a drive path), the
    // same bytes as its backup copy in the default backup folder, and the record in paths.dat.
    void writeRecordedContainer(const std::string& folder, const std::string& name,
                                std::string_view bytes) const;

private:
    std::string m_prefix;
};

} // namespace morvane::test
