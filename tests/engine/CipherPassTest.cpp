/*
 * Tests the cipher pass against itself and against files. The block calls Encipher and Decipher
 * must match the byte calls EncipherByte and DecipherByte, however the data is cut. EncryptFile
 * and DecryptFile must round-trip files whose sizes sit at and around record edges, report
 * progress by whole records and leave no output when they fail. Every test first writes a test
 * system with WriteTestSystem. Each pass then gets its own KeySchedule from Build, so the paths
 * being compared start from the same point.
 */
#include "engine/CipherPass.h"
#include "platform/FileOps.h"
#include "support/TempPrefix.h"
#include "support/TestSystem.h"

#include <random>

namespace morvane::test {
namespace {

// Gives the same bytes for the same seed, so a case can rebuild its plaintext; the cast keeps only
// the low 8 bits of each 32-bit draw.
std::vector<std::uint8_t> RandomBytes(std::size_t size, std::uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes(size);
    for (auto& byte : bytes)
        byte = static_cast<std::uint8_t>(random());
    return bytes;
}

class CipherPassTest : public TempPrefixTest {
protected:
    // A failed build records its failure text and hands back KeySchedule(depth), so the test goes
    // on and fails at its comparisons; the ternary avoids calling failure() on a result that
    // succeeded.
    KeySchedule Build(int depth, const KeyTexts& keys, CipherDirection direction)
    {
        auto schedule = BuildKeySchedule(keys, depth, direction);
        EXPECT_TRUE(schedule.ok()) << (schedule.ok() ? "" : schedule.failure().text);
        return schedule.ok() ? std::move(*schedule) : KeySchedule(depth);
    }
};

// The block path must give exactly the bytes of the byte-by-byte cipher, however the data is cut
// into blocks, across many shifts and at every depth.
TEST_F(CipherPassTest, BlocksAgreeWithTheByteCipher)
{
    struct Case {
        TestSystem system;
        std::size_t size;
    };
    // Each case pairs a test system, of which the loop reads only depth and seed, with a data
    // length.
    const Case cases[] = {
        {{3, 1, 2, 2, 5, 10, 11}, 40000},
        {{20, 2, 3, 3, 50, 50, 12}, 30000},
        {{20, 1, 2, 2, 25, 25, 13}, 30000},
        {{200, 1, 2, 2, 50, 50, 14}, 6000},
    };
    for (const auto& c : cases) {
        WriteTestSystem(c.system);
        // Seeded from the system's seed, so the pattern of cuts repeats from run to run.
        std::mt19937 cuts(c.system.seed);
        for (const KeyTexts& keys : {KeyTexts{"1", "1", "1"}, KeyTexts{"1", "2", "2"}}) {
            const auto plain = RandomBytes(c.size, c.system.seed);
            KeySchedule bytewise = Build(c.system.depth, keys, CipherDirection::Encrypt);
            KeySchedule blockwise = Build(c.system.depth, keys, CipherDirection::Encrypt);
            std::vector<std::uint8_t> expected(plain.size());
            for (std::size_t i = 0; i < plain.size(); ++i)
                expected[i] = bytewise.EncipherByte(plain[i]);
            std::vector<std::uint8_t> actual = plain;
            for (std::size_t done = 0; done < actual.size();) {
                // Each cut is 1 to 3000 bytes, clipped to what is left: with 40000 bytes the block
                // edges fall at many offsets, and the last cut is often shorter than its draw.
                const std::size_t cut = std::min<std::size_t>(cuts() % 3000 + 1, actual.size() - done);
                blockwise.Encipher(actual.data() + done, cut);
                done += cut;
            }
            ASSERT_EQ(actual, expected) << "depth " << c.system.depth;

            // Decrypting is checked both ways against the plaintext: byte by byte, and as one
            // in-place Decipher call over the whole buffer.
            KeySchedule byteBack = Build(c.system.depth, keys, CipherDirection::Decrypt);
            KeySchedule blockBack = Build(c.system.depth, keys, CipherDirection::Decrypt);
            std::vector<std::uint8_t> back(expected.size());
            for (std::size_t i = 0; i < expected.size(); ++i)
                back[i] = byteBack.DecipherByte(expected[i]);
            EXPECT_EQ(back, plain);
            blockBack.Decipher(expected.data(), expected.size());
            EXPECT_EQ(expected, plain);
        }
    }
}

TEST_F(CipherPassTest, FilesRoundTripAtEveryRecordBoundary)
{
    WriteTestSystem({20, 1, 2, 2, 50, 50, 21});
    // 999, 1000 and 1001 straddle a record edge, 0 and 1 are the smallest inputs, and 3'000'001
    // spans many blocks with a remainder.
    for (std::size_t size : {0u, 1u, 999u, 1000u, 1001u, 2500u, 3'000'001u}) {
        const auto plain = RandomBytes(size, static_cast<std::uint32_t>(size));
        writeHost(host("c:\\data\\plain"), std::string(plain.begin(), plain.end()));
        KeySchedule encrypt = Build(20, {"1", "2", "1"}, CipherDirection::Encrypt);
        ASSERT_TRUE(EncryptFile(encrypt, "c:\\data\\plain", "c:\\data\\enc").ok());
        const std::string enciphered = readHost(host("c:\\data\\enc"));
        // Enciphering adds no bytes, so the output is exactly as long as the input.
        EXPECT_EQ(enciphered.size(), size);
        // Only larger files must differ, because very short output could match its input by
        // chance.
        if (size > 100) {
            EXPECT_NE(enciphered, std::string(plain.begin(), plain.end()));
        }
        KeySchedule decrypt = Build(20, {"1", "2", "1"}, CipherDirection::Decrypt);
        ASSERT_TRUE(DecryptFile(decrypt, "c:\\data\\enc", "c:\\data\\back").ok());
        EXPECT_EQ(readHost(host("c:\\data\\back")), std::string(plain.begin(), plain.end()))
            << size;
    }
}

TEST_F(CipherPassTest, EachOutputByteDependsOnlyOnItsInputByteAndPosition)
{
    WriteTestSystem({20, 1, 3, 3, 50, 50, 31});
    auto first = RandomBytes(5000, 1);
    auto second = first;
    // Every byte from 3000 on is changed, and nothing before it.
    for (std::size_t i = 3000; i < second.size(); ++i)
        second[i] ^= 0x5a;
    KeySchedule one = Build(20, {"1", "3", "2"}, CipherDirection::Encrypt);
    KeySchedule two = Build(20, {"1", "3", "2"}, CipherDirection::Encrypt);
    one.Encipher(first.data(), first.size());
    two.Encipher(second.data(), second.size());
    // The first 3000 output bytes match, so no output byte depends on input that comes after it.
    EXPECT_TRUE(std::equal(first.begin(), first.begin() + 3000, second.begin()));
    EXPECT_NE(first[3000], second[3000]);

    // Another record gives another container.
    auto third = RandomBytes(5000, 1);
    KeySchedule other = Build(20, {"1", "2", "2"}, CipherDirection::Encrypt);
    other.Encipher(third.data(), third.size());
    EXPECT_NE(third, first);
}

TEST_F(CipherPassTest, ReportsProgressByWholeRecords)
{
    WriteTestSystem({3, 1, 1, 1, 5, 10, 41});
    struct Case {
        std::size_t size;
        std::vector<int> reported;
    };
    std::vector<int> everyPercent;
    for (int p = 0; p <= 100; ++p)
        everyPercent.push_back(p);
    // The lists follow whole records done × 100 / whole records, truncated: 2500 bytes gives 0,
    // 50, 100, and 2 of 3 records gives 66; under one whole record only 0 is reported, and large
    // files report each percent exactly once.
    const Case cases[] = {
        {0, {0}},
        {999, {0}},
        {2500, {0, 50, 100}},
        {3000, {0, 33, 66, 100}},
        {150'000, everyPercent},
        {5'000'000, everyPercent},
    };
    for (const auto& c : cases) {
        writeHost(host("c:\\data\\plain"), std::string(c.size, 'x'));
        KeySchedule schedule = Build(3, {"1", "1", "1"}, CipherDirection::Encrypt);
        std::vector<int> reported;
        int yields = 0;
        const ProgressObserver observer{[&](int percent) { reported.push_back(percent); },
                                        [&] { ++yields; }};
        ASSERT_TRUE(EncryptFile(schedule, "c:\\data\\plain", "c:\\data\\enc", observer).ok());
        EXPECT_EQ(reported, c.reported) << c.size;
        // One yield per PassBlockSize block, rounded up, and none for an empty file.
        EXPECT_EQ(yields, static_cast<int>((c.size + PassBlockSize - 1) / PassBlockSize));
    }
}

TEST_F(CipherPassTest, FailedPassLeavesNoOutput)
{
    WriteTestSystem({3, 1, 1, 1, 5, 10, 51});
    KeySchedule schedule = Build(3, {"1", "1", "1"}, CipherDirection::Encrypt);
    const Status passed = EncryptFile(schedule, "c:\\data\\missing", "c:\\brisel\\out");
    ASSERT_FALSE(passed.ok());
    // The failure text names the input path that could not be read.
    EXPECT_NE(passed.failure().text.find("c:\\data\\missing"), std::string::npos);
    EXPECT_FALSE(platform::FileExists("c:\\brisel\\out"));
}

} // namespace
} // namespace morvane::test
