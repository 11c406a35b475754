// morvane-cli delete-system is killed, or made to fail, at every write, flush, rename and
// delete.  Whatever it left, running it again must still get rid of every key file: no key may
// stay on the disk where Delete can no longer reach it.

#include "cli/CliHere.h"
#include "common/FixedFolders.h"
#include "support/CliProcess.h"
#include "support/TempPrefix.h"
#include "support/TestHost.h"
#include "support/TestSystem.h"

#include <filesystem>

namespace morvane::test
{
namespace
{

namespace fs = std::filesystem;

class DeleteSystemFaultTest : public TempPrefixTest
{
protected:
    void SetUp() override
    {
        TempPrefixTest::SetUp();
        ASSERT_TRUE(EnsureFixedFolders().ok());
        m_system = host(SystemFolder);
    }

    // In a process of its own, which a fault may kill.
    CliOutcome deleteSystem(const std::string& fault = {})
    {
        return RunCliProcess(MORVANE_CLI, {"delete-system", "--yes"}, fault, prefix());
    }
    // In this process, where a fault can only fail an operation.
    static CliOutcome DeleteSystemHere(const std::string& fault = {})
    {
        return RunCliHere({"delete-system", "--yes"}, fault);
    }

    void freshSystem()
    {
        fs::remove_all(m_system);
        ASSERT_TRUE(EnsureFixedFolders().ok());
        WriteTestSystem({.depth = 3, .key1Files = 2, .k2Records = 2, .k3Records = 2});
    }

    // The System files that still stand, k1.dat aside (hidden temporary files hold no keys).
    std::vector<std::string> keysLeft() const
    {
        std::vector<std::string> left;
        for (const char* name :
             {"K101.bin", "K102.bin", "k2.dat", "k3.bin", "sysname.dat", "sysdepth.dat"}) {
            if (fs::exists(fs::path(m_system) / name))
                left.push_back(name);
        }
        return left;
    }

    // Run again, Delete removes whatever key is left; it may only find nothing to delete when
    // nothing is left.
    void expectFinishedByAnotherDelete(const std::string& when)
    {
        const CliOutcome again = deleteSystem();
        EXPECT_EQ(keysLeft(), std::vector<std::string>{}) << when << ": " << again.err;
        EXPECT_EQ(readHost(m_system + "/k1.dat"), " 0\r\n") << when;
        if (again.exitCode != 0) {
            EXPECT_EQ(again.err, "No System Files to Delete\nSystem is still present\n") << when;
        }
    }

    std::string m_system;
};

TEST_F(DeleteSystemFaultTest, InterruptedDeleteCanBeFinished)
{
    int kills = 0;
    for (int at = 1;; ++at) {
        freshSystem();
        const CliOutcome stopped = deleteSystem("kill:" + std::to_string(at));
        const std::string when = "killed at operation " + std::to_string(at);
        if (!stopped.killed) {
            EXPECT_EQ(stopped.exitCode, 0) << stopped.err;
            EXPECT_TRUE(keysLeft().empty());
            break;
        }
        ++kills;
        expectFinishedByAnotherDelete(when);
        ASSERT_LT(at, 300);
    }
    EXPECT_GT(kills, 10);
}

TEST_F(DeleteSystemFaultTest, FailedDeleteIsReportedAndCanBeRetried)
{
    int failures = 0;
    for (int at = 1;; ++at) {
        freshSystem();
        const CliOutcome failed = DeleteSystemHere("fail:" + std::to_string(at));
        const std::string when = "failing at operation " + std::to_string(at);
        ASSERT_FALSE(failed.killed);
        if (failed.exitCode == 0) {
            // Every failure is reported: a run that succeeds made it past the last operation.
            EXPECT_EQ(failed.out, "System has been Deleted\n") << when;
            EXPECT_TRUE(keysLeft().empty()) << when;
            break;
        }
        ++failures;
        EXPECT_EQ(failed.exitCode, 2) << when;
        EXPECT_NE(failed.err.find(DiskFullReason()), std::string::npos)
            << when << ": " << failed.err;
        expectFinishedByAnotherDelete(when);
        ASSERT_LT(at, 300);
    }
    EXPECT_GT(failures, 10);
}

} // namespace
} // namespace morvane::test
