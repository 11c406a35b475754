/*
 * Tests the block cipher pass against the byte-at-a-time cipher of a KeySchedule: block calls cut
 * at random sizes, whole-file EncryptFile and DecryptFile round trips, progress and yield reports,
 * threaded RunCipherPass runs, the named cipher paths, and failures. Each test first writes a key
 * system, with WriteTestSystem or the key writers, because BuildKeySchedule reads it. Schedules
 * carry their position, so every comparison starts from freshly built schedules with the same
 * keys, depth and direction. MemorySource and MemorySink serve and collect bytes in memory and
 * record how often and from which threads they are called. This lets a test check where a threaded
 * pass does its I/O and where it stops after an injected failure.
 */
#include "stream/CipherPass.h"

#include "keysystem/KeyLoader.h"
#include "platform/FileOps.h"
#include "support/RandomBytes.h"
#include "support/TempPrefix.h"
#include "support/TestSystem.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <random>
#include <set>
#include <thread>

namespace morvane::test
{
namespace
{

// Bytes in memory, noting the threads that read them; a read may be made to fail.
class MemorySource : public ByteSource
{
public:
    // Keeps a pointer into bytes rather than a copy, so the vector must outlive the source. The
    // length caps how much is served and may be less than the vector to make the source end early.
    explicit MemorySource(const std::vector<std::uint8_t>& bytes, std::size_t length)
        : m_bytes(bytes.data()), m_length(length)
    {
    }
    // Every call is counted, the failing one included, so reads equals the number of calls made.
    // The call whose number equals failingRead fails without moving the position. Any other call
    // copies up to size bytes and returns fewer, down to zero, once the length is used up.
    Result<std::size_t> read(std::uint8_t* buffer, std::size_t size) override
    {
        threads.insert(std::this_thread::get_id());
        if (++reads == failingRead)
            return Failure{"read failed", "File Error"};
        size = std::min(size, m_length - m_at);
        std::memcpy(buffer, m_bytes + m_at, size);
        m_at += size;
        return size;
    }

    // The counter is raised before the comparison, so no call ever matches zero; zero therefore
    // means no read fails.
    std::size_t failingRead = 0;
    std::size_t reads = 0;
    // Holds the id of each thread that called read, so a test can compare this set with the
    // calling thread alone.
    std::set<std::thread::id> threads;

private:
    const std::uint8_t* m_bytes;
    std::size_t m_length;
    std::size_t m_at = 0;
};

// Appends written bytes in call order. Like the source, it counts every call and fails the call
// whose number equals failingWrite, keeping none of that call's bytes.
class MemorySink : public ByteSink
{
public:
    Status write(const std::uint8_t* buffer, std::size_t size) override
    {
        threads.insert(std::this_thread::get_id());
        if (++writes == failingWrite)
            return Failure{"write failed", "File Error"};
        bytes.insert(bytes.end(), buffer, buffer + size);
        return {};
    }

    std::size_t failingWrite = 0;
    std::size_t writes = 0;
    std::vector<std::uint8_t> bytes;
    std::set<std::thread::id> threads;
};

// What a pass told its observer, and from which threads.
struct Observed {
    // Percents in the order they were reported, for exact comparison with a single-threaded run or
    // an expected list.
    std::vector<int> progress;
    int yields = 0;
    std::set<std::thread::id> threads;
    // Both callbacks capture this, so the Observed must outlive the pass that is given the
    // observer. The first callback records percents and the second counts yields, and each notes
    // its calling thread.
    ProgressObserver observer()
    {
        return {[this](int percent) {
                    progress.push_back(percent);
                    threads.insert(std::this_thread::get_id());
                },
                [this] {
                    ++yields;
                    threads.insert(std::this_thread::get_id());
                }};
    }
};

// The reference result: advances the given schedule one byte at a time, so callers pass a freshly
// built schedule that no other comparison uses.
std::vector<std::uint8_t> Bytewise(KeySchedule& schedule, const std::vector<std::uint8_t>& in)
{
    std::vector<std::uint8_t> out(in.size());
    for (std::size_t i = 0; i < in.size(); ++i)
        out[i] = schedule.encipherByte(in[i]);
    return out;
}

class CipherPassTest : public TempPrefixTest
{
protected:
    // The tests build schedules twice from the same keys, depth and direction and treat them as
    // equal starting points. A refused build is reported with its failure text before the
    // dereference ends the test.
    KeySchedule build(int depth, const KeyTexts& keys, CipherDirection direction)
    {
        auto schedule = BuildKeySchedule(keys, depth, direction);
        EXPECT_TRUE(schedule.ok()) << (schedule.ok() ? "" : schedule.failure().text);
        return std::move(*schedule); // throws, failing the test, when it was refused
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
    // Each system is written before its schedules are built. Its seed also seeds the random cuts
    // and the plain bytes, so a failing case repeats exactly.
    const Case cases[] = {
        {{3, 1, 2, 2, 5, 10, 11}, 40000},
        {{20, 2, 3, 3, 50, 50, 12}, 30000},
        {{20, 1, 2, 2, 25, 25, 13}, 30000},
        {{200, 1, 2, 2, 50, 50, 14}, 6000},
    };
    for (const auto& c : cases) {
        WriteTestSystem(c.system);
        std::mt19937 cuts(c.system.seed);
        for (const KeyTexts& keys : {KeyTexts{"1", "1", "1"}, KeyTexts{"1", "2", "2"}}) {
            const auto plain = RandomBytes(c.size, c.system.seed);
            KeySchedule bytewise = build(c.system.depth, keys, CipherDirection::Encipher);
            KeySchedule blockwise = build(c.system.depth, keys, CipherDirection::Encipher);
            std::vector<std::uint8_t> expected(plain.size());
            for (std::size_t i = 0; i < plain.size(); ++i)
                expected[i] = bytewise.encipherByte(plain[i]);
            std::vector<std::uint8_t> actual = plain;
            // Cuts run from 1 to 3000 bytes, and the last is shortened to what is left. The
            // schedule's position must therefore carry across encipher calls for the result to
            // match the byte cipher.
            for (std::size_t done = 0; done < actual.size();) {
                const std::size_t cut =
                    std::min<std::size_t>(cuts() % 3000 + 1, actual.size() - done);
                blockwise.encipher(actual.data() + done, cut);
                done += cut;
            }
            ASSERT_EQ(actual, expected) << "depth " << c.system.depth;

            // Deciphering is checked both ways. The block decipher works in place, so afterwards
            // expected must hold the plain bytes again.
            KeySchedule byteBack = build(c.system.depth, keys, CipherDirection::Decipher);
            KeySchedule blockBack = build(c.system.depth, keys, CipherDirection::Decipher);
            std::vector<std::uint8_t> back(expected.size());
            for (std::size_t i = 0; i < expected.size(); ++i)
                back[i] = byteBack.decipherByte(expected[i]);
            EXPECT_EQ(back, plain);
            blockBack.decipher(expected.data(), expected.size());
            EXPECT_EQ(expected, plain);
        }
    }
}

TEST_F(CipherPassTest, FilesRoundTripAtEveryRecordBoundary)
{
    WriteTestSystem({20, 1, 2, 2, 50, 50, 21});
    // The expected progress lists below imply 1000-byte records. These sizes cover empty input, a
    // single byte, one byte either side of a record, a partial record and one byte past three
    // thousand records.
    for (std::size_t size : {0u, 1u, 999u, 1000u, 1001u, 2500u, 3'000'001u}) {
        const auto plain = RandomBytes(size, static_cast<std::uint32_t>(size));
        writeHost(host("c:\\data\\plain"), std::string(plain.begin(), plain.end()));
        KeySchedule encrypt = build(20, {"1", "2", "1"}, CipherDirection::Encipher);
        ASSERT_TRUE(EncryptFile(encrypt, "c:\\data\\plain", "c:\\data\\enc").ok());
        const std::string enciphered = readHost(host("c:\\data\\enc"));
        // The output is exactly as long as the input, so the container adds no header or padding.
        EXPECT_EQ(enciphered.size(), size);
        // Only longer outputs are required to differ from their input; a one-byte output matches
        // by chance one time in 256.
        if (size > 100) {
            EXPECT_NE(enciphered, std::string(plain.begin(), plain.end()));
        }
        KeySchedule decrypt = build(20, {"1", "2", "1"}, CipherDirection::Decipher);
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
    // Bytes from 3000 on are flipped. Identical output before 3000 shows no byte depends on later
    // input, and a difference at 3000 shows a byte depends on its own input.
    for (std::size_t i = 3000; i < second.size(); ++i)
        second[i] ^= 0x5a;
    KeySchedule one = build(20, {"1", "3", "2"}, CipherDirection::Encipher);
    KeySchedule two = build(20, {"1", "3", "2"}, CipherDirection::Encipher);
    one.encipher(first.data(), first.size());
    two.encipher(second.data(), second.size());
    EXPECT_TRUE(std::equal(first.begin(), first.begin() + 3000, second.begin()));
    EXPECT_NE(first[3000], second[3000]);

    // Another record gives another container.
    auto third = RandomBytes(5000, 1);
    // Changing only the second key text changes the output for the same input.
    KeySchedule other = build(20, {"1", "2", "2"}, CipherDirection::Encipher);
    other.encipher(third.data(), third.size());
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
    // These lists imply that percents count whole records only, with truncation. 2500 bytes make
    // two records, reported as 50 and 100, and 3000 bytes make three, reported as 33, 66 and 100.
    // 999 bytes make none, so only the opening 0 comes. With 150 records every percent appears
    // exactly once, so repeats must be dropped.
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
        KeySchedule schedule = build(3, {"1", "1", "1"}, CipherDirection::Encipher);
        std::vector<int> reported;
        int yields = 0;
        const ProgressObserver observer{[&](int percent) { reported.push_back(percent); },
                                        [&] { ++yields; }};
        ASSERT_TRUE(EncryptFile(schedule, "c:\\data\\plain", "c:\\data\\enc", observer).ok());
        EXPECT_EQ(reported, c.reported) << c.size;
        // One yield per PassBlockSize block, counting a partial last block. An empty file yields
        // nothing.
        EXPECT_EQ(yields, static_cast<int>((c.size + PassBlockSize - 1) / PassBlockSize));
    }
}

// Several threads cipher separate blocks of one pass; the result is the byte cipher's, the source,
// the sink and the observer are called from the calling thread alone, and progress and yields
// come as from one thread.
TEST_F(CipherPassTest, ThreadedPassAgreesWithTheByteCipher)
{
    for (int depth : {3, 20, 200}) {
        WriteTestSystem({depth, 1, 1, 1, 50, 50, static_cast<std::uint32_t>(60 + depth)});
        const std::size_t longest = depth >= 200 ? 60'000 : 200'000;
        const auto plain = RandomBytes(longest, static_cast<std::uint32_t>(depth));
        KeySchedule bytewise = build(depth, {"1", "1", "1"}, CipherDirection::Encipher);
        const auto expected = Bytewise(bytewise, plain);

        // Block sizes both a power of two and not, with input sizes on either side of one block.
        for (std::size_t block : {4096u, 5000u}) {
            for (std::size_t size :
                 {std::size_t{0}, std::size_t{1}, block - 1, block, block + 1, longest}) {
                KeySchedule single = build(depth, {"1", "1", "1"}, CipherDirection::Encipher);
                MemorySource singleSource(plain, size);
                MemorySink singleSink;
                Observed singleObserved;
                // A one-thread run with the same block size supplies the reference progress list
                // and end state for the threaded runs.
                ASSERT_TRUE(RunCipherPass(single, CipherDirection::Encipher, singleSource,
                                          singleSink, static_cast<std::int64_t>(size),
                                          singleObserved.observer(),
                                          PassOptions{CipherPath::Best, 1, block})
                                .ok());
                for (unsigned threads : {2u, 3u}) {
                    const std::string what =
                        "depth " + std::to_string(depth) + ", block " + std::to_string(block) +
                        ", size " + std::to_string(size) + ", threads " + std::to_string(threads);
                    const PassOptions options{CipherPath::Best, threads, block};
                    KeySchedule schedule = build(depth, {"1", "1", "1"}, CipherDirection::Encipher);
                    MemorySource source(plain, size);
                    MemorySink sink;
                    Observed observed;
                    ASSERT_TRUE(RunCipherPass(schedule, CipherDirection::Encipher, source, sink,
                                              static_cast<std::int64_t>(size), observed.observer(),
                                              options)
                                    .ok())
                        << what;
                    EXPECT_TRUE(std::equal(sink.bytes.begin(), sink.bytes.end(), expected.begin()))
                        << what;
                    EXPECT_EQ(sink.bytes.size(), size) << what;
                    // The threaded pass must leave the schedule exactly where the single-threaded
                    // one does, so that a later call carries on correctly.
                    EXPECT_TRUE(schedule.state() == single.state()) << what;
                    EXPECT_EQ(observed.progress, singleObserved.progress) << what;
                    EXPECT_EQ(observed.yields, static_cast<int>((size + block - 1) / block))
                        << what;
                    const std::set<std::thread::id> caller{std::this_thread::get_id()};
                    EXPECT_EQ(observed.threads, caller) << what; // 0 % is reported first
                    // A zero-length pass calls neither the source nor the sink, so both thread
                    // sets stay empty.
                    EXPECT_EQ(source.threads, size > 0 ? caller : std::set<std::thread::id>{})
                        << what;
                    EXPECT_EQ(sink.threads, size > 0 ? caller : std::set<std::thread::id>{})
                        << what;

                    KeySchedule back = build(depth, {"1", "1", "1"}, CipherDirection::Decipher);
                    MemorySource enciphered(expected, size);
                    MemorySink plainAgain;
                    ASSERT_TRUE(RunCipherPass(back, CipherDirection::Decipher, enciphered,
                                              plainAgain, static_cast<std::int64_t>(size), {},
                                              options)
                                    .ok());
                    EXPECT_TRUE(
                        std::equal(plainAgain.bytes.begin(), plainAgain.bytes.end(), plain.begin()))
                        << what;
                }
            }
        }
    }
}

// Shifting after byte 1, 3, 6, ...: twelve and a half million bytes pass five thousand shifts,
// through every path and through the threads.
TEST_F(CipherPassTest, LongContainerPassesThousandsOfShifts)
{
    std::mt19937 random(71);
    WriteDepth(3);
    WriteK1File(1,
                {RandomPermutation(random), RandomPermutation(random), RandomPermutation(random)});
    WriteK2Records({RandomK2Record(3, random)});
    K3Record k3 = RandomK3Record(3, 50, 50, random);
    k3.shiftInterval = 1;
    WriteK3Records({k3});
    const std::size_t size = 12'600'000;
    const auto plain = RandomBytes(size, 72);
    KeySchedule bytewise = build(3, {"1", "1", "1"}, CipherDirection::Encipher);
    const auto expected = Bytewise(bytewise, plain);
    // Shifts fall after bytes 1, 3, 6 and so on, so each shift lengthens the interval by one. Five
    // thousand shifts end near 5000 times 5001 over 2, about 12.5 million bytes. An interval above
    // 5000 after 12.6 million bytes confirms that the run passed that many shifts.
    ASSERT_GT(bytewise.shiftInterval(), 5000);

    struct Case {
        CipherPath path;
        unsigned threads;
    };
    for (const Case c : {Case{CipherPath::Portable, 1}, Case{CipherPath::Avx2, 1},
                         Case{CipherPath::Avx512, 1}, Case{CipherPath::Best, 2}}) {
        // Paths the processor lacks are skipped, so on such a machine the case checks nothing.
        if (!CipherPathSupported(c.path))
            continue;
        const std::string what =
            std::string(CipherPathName(c.path)) + ", threads " + std::to_string(c.threads);
        const PassOptions options{c.path, c.threads, PassBlockSize};
        KeySchedule schedule = build(3, {"1", "1", "1"}, CipherDirection::Encipher);
        MemorySource source(plain, size);
        MemorySink sink;
        ASSERT_TRUE(RunCipherPass(schedule, CipherDirection::Encipher, source, sink,
                                  static_cast<std::int64_t>(size), {}, options)
                        .ok());
        EXPECT_TRUE(sink.bytes == expected) << what;
        EXPECT_TRUE(schedule.state() == bytewise.state()) << what;

        KeySchedule back = build(3, {"1", "1", "1"}, CipherDirection::Decipher);
        MemorySource enciphered(expected, size);
        MemorySink plainAgain;
        ASSERT_TRUE(RunCipherPass(back, CipherDirection::Decipher, enciphered, plainAgain,
                                  static_cast<std::int64_t>(size), {}, options)
                        .ok());
        EXPECT_TRUE(plainAgain.bytes == plain) << what;
    }
}

// A failing read or write, or a source that ends early, stops a threaded pass with that failure:
// nothing is read after the read that failed or came up short, nothing written after the write
// that failed.
TEST_F(CipherPassTest, ThreadedPassStopsAtTheFirstFailure)
{
    WriteTestSystem({20, 1, 1, 1, 50, 50, 81});
    const auto plain = RandomBytes(50'000, 82);
    // Marks a read or write count that the case leaves unchecked.
    constexpr std::size_t Any = std::numeric_limits<std::size_t>::max();
    struct Case {
        const char* what;
        std::size_t available;
        std::size_t failingRead;
        std::size_t failingWrite;
        const char* failure;
        std::size_t reads;
        std::size_t writes;
    };
    // "source ends early" has 30000 bytes read in 4096-byte blocks: seven full reads, 28672 bytes,
    // then a short eighth read of 1328, after which nothing more is read. In "last write fails",
    // 50000 bytes make thirteen blocks. All thirteen are read, and the failure comes on the final
    // write.
    const Case cases[] = {
        {"read fails", 50'000, 3, 0, "read failed", 3, Any},
        {"read fails late", 50'000, 9, 0, "read failed", 9, Any},
        {"source ends early", 30'000, 0, 0, "The data ended before the expected length.", 8, Any},
        {"write fails", 50'000, 0, 2, "write failed", Any, 2},
        {"last write fails", 50'000, 0, 13, "write failed", 13, 13},
    };
    for (const auto& c : cases) {
        KeySchedule schedule = build(20, {"1", "1", "1"}, CipherDirection::Encipher);
        MemorySource source(plain, c.available);
        source.failingRead = c.failingRead;
        MemorySink sink;
        sink.failingWrite = c.failingWrite;
        const Status passed = RunCipherPass(schedule, CipherDirection::Encipher, source, sink,
                                            50'000, {}, PassOptions{CipherPath::Best, 2, 4096});
        ASSERT_FALSE(passed.ok()) << c.what;
        // The failure text must match exactly. A short source gives the pass's own message rather
        // than one from the source.
        EXPECT_EQ(passed.failure().text, c.failure) << c.what;
        if (c.reads != Any) {
            EXPECT_EQ(source.reads, c.reads) << c.what;
        }
        if (c.writes != Any) {
            EXPECT_EQ(sink.writes, c.writes) << c.what;
        }
    }
}

TEST_F(CipherPassTest, FailedPassLeavesNoOutput)
{
    WriteTestSystem({3, 1, 1, 1, 5, 10, 51});
    KeySchedule schedule = build(3, {"1", "1", "1"}, CipherDirection::Encipher);
    // The source is missing. The failure must name that path, and no output file may be left
    // behind.
    const Status passed = EncryptFile(schedule, "c:\\data\\missing", "c:\\brisel\\out");
    ASSERT_FALSE(passed.ok());
    EXPECT_NE(passed.failure().text.find("c:\\data\\missing"), std::string::npos);
    EXPECT_FALSE(platform::FileExists("c:\\brisel\\out"));
}

} // namespace
} // namespace morvane::test
