// morvane-cli create-system and restore-system are killed at every write, flush, rename and
// delete.  Whatever is left, the System in place is none or the whole new one, never a part of
// one; and a part never stops the next Create or Restore, which then completes.

#include "common/FixedFolders.h"
#include "keysystem/SystemWriteMark.h"
#include "support/CliProcess.h"
#include "support/TempPrefix.h"
#include "support/TestHost.h"

#include <filesystem>

namespace morvane::test
{
namespace
{

namespace fs = std::filesystem;

class SystemWriteCrashTest : public TempPrefixTest
{
protected:
    void SetUp() override
    {
        TempPrefixTest::SetUp();
        // The System a Restore brings back, copied away and gone from its place.
        ASSERT_EQ(cli({"create-system", "--name", "Saved", "--key1-count", "2", "--depth", "3",
                       "--key2-count", "2", "--key3-count", "2"})
                      .exitCode,
                  0);
        fs::create_directories(host("c:\\saved"));
        ASSERT_EQ(cli({"copy-system", "c:\\saved"}).exitCode, 0);
        noSystem();
    }

    CliOutcome cli(const std::vector<std::string>& args, const std::string& fault = {})
    {
        return RunCliProcess(MORVANE_CLI, args, fault, prefix());
    }

    void noSystem()
    {
        fs::remove_all(host(SystemFolder));
        fs::create_directories(host(SystemFolder));
        fs::remove(host(SystemWriteMarkPath()));
    }

    std::string shown() { return cli({"show-system"}).out; }

    // No System: none shown, or a name without keys (Create writes the name before anything).
    static bool IsNoSystem(const std::string& shown)
    {
        return shown.rfind("No System Present", 0) == 0 ||
               shown.find("Key Component 1: 0\nKey Component 2: 0\nKey Component 3: 0\n") !=
                   std::string::npos;
    }
};

TEST_F(SystemWriteCrashTest, AKilledCreateOrRestoreLeavesNoPartOfASystem)
{
    struct Case {
        const char* name;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"create",
         {"create-system", "--name", "New", "--key1-count", "3", "--depth", "3", "--key2-count",
          "2", "--key3-count", "2"}},
        {"restore", {"restore-system", "c:\\saved"}},
    };
    for (const auto& [name, args] : cases) {
        noSystem();
        ASSERT_EQ(cli(args).exitCode, 0) << name;
        const std::string whole = shown();
        int kills = 0;
        for (int at = 1;; ++at) {
            noSystem();
            const CliOutcome stopped = cli(args, "kill:" + std::to_string(at));
            const std::string when =
                std::string(name) + " killed at operation " + std::to_string(at);
            if (!stopped.killed) {
                EXPECT_EQ(stopped.exitCode, 0) << when << ": " << stopped.err;
                break;
            }
            ++kills;
            const std::string left = shown();
            if (left == whole)
                continue; // killed after its commit point
            EXPECT_TRUE(IsNoSystem(left)) << when << ": " << left;
            const CliOutcome again = cli(args);
            EXPECT_EQ(again.exitCode, 0) << when << ": " << again.err;
            EXPECT_EQ(shown(), whole) << when;
            ASSERT_LT(at, 500);
        }
        EXPECT_GT(kills, 5) << name;
    }
}

} // namespace
} // namespace morvane::test
