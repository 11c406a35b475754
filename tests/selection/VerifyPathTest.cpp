#include "selection/VerifyPath.h"

#include "support/TempPrefix.h"
#include "support/TestHost.h"

#include <filesystem>

namespace morvane::test
{
namespace
{

class VerifyPathTest : public TempPrefixTest
{
protected:
    // The host path of the prefix, written as a path on drive Z:.
    std::string onDriveZ(const std::string& hostPath) const
    {
        // On Windows z: is the root of the system's drive, which holds the prefix.
        std::string path = "z:" + (OnWindows ? hostPath.substr(2) : hostPath);
        for (char& c : path) {
            if (c == '/')
                c = '\\';
        }
        return path;
    }
};

TEST_F(VerifyPathTest, RefusesProtectedFolders)
{
    struct Case {
        std::string path;
        bool windowsFolder;
        bool allowed;
    };
    const std::vector<Case> cases = {
        {"C:\\", true, false},
        {"c:\\", true, false},
        {"c:", true, false},
        {"C:/", true, false},
        {"c:\\\\", true, false},
        {onDriveZ(prefix() + "/drive_c"), true, false},
        {"d:\\", true, true},
        {"c:\\data", true, true},
        {"c:\\brisel\\hard\\temp", true, false},
        {"C:\\Brisel", true, false},
        {"c:\\windows\\system", true, false},
        {"c:\\windows\\profiles\\ann\\my documents", true, true},
        {"c:\\windows\\profiles\\ann\\personal", true, true},
        {"c:\\windows\\mydocu~1", true, true},
        {"c:\\windowsold", true, false},
        {"c:\\windows\\system", false, true},
        {"c:\\winnt\\system32", false, false},
        {"c:\\my files", false, true},
        {onDriveZ(prefix()), true, false},
        {onDriveZ(prefix() + "/dosdevices"), true, false},
        {onDriveZ(prefix() + "/drive_c/data"), true, true},
        {onDriveZ(prefix() + "/drive_c/brisel/hard"), true, false},
        {"h:\\documents", true, true},
    };
    // The host's own folders, under the drive that reaches the whole machine.
    const std::vector<Case> hostCases =
        OnWindows ? std::vector<Case>{{"z:\\windows", true, false},
                                      {"Z:\\Windows\\System32", true, false},
                                      {"z:\\windowsold", true, true},
                                      {"z:\\tmp", true, true}}
                  : std::vector<Case>{{"z:\\etc", true, false},      {"Z:\\usr\\lib", true, false},
                                      {"z:\\proc\\1", true, false},  {"z:\\lib64", true, false},
                                      {"z:\\libraries", true, true}, {"z:\\tmp", true, true}};
    for (const auto& list : {cases, hostCases}) {
        for (const auto& c : list) {
            std::string path = c.path;
            EXPECT_EQ(VerifyPath(path, c.windowsFolder), c.allowed) << c.path;
        }
    }
}

// A folder is judged by what it is, not by how it is reached: a link anywhere below a drive's
// root leads to the folder it stands for, also where the path goes on below it to what does not
// exist yet.
TEST_F(VerifyPathTest, LinksBelowTheRootLeadWhereTheyPoint)
{
    MORVANE_LINUX_ONLY("symbolic links");
    namespace fs = std::filesystem;
    fs::create_directories(host("c:\\data\\plain"));
    fs::create_directories(host("c:\\brisel\\hard"));
    fs::create_directory_symlink("/etc", host("c:\\") + "/to-etc");
    fs::create_directory_symlink(host("c:\\brisel\\hard"), host("c:\\data") + "/to-program");
    fs::create_directory_symlink(host("c:\\data\\plain"), host("c:\\") + "/to-plain");
    const std::pair<const char*, bool> cases[] = {
        {"c:\\to-etc", false},           {"c:\\to-etc\\not\\yet", false},
        {"c:\\data\\to-program", false}, {"c:\\data\\to-program\\temp", false},
        {"c:\\to-plain", true},          {"c:\\to-plain\\new", true},
        {"c:\\data\\plain", true},
    };
    for (const auto& [given, allowed] : cases) {
        std::string path = given;
        EXPECT_EQ(VerifyPath(path, true), allowed) << given;
    }
}

TEST_F(VerifyPathTest, LowerCasesThePath)
{
    std::string path = "C:\\My Files\\ABC";
    EXPECT_TRUE(VerifyPath(path, true));
    EXPECT_EQ(path, "c:\\my files\\abc");
}

TEST_F(VerifyPathTest, WindowsFolderCountsOnlyWithFilesInIt)
{
    EXPECT_FALSE(HasWindowsFolder());
    writeHost(host("c:\\windows") + "/sub/deeper.txt", "x");
    EXPECT_FALSE(HasWindowsFolder());
    writeHost(host("c:\\windows") + "/win.ini", "x");
    EXPECT_TRUE(HasWindowsFolder());
}

} // namespace
} // namespace morvane::test
