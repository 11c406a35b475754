#include "keysystem/KeyGenerators.h"

#include "common/FixedFolders.h"
#include "keysystem/SystemFiles.h"
#include "support/ScriptedRandom.h"
#include "support/TempPrefix.h"

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

namespace morvane::test
{
namespace
{

using Table = std::array<std::uint8_t, 256>;
constexpr double Top = ScriptedRandom::Top;

Table Identity()
{
    Table table;
    std::iota(table.begin(), table.end(), 0);
    return table;
}

// Positions counted from 1, as the tables are described.
void Exchange(Table& table, int p, int q)
{
    std::swap(table[p - 1], table[q - 1]);
}

// The new T[m] is the old T[((m - 1 + amount) mod 256) + 1].
Table RotatedLeft(const Table& table, int amount)
{
    Table rotated;
    for (int m = 1; m <= 256; ++m)
        rotated[m - 1] = table[(m - 1 + amount) % 256];
    return rotated;
}

std::string Fields(const std::vector<int>& values, int width)
{
    std::string text;
    for (int value : values) {
        std::string digits = std::to_string(value);
        text += std::string(width - digits.size(), '0') + digits;
    }
    return text;
}

platform::LocalTime At(int hour, int minute, int second)
{
    return {2001, 12, 11, hour, minute, second};
}

// One record as the generator writes it in its file.
std::string Key2Line(RandomSource& random, std::int64_t depth)
{
    return FormatK2Record(BuildKey2Record(random, depth));
}
std::string Key3Line(RandomSource& random, std::int64_t depth, KeyStyle style)
{
    return FormatK3Record(BuildKey3Record(random, depth, style));
}

TEST(Key1RecordTest, DrawsThatExchangeNothingLeaveOnlyTheThreeRotations)
{
    // Every draw at the top draws position 255 twice: the exchanges change nothing, and what is
    // left are the rotations by H + M + S, H + M and H.
    const struct {
        platform::LocalTime time;
        int rotation;
    } cases[] = {{At(0, 0, 0), 0},
                 {At(1, 2, 3), 6 + 3 + 1},
                 {At(23, 59, 59), 141 + 82 + 23},
                 {At(0, 0, 17), 17},
                 {At(5, 0, 0), 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rotation);
        ScriptedRandom random({}, Top);
        EXPECT_EQ(BuildKey1Record(random, c.time), RotatedLeft(Identity(), c.rotation));
        EXPECT_EQ(random.draws, 3000u);
        EXPECT_TRUE(random.seeds.empty());
    }
}

TEST(Key1RecordTest, FiveHundredExchangesPerPassEachFollowedByItsRotation)
{
    // At 01:02:03 the passes rotate by 6, 3 and 1.  Draws of 0 exchange position 1 with
    // itself; the marked draws exchange at the first and last places of each pass.
    ScriptedRandom random({}, 0.0);
    auto exchangeAt = [&](std::size_t draw, double p, double q) {
        random.set(draw, p);
        random.set(draw + 1, q);
    };
    exchangeAt(0, ScriptedRandom::Drawing(1, 255), ScriptedRandom::Drawing(2, 255));
    exchangeAt(998, ScriptedRandom::Drawing(3, 255), ScriptedRandom::Drawing(200, 255));
    // The top draw is position 255: position 256 never takes part in an exchange.
    exchangeAt(1000, Top, ScriptedRandom::Drawing(4, 255));
    exchangeAt(1998, ScriptedRandom::Drawing(7, 255), ScriptedRandom::Drawing(9, 255));
    exchangeAt(2000, ScriptedRandom::Drawing(100, 255), ScriptedRandom::Drawing(101, 255));
    exchangeAt(2998, ScriptedRandom::Drawing(254, 255), ScriptedRandom::Drawing(1, 255));

    Table expected = Identity();
    Exchange(expected, 1, 2);
    Exchange(expected, 3, 200);
    expected = RotatedLeft(expected, 6);
    Exchange(expected, 255, 4);
    Exchange(expected, 7, 9);
    expected = RotatedLeft(expected, 3);
    Exchange(expected, 100, 101);
    Exchange(expected, 254, 1);
    expected = RotatedLeft(expected, 1);

    const Table record = BuildKey1Record(random, At(1, 2, 3));
    EXPECT_EQ(record, expected);
    EXPECT_EQ(random.draws, 3000u);
    Table sorted = record;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, Identity());
}

TEST(Key2LineTest, DrawsTheStartRotationsThenExchangesThenRotatesLeftByFive)
{
    // Depth 3.  Row 1: 0.4999 x 100 has the whole part 49, below 50, so a second draw gives
    // its rotation (100); row 2: 0.5 gives 50, rotation 0 without a second draw; row 3: 0 gives
    // 0, and the second draw gives 37.  Then one exchange of rows 1 and 3 and 499 that change
    // nothing: (3, 2, 1), rotated left by 5 (by 2 at depth 3): (1, 3, 2).
    ScriptedRandom random({0.4999, ScriptedRandom::Drawing(100, 100), 0.5, 0.0,
                           ScriptedRandom::Drawing(37, 100), ScriptedRandom::Drawing(1, 3),
                           ScriptedRandom::Drawing(3, 3)},
                          0.0);
    EXPECT_EQ(Key2Line(random, 3), "000010000300002"
                                   "001000000000037"
                                   "\r\n");
    EXPECT_EQ(random.draws, 5u + 1000u);
}

TEST(Key2LineTest, RotationIsLeftByFivePositions)
{
    // Top draws: no start rotation (99 is not below 50) and exchanges of row D with itself.
    const struct {
        int depth;
        std::vector<int> order;
    } cases[] = {{7, {6, 7, 1, 2, 3, 4, 5}},
                 {5, {1, 2, 3, 4, 5}},
                 {3, {3, 1, 2}},
                 {12, {6, 7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depth);
        ScriptedRandom random({}, Top);
        EXPECT_EQ(Key2Line(random, c.depth),
                  Fields(c.order, 5) + std::string(5 * c.depth, '0') + "\r\n");
        EXPECT_EQ(random.draws, static_cast<std::size_t>(c.depth + 1000));
    }
}

TEST(Key2LineTest, ExchangesDrawRowsFromOneToDepth)
{
    // Depth 5, no start rotations (0.9 each).  Exchange 1 swaps rows 5 and 1 (the top draw is
    // row 5), exchange 2 swaps rows 2 and 4, the rest swap row 3 with itself.
    ScriptedRandom random({0.9, 0.9, 0.9, 0.9, 0.9, Top, 0.0, ScriptedRandom::Drawing(2, 5),
                           ScriptedRandom::Drawing(4, 5)},
                          ScriptedRandom::Drawing(3, 5));
    // (5, 4, 3, 2, 1) rotated by 5 at depth 5 stays as it is.
    EXPECT_EQ(Key2Line(random, 5), Fields({5, 4, 3, 2, 1}, 5) + std::string(25, '0') + "\r\n");
}

TEST(Key3LineTest, DrawsDirectionsThenBothRunsRowByRowThenStepsThenTheShift)
{
    // Depth 2, Low.  Directions: 0.4 x 50 = 20 < 25 gives 1, 0.5 x 50 = 25 gives 0.  Runs are
    // drawn first run then second run for each row: (1, 5) for row 1, (2, 3) for row 2.  Steps
    // 8 and 2.  Shift: 0.25 x 50 + 10 = 22.5, to the even neighbour 22.
    ScriptedRandom random({0.4, 0.5, 0.0, 0.875, 0.25, 0.5, 0.75, 0.125, 0.25}, Top);
    EXPECT_EQ(Key3Line(random, 2, KeyStyle::Low), "001000"
                                                  "001002"
                                                  "005003"
                                                  "008002" +
                                                      std::string(30, '0') + "022" + "\r\n");
    EXPECT_EQ(random.draws, 9u);
}

TEST(Key3LineTest, StyleLimitsTheRunsAndSteps)
{
    const struct {
        KeyStyle style;
        int run;
        int step;
    } cases[] = {{KeyStyle::Low, 5, 10}, {KeyStyle::Medium, 25, 25}, {KeyStyle::High, 50, 50}};
    constexpr int depth = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.run);
        ScriptedRandom top({}, Top);
        EXPECT_EQ(Key3Line(top, depth, c.style),
                  std::string(9, '0') + Fields({c.run, c.run, c.run, c.run, c.run, c.run}, 3) +
                      Fields({c.step, c.step, c.step}, 3) + std::string(30, '0') + "060\r\n");
        EXPECT_EQ(top.draws, 4u * depth + 1);

        ScriptedRandom bottom({}, 0.0);
        EXPECT_EQ(Key3Line(bottom, depth, c.style), Fields({1, 1, 1}, 3) +
                                                        Fields({1, 1, 1, 1, 1, 1, 1, 1, 1}, 3) +
                                                        std::string(30, '0') + "010\r\n");
    }
}

TEST(Key3LineTest, ShiftIntervalRoundsHalvesToEven)
{
    const struct {
        double u;
        const char* shift;
    } cases[] = {{0.0, "010"}, {0.25, "022"}, {0.75, "048"}, {0.5, "035"}, {Top, "060"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.u);
        ScriptedRandom random({}, 0.0);
        random.set(4 * 3, c.u);
        const std::string line = Key3Line(random, 3, KeyStyle::Medium);
        ASSERT_EQ(line.size(), 12u * 3 + 35);
        EXPECT_EQ(line.substr(12 * 3 + 30, 3), c.shift);
    }
}

class GeneratorFilesTest : public TempPrefixTest
{
protected:
    void SetUp() override
    {
        TempPrefixTest::SetUp();
        ASSERT_TRUE(EnsureFixedFolders().ok());
    }
    std::string systemFile(const std::string& name) const
    {
        return readHost(host(std::string(SystemFolder) + name));
    }
    bool systemFileExists(const std::string& name) const
    {
        return std::filesystem::exists(host(std::string(SystemFolder) + name));
    }
};

TEST_F(GeneratorFilesTest, Key1FilesReadTheClockForEveryEntryAndEveryRecord)
{
    // A clock that moves on by a second at every reading: entry 1 is noted at 00:00:00, its
    // records are made at :01 and :02; entry 2 at :03, its records at :04 and :05.  With top
    // draws each record is the byte values rotated left by the second it was made in.
    int readings = 0;
    auto clock = [&] { return At(0, 0, readings++); };
    ScriptedRandom random({}, Top);
    std::vector<int> progress;
    auto entries =
        GenerateKey1Files(2.5, 2, random, clock, [&](int percent) { progress.push_back(percent); });
    ASSERT_TRUE(entries.ok()) << entries.failure().text;

    ASSERT_EQ(entries->size(), 2u);
    EXPECT_EQ((*entries)[0].name, "K101");
    EXPECT_EQ((*entries)[0].type, "Binary");
    EXPECT_EQ((*entries)[0].note, "Generated on 12-11-2001 at 00:00:00");
    EXPECT_EQ((*entries)[1].name, "K102");
    EXPECT_EQ((*entries)[1].note, "Generated on 12-11-2001 at 00:00:03");
    auto bytes = [](std::initializer_list<int> seconds) {
        std::string text;
        for (int second : seconds) {
            const Table table = RotatedLeft(Identity(), second);
            text.append(table.begin(), table.end());
        }
        return text;
    };
    EXPECT_EQ(systemFile("K101.bin"), bytes({1, 2}));
    EXPECT_EQ(systemFile("K102.bin"), bytes({4, 5}));
    EXPECT_FALSE(systemFileExists("K103.bin"));
    EXPECT_EQ(random.seeds, std::vector<std::size_t>{0});
    EXPECT_EQ(random.draws, 2u * 2 * 3000);
    // 100 x k / 2.5, whole parts.
    EXPECT_EQ(progress, (std::vector<int>{40, 80}));
}

TEST_F(GeneratorFilesTest, Key2AndKey3FilesSeedFirstAndCountTheirRecords)
{
    const struct {
        double key2Count;
        std::int64_t key3Count;
        std::size_t key2Lines;
        std::size_t key3Lines;
        std::vector<int> key2Progress;
        std::vector<int> key3Progress;
    } cases[] = {
        {2.7, 3, 2, 3, {37, 74}, {33, 66, 100}},
        {1, 0, 1, 1, {100}, {100}}, // a Key Component 3 number of 0 makes one record
        {4, -2, 4, 0, {25, 50, 75, 100}, {}},
    };
    constexpr int depth = 4;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key3Count);
        ScriptedRandom random({}, 0.3);
        std::vector<int> progress2, progress3;
        ASSERT_TRUE(GenerateKey2File(c.key2Count, depth, random, [&](int p) {
                        progress2.push_back(p);
                    }).ok());
        const std::size_t afterKey2 = random.draws;
        ASSERT_TRUE(GenerateKey3File(c.key3Count, depth, KeyStyle::High, random, [&](int p) {
                        progress3.push_back(p);
                    }).ok());
        EXPECT_EQ(random.seeds, (std::vector<std::size_t>{0, afterKey2}));
        // 0.3 draws a start rotation for every row: D + D + 1000 draws per k2.dat line.
        EXPECT_EQ(afterKey2, c.key2Lines * (2 * depth + 1000));
        EXPECT_EQ(random.draws - afterKey2, c.key3Lines * (4 * depth + 1));

        const std::string k2 = systemFile("k2.dat");
        const std::string k3 = systemFile("k3.bin");
        ASSERT_EQ(k2.size(), c.key2Lines * (10 * depth + 2));
        ASSERT_EQ(k3.size(), c.key3Lines * (12 * depth + 35));
        ScriptedRandom again({}, 0.3);
        for (std::size_t n = 0; n < c.key2Lines; ++n)
            EXPECT_EQ(k2.substr(n * (10 * depth + 2), 10 * depth + 2), Key2Line(again, depth));
        for (std::size_t n = 0; n < c.key3Lines; ++n)
            EXPECT_EQ(k3.substr(n * (12 * depth + 35), 12 * depth + 35),
                      Key3Line(again, depth, KeyStyle::High));
        EXPECT_EQ(c.key2Progress, progress2);
        EXPECT_EQ(c.key3Progress, progress3);
    }
}

TEST_F(GeneratorFilesTest, DirectoryIsSortedByNameComparingCharacterCodes)
{
    std::vector<Key1Entry> entries;
    for (const char* name : {"K1100", "K111", "K102", "K110", "K1109", "K199", "K101", "K1101"})
        entries.push_back({name, "Binary", std::string("note of ") + name});
    ASSERT_TRUE(WriteSortedKey1Directory(entries).ok());
    std::string expected = " 8 \r\n";
    for (const char* name : {"K101", "K102", "K110", "K1100", "K1101", "K1109", "K111", "K199"})
        expected += std::string(name) + "\r\nBinary\r\nnote of " + name + "\r\n";
    EXPECT_EQ(systemFile("k1.dat"), expected);
}

} // namespace
} // namespace morvane::test
