#include "stream/BackgroundHmac.h"

#include "support/RandomBytes.h"

#include <gtest/gtest.h>
#include <vector>

namespace morvane::test
{
namespace
{

const std::vector<std::uint8_t> Key = RandomBytes(32, 5);

platform::Sha256Code DirectCode(const std::vector<std::uint8_t>& data)
{
    auto hash = platform::HmacSha256::Start(Key);
    EXPECT_TRUE(hash.ok());
    hash->update(data.data(), data.size());
    return *hash->finish();
}

// Fed in pieces of the given sizes, taken in turn, from a scratch buffer that is overwritten as
// soon as each update returns: the code must be that of the bytes as they were fed.
platform::Sha256Code BackgroundCode(const std::vector<std::uint8_t>& data,
                                    const std::vector<std::size_t>& pieces)
{
    auto hash = platform::HmacSha256::Start(Key);
    EXPECT_TRUE(hash.ok());
    BackgroundHmac background(std::move(*hash));
    std::vector<std::uint8_t> scratch;
    for (std::size_t at = 0, turn = 0; at < data.size(); ++turn) {
        const std::size_t size = std::min(pieces[turn % pieces.size()], data.size() - at);
        scratch.assign(data.begin() + static_cast<std::ptrdiff_t>(at),
                       data.begin() + static_cast<std::ptrdiff_t>(at + size));
        background.update(scratch.data(), scratch.size());
        std::fill(scratch.begin(), scratch.end(), std::uint8_t{0});
        at += size;
    }
    auto code = background.finish();
    EXPECT_TRUE(code.ok());
    return *code;
}

// Sizes around the thread's buffers (a megabyte each, three of them), and more bytes than they
// hold at once, so that the feeding thread waits for the hashing one.
TEST(BackgroundHmacTest, GivesTheCodeOfWhatWasFedInAnyPieces)
{
    constexpr std::size_t MiB = 1 << 20;
    const auto data = RandomBytes(5 * MiB + 12345, 9);
    struct Case {
        const char* name;
        std::size_t length;
        std::vector<std::size_t> pieces;
    };
    const Case cases[] = {
        {"nothing", 0, {1}},
        {"a few bytes one at a time", 1000, {1}},
        {"whole", data.size(), {data.size()}},
        {"a buffer's size", data.size(), {MiB}},
        {"a byte over a buffer", data.size(), {MiB + 1}},
        {"a byte short of a buffer", data.size(), {MiB - 1}},
        {"mixed", data.size(), {7, 3 * MiB, 64, MiB / 2 + 3, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> fed(data.begin(),
                                            data.begin() + static_cast<std::ptrdiff_t>(c.length));
        EXPECT_EQ(BackgroundCode(fed, c.pieces), DirectCode(fed));
    }
}

// Moved with bytes still waiting to be hashed, it hashes on; one dropped unfinished stops its
// thread (the sanitized build also sees that nothing leaks).
TEST(BackgroundHmacTest, KeepsWhatWasFedWhenMovedAndStopsWhenDropped)
{
    const auto data = RandomBytes(4 << 20, 3);
    auto hash = platform::HmacSha256::Start(Key);
    ASSERT_TRUE(hash.ok());
    BackgroundHmac background(std::move(*hash));
    background.update(data.data(), data.size() - 10);
    BackgroundHmac moved(std::move(background));
    moved.update(data.data() + data.size() - 10, 10);
    auto code = moved.finish();
    ASSERT_TRUE(code.ok());
    EXPECT_EQ(*code, DirectCode(data));

    auto dropped = platform::HmacSha256::Start(Key);
    ASSERT_TRUE(dropped.ok());
    BackgroundHmac unfinished(std::move(*dropped));
    unfinished.update(data.data(), data.size());
}

} // namespace
} // namespace morvane::test
