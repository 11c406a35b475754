#include "windowlogic/WindowLock.h"

#include "common/FixedFolders.h"
#include "platform/DriveMap.h"
#include "platform/RunLock.h"
#include "support/TempPrefix.h"

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace morvane::test
{
namespace
{

class WindowLockTest : public TempPrefixTest
{
protected:
    void SetUp() override
    {
        TempPrefixTest::SetUp();
        ASSERT_TRUE(EnsureFixedFolders().ok());
    }

    // Makes the process's drives those of a prefix, its folders laid out, as a Morvane started
    // with BRISEL_PREFIX naming it would have them.
    static void usePrefix(const std::string& folder)
    {
        auto map = platform::DriveMap::Open(folder);
        ASSERT_TRUE(map.ok()) << map.failure().text;
        platform::UseDrives(std::move(*map));
        ASSERT_TRUE(EnsureFixedFolders().ok());
    }

    static void expectAlreadyRunning(const Result<platform::RunLock>& lock)
    {
        ASSERT_FALSE(lock.ok());
        EXPECT_EQ(lock.failure().title, "Already Running");
        EXPECT_EQ(lock.failure().text,
                  "Morvane is already running on this computer.  Use the window that is open.");
    }
};

TEST_F(WindowLockTest, ASecondWindowOnThePrefixIsRefusedAndOnAnotherPrefixIsNot)
{
    const auto first = TakeWindowLock();
    ASSERT_TRUE(first.ok()) << first.failure().text;
    struct stat info {
    };
    ASSERT_EQ(stat(host("c:\\brisel\\hard\\window.lock").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    expectAlreadyRunning(TakeWindowLock());
    // The runs' lock is another file: the window's own runs and morvane-cli's are not refused.
    EXPECT_TRUE(platform::RunLock::Take(std::string(AppFolder) + "lock.dat").ok());

    usePrefix(prefix() + "/other");
    EXPECT_TRUE(TakeWindowLock().ok());
    usePrefix(prefix());
    expectAlreadyRunning(TakeWindowLock());
}

// However the holder ends, closed or killed, the next Morvane gets the lock.
TEST_F(WindowLockTest, TheLockGoesWithItsHolder)
{
    {
        const auto closed = TakeWindowLock();
        ASSERT_TRUE(closed.ok()) << closed.failure().text;
        expectAlreadyRunning(TakeWindowLock());
    }
    EXPECT_TRUE(TakeWindowLock().ok());

    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        const auto held = TakeWindowLock();
        const char taken = held.ok() ? 'y' : 'n';
        (void)!write(ready[1], &taken, 1);
        while (true)
            pause();
    }
    close(ready[1]);
    char taken = 0;
    ASSERT_EQ(read(ready[0], &taken, 1), 1);
    close(ready[0]);
    EXPECT_EQ(taken, 'y');
    expectAlreadyRunning(TakeWindowLock());
    kill(holder, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(holder, &status, 0), holder);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(TakeWindowLock().ok());
}

} // namespace
} // namespace morvane::test
