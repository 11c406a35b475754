#include "platform/RunLock.h"

#include "support/TempPrefix.h"

#include <string>

namespace morvane::platform
{
namespace
{

using namespace morvane::test;

class RunLockTest : public TempPrefixTest
{
protected:
    // The stamp a holder of the lock finds, up to `length` bytes of it.
    static std::string StampFound(RunLock& lock, std::size_t length)
    {
        const auto stamp = lock.readStamp(length);
        EXPECT_TRUE(stamp.ok()) << stamp.failure().text;
        return stamp.ok() ? *stamp : std::string("(unread)");
    }

    const std::string m_path = "c:\\runs.lock";
};

// The lock goes with its holder and its file stays: the stamp one holder leaves, read through the
// lock it holds, is what the next one finds.
TEST_F(RunLockTest, TheNextHolderFindsTheStampTheLastOneLeft)
{
    {
        auto first = RunLock::Take(m_path);
        ASSERT_TRUE(first.ok()) << first.failure().text;
        EXPECT_EQ(StampFound(*first, 8), "");
        ASSERT_TRUE(first->writeStamp("the first holder").ok());
        EXPECT_FALSE(RunLock::Take(m_path).ok());
    }
    {
        auto second = RunLock::Take(m_path);
        ASSERT_TRUE(second.ok()) << second.failure().text;
        EXPECT_EQ(StampFound(*second, 9), "the first");
        EXPECT_EQ(StampFound(*second, 64), "the first holder");
        ASSERT_TRUE(second->writeStamp("a second").ok());
        EXPECT_EQ(StampFound(*second, 8), "a second");
    }
    auto third = RunLock::Take(m_path);
    ASSERT_TRUE(third.ok()) << third.failure().text;
    EXPECT_EQ(StampFound(*third, 8), "a second");
}

} // namespace
} // namespace morvane::platform
