#include "cipher/KeySchedule.h"
#include "keysystem/KeyLoader.h"
#include "support/RandomBytes.h"
#include "support/TempPrefix.h"
#include "support/TestSystem.h"

#include <algorithm>
#include <functional>
#include <set>
#include <sstream>

namespace morvane::test
{
namespace
{

// Where two byte strings first differ, or -1 when they are equal.
std::int64_t FirstDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    if (a.size() != b.size())
        return static_cast<std::int64_t>(std::min(a.size(), b.size()));
    const auto at = std::mismatch(a.begin(), a.end(), b.begin());
    return at.first == a.end() ? -1 : at.first - a.begin();
}

// The first field in which two states differ, or nothing when they are equal.
std::string StateDifference(const ScheduleState& a, const ScheduleState& b)
{
    std::ostringstream text;
    auto compare = [&](const char* what, const auto& x, const auto& y) {
        if (!text.str().empty())
            return;
        for (std::size_t i = 0; i < x.size(); ++i) {
            if (x[i] != y[i]) {
                text << what << "[" << i << "]: " << +x[i] << " vs " << +y[i];
                return;
            }
        }
    };
    compare("offset", a.offset, b.offset);
    compare("direction", a.direction, b.direction);
    compare("runCounter", a.runCounter, b.runCounter);
    compare("runPhase", a.runPhase, b.runPhase);
    if (text.str().empty() && a.firstSlot != b.firstSlot)
        text << "firstSlot: " << a.firstSlot << " vs " << b.firstSlot;
    if (text.str().empty() && a.shiftInterval != b.shiftInterval)
        text << "shiftInterval: " << a.shiftInterval << " vs " << b.shiftInterval;
    if (text.str().empty() && a.shiftCounter != b.shiftCounter)
        text << "shiftCounter: " << a.shiftCounter << " vs " << b.shiftCounter;
    return text.str();
}

// A System that the fast paths are held to: random High-style numbers, or hand-made rows with
// the odd numbers that a k3 record may hold.
struct SystemCase {
    const char* name;
    int depth;
    std::function<K3Record(int depth, std::mt19937& random)> k3;
};

K3Record High(int depth, std::mt19937& random)
{
    return RandomK3Record(depth, 50, 50, random);
}

// Direction flags other than 0 and 1, runs of 0, step counts of 0, 256 (a whole turn) and 999,
// mixed with ordinary rows.
K3Record OddRows(int depth, std::mt19937& random)
{
    K3Record record = RandomK3Record(depth, 50, 50, random);
    const int directions[] = {2, 0, 999, 1, 7};
    const int firstRuns[] = {0, 3, 999, 0, 1, 17};
    const int secondRuns[] = {0, 0, 1, 999, 2};
    const int steps[] = {0, 256, 999, 1, 255, 512, 13};
    for (int row = 0; row < depth; row += 2) {
        record.direction[row] = directions[row % 5];
        record.firstRun[row] = firstRuns[row % 6];
        record.secondRun[row] = secondRuns[row % 5];
        record.stepCount[row] = steps[row % 7];
    }
    return record;
}

K3Record WithInterval(K3Record record, int interval)
{
    record.shiftInterval = interval;
    return record;
}

const SystemCase Systems[] = {
    {"High, depth 3", 3, High},
    {"High, depth 20", 20, High},
    {"High, depth 200", 200, High},
    {"odd rows, depth 3", 3, OddRows},
    {"odd rows, depth 20", 20, OddRows},
    {"odd rows, never shifting", 20,
     [](int depth, std::mt19937& random) { return WithInterval(OddRows(depth, random), 0); }},
    {"shifting after the first byte", 20,
     [](int depth, std::mt19937& random) { return WithInterval(High(depth, random), 1); }},
    {"long runs, rare shifts", 5,
     [](int depth, std::mt19937& random) {
         K3Record record = RandomK3Record(depth, 999, 999, random);
         return WithInterval(record, 999);
     }},
};

class BlockCipherTest : public TempPrefixTest
{
protected:
    void writeSystem(const SystemCase& system, std::uint32_t seed)
    {
        std::mt19937 random(seed);
        std::vector<K1Table> tables;
        for (int row = 0; row < system.depth; ++row)
            tables.push_back(RandomPermutation(random));
        WriteDepth(system.depth);
        WriteK1File(1, tables);
        WriteK2Records({RandomK2Record(system.depth, random)});
        WriteK3Records({system.k3(system.depth, random)});
    }

    static KeySchedule build(int depth, CipherDirection direction = CipherDirection::Encipher)
    {
        auto schedule = BuildKeySchedule({"1", "1", "1"}, depth, direction);
        EXPECT_TRUE(schedule.ok()) << (schedule.ok() ? "" : schedule.failure().text);
        return std::move(*schedule); // throws, failing the test, when it was refused
    }

    // The bytes after which the rows shift, up to `limit`.
    static std::vector<std::int64_t> ShiftPoints(std::int64_t interval, std::int64_t limit)
    {
        std::vector<std::int64_t> points;
        for (std::int64_t at = interval; interval > 0 && at <= limit; at += ++interval)
            points.push_back(at);
        return points;
    }

    // Where to cut a stream into the pieces handed to the block path: at every shift and one
    // byte either side of it, around the lengths the paths work in, and at random.
    static std::vector<std::int64_t> Cuts(std::int64_t interval, std::int64_t size,
                                          std::uint32_t seed)
    {
        // Either side of a vector of 64 lanes and of the 16 KiB that every row passes over in
        // turn.
        std::set<std::int64_t> cuts{0, 63, 64, 65, 16383, 16384, 16385, 32769};
        cuts.erase(cuts.upper_bound(size), cuts.end());
        cuts.insert(size);
        for (std::int64_t shift : ShiftPoints(interval, size)) {
            for (std::int64_t at : {shift - 1, shift, shift + 1})
                cuts.insert(std::clamp<std::int64_t>(at, 0, size));
        }
        std::mt19937 random(seed);
        for (int i = 0; i < 50; ++i)
            cuts.insert(std::uniform_int_distribution<std::int64_t>(0, size)(random));
        return {cuts.begin(), cuts.end()};
    }
};

class BlockPathTest : public BlockCipherTest, public ::testing::WithParamInterface<CipherPath>
{
};

// Every path gives the bytes of the byte cipher and leaves the schedule where the byte cipher
// leaves it, whether it is handed a whole stream or pieces that end at, before or after a shift.
TEST_P(BlockPathTest, AgreesWithTheByteCipher)
{
    const CipherPath path = GetParam();
    if (!CipherPathSupported(path))
        GTEST_SKIP() << CipherPathName(path) << " is not supported by this processor";
    std::uint32_t seed = 100;
    for (const SystemCase& system : Systems) {
        writeSystem(system, ++seed);
        const std::size_t size = system.depth >= 200 ? 12'000 : 60'000;
        const auto plain = RandomBytes(size, seed);

        KeySchedule bytewise = build(system.depth);
        const std::int64_t interval = bytewise.shiftInterval();
        std::vector<std::uint8_t> expected(size);
        for (std::size_t i = 0; i < size; ++i)
            expected[i] = bytewise.encipherByte(plain[i]);

        KeySchedule whole = build(system.depth);
        auto once = plain;
        whole.encipher(once.data(), once.size(), path);
        EXPECT_EQ(FirstDifference(once, expected), -1) << system.name;
        EXPECT_EQ(StateDifference(whole.state(), bytewise.state()), "") << system.name;

        const auto cuts = Cuts(interval, static_cast<std::int64_t>(size), seed);
        KeySchedule encipher = build(system.depth);
        KeySchedule decipher = build(system.depth, CipherDirection::Decipher);
        auto pieces = plain;
        auto back = expected;
        for (std::size_t c = 0; c + 1 < cuts.size(); ++c) {
            const auto length = static_cast<std::size_t>(cuts[c + 1] - cuts[c]);
            encipher.encipher(pieces.data() + cuts[c], length, path);
            decipher.decipher(back.data() + cuts[c], length, path);
        }
        EXPECT_EQ(FirstDifference(pieces, expected), -1) << system.name;
        EXPECT_EQ(FirstDifference(back, plain), -1) << system.name;
        EXPECT_EQ(StateDifference(encipher.state(), bytewise.state()), "") << system.name;
        EXPECT_EQ(StateDifference(decipher.state(), bytewise.state()), "") << system.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, BlockPathTest,
                         ::testing::Values(CipherPath::Portable, CipherPath::Avx2,
                                           CipherPath::Avx512),
                         [](const auto& info) -> std::string {
                             switch (info.param) {
                             case CipherPath::Avx2:
                                 return "Avx2";
                             case CipherPath::Avx512:
                                 return "Avx512";
                             default:
                                 return "Portable";
                             }
                         });

// The state reached by skipping to a byte equals the state reached by running the byte cipher
// up to it, at random offsets and around the shifts.
TEST_F(BlockCipherTest, SkippingEqualsRunningThere)
{
    std::uint32_t seed = 200;
    for (const SystemCase& system : Systems) {
        writeSystem(system, ++seed);
        const std::int64_t limit = system.depth >= 200 ? 30'000 : 150'000;
        KeySchedule bytewise = build(system.depth);
        std::set<std::int64_t> offsets{0, 1, 2, limit};
        const auto shifts = ShiftPoints(bytewise.shiftInterval(), limit);
        for (std::size_t j = 0; j < std::min<std::size_t>(shifts.size(), 12); ++j) {
            for (std::int64_t at : {shifts[j] - 1, shifts[j], shifts[j] + 1})
                offsets.insert(at);
        }
        std::mt19937 random(seed);
        for (int i = 0; i < 25; ++i)
            offsets.insert(std::uniform_int_distribution<std::int64_t>(0, limit)(random));

        std::int64_t at = 0;
        for (std::int64_t offset : offsets) {
            for (; at < offset; ++at)
                bytewise.encipherByte(0);
            KeySchedule skipped = build(system.depth);
            skipped.skip(static_cast<std::uint64_t>(offset));
            EXPECT_EQ(StateDifference(skipped.state(), bytewise.state()), "")
                << system.name << ", byte " << offset;
            // From anywhere on, in two steps.
            KeySchedule twice = build(system.depth);
            const auto first = std::uniform_int_distribution<std::int64_t>(0, offset)(random);
            twice.skip(static_cast<std::uint64_t>(first));
            twice.skip(static_cast<std::uint64_t>(offset - first));
            EXPECT_EQ(StateDifference(twice.state(), bytewise.state()), "")
                << system.name << ", byte " << first << " then " << offset;
        }
    }
}

// Far into a container (beyond what the byte cipher can be run to here, and past the point
// where the interval outgrows 16 bits) one long skip and many short ones arrive at one state.
TEST_F(BlockCipherTest, LongSkipsEqualManyShortOnes)
{
    std::uint32_t seed = 300;
    for (const SystemCase& system : Systems) {
        writeSystem(system, ++seed);
        std::mt19937_64 random(seed);
        const std::uint64_t far = 600'000'000 + random() % 3'000'000'000ull;
        KeySchedule once = build(system.depth);
        once.skip(far);
        KeySchedule steps = build(system.depth);
        for (std::uint64_t done = 0; done < far;) {
            const std::uint64_t step = std::min<std::uint64_t>(far - done, random() % 90'000'000);
            steps.skip(step);
            done += step;
        }
        EXPECT_EQ(StateDifference(once.state(), steps.state()), "") << system.name;
    }
}

} // namespace
} // namespace morvane::test
