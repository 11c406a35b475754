/*
 * Checks how BuildKeySchedule turns three key texts and the System files into numbered row tables,
 * and how those tables move as bytes are enciphered. The fixture writes a depth-3 System from
 * seeded random permutations, so each test can compare rows with known records through RowTable
 * and Turned. Several tests rewrite the K2 or K3 records before building, because a schedule reads
 * the files when it is built. The refusal test rebuilds the fixture for every case and compares
 * the failure with KeyRefusal, whose texts and titles are pinned for both directions at the end.
 */
#include "cipher/KeySchedule.h"

#include "keysystem/KeyLoader.h"
#include "keysystem/SystemFiles.h"
#include "platform/FileOps.h"
#include "support/TempPrefix.h"
#include "support/TestSystem.h"

#include <functional>

namespace morvane::test
{
namespace
{

// A depth-3 System with one K1 file whose three records are known, two k2 records and two k3
// records, so that each test can state exactly what the schedule must hold.
class KeyScheduleTest : public TempPrefixTest
{
protected:
    void SetUp() override
    {
        TempPrefixTest::SetUp();
        // A fixed seed gives the same three permutations on every run, so the expected tables can
        // be reproduced.
        std::mt19937 random(7);
        for (auto& record : m_records)
            record = RandomPermutation(random);
        WriteDepth(3);
        WriteK1File(1, {m_records[0], m_records[1], m_records[2]});
        // K2 record 2 names rows 3, 1 and 2 with start rotations 1, 0 and 256, which the first
        // test traces.
        WriteK2Records({K2Record{{1, 2, 3}, {0, 0, 0}}, K2Record{{3, 1, 2}, {1, 0, 256}}});
        // The last value of each K3 record comes back as shiftInterval; key 3 of 2 selects the
        // record with 42.
        WriteK3Records({UniformK3Record(3, 1, 5, 5, 1, 10), UniformK3Record(3, 0, 7, 9, 2, 42)});
    }

    // Builds at depth 3, the depth SetUp writes; tests that need another depth call
    // BuildKeySchedule themselves. The ternary reads failure() only on a refused result.
    KeySchedule Build(const KeyTexts& keys, CipherDirection direction = CipherDirection::Encipher)
    {
        auto schedule = BuildKeySchedule(keys, 3, direction);
        EXPECT_TRUE(schedule.ok()) << (schedule.ok() ? "" : schedule.failure().text);
        return std::move(*schedule); // throws, failing the test, when it was refused
    }

    // One row's whole table as it stands.
    static K1Table RowTable(const KeySchedule& schedule, int row)
    {
        // Reads all 256 entries through tableByte, with rows counted from 1 as every test here
        // uses them.
        K1Table table;
        for (int p = 0; p < 256; ++p)
            table[p] = schedule.tableByte(row, p);
        return table;
    }

    // turned[p] is table[p + offset], and the uint8_t cast wraps the index modulo 256. With offset
    // -1, turned[0] is table[255], so a start rotation of 1 shows up as Turned(record, -1).
    static K1Table Turned(const K1Table& table, int offset)
    {
        K1Table turned;
        for (int p = 0; p < 256; ++p)
            turned[p] = table[static_cast<std::uint8_t>(p + offset)];
        return turned;
    }

    // The three records of K1 file 1, in file order, filled by SetUp.
    K1Table m_records[3];
};

TEST_F(KeyScheduleTest, LoadsTheNamedRecordsAndAppliesStartRotations)
{
    // A leading space in key 2 must select the same K2 record as the bare number.
    for (const char* key2 : {"2", " 2"}) {
        const KeySchedule schedule = Build({"1", key2, "2"});
        // Row orders 3, 1, 2 with start rotations 1, 0 and 256.
        EXPECT_EQ(RowTable(schedule, 1), Turned(m_records[2], -1)) << key2;
        // Row 1 holds record 3 turned one place, so its entry 0 is that record's last byte.
        EXPECT_EQ(schedule.tableByte(1, 0), m_records[2][255]);
        EXPECT_EQ(RowTable(schedule, 2), m_records[0]);
        // A start rotation of 256 leaves row 3 equal to record 2, one full turn being no turn.
        EXPECT_EQ(RowTable(schedule, 3), m_records[1]);
        EXPECT_EQ(schedule.shiftInterval(), 42);
    }
}

TEST_F(KeyScheduleTest, RowsNamingOneRecordHoldEqualTables)
{
    // Row orders may repeat: rows 1 and 2 both name record 2 and must read back as equal whole
    // tables.
    WriteK2Records({K2Record{{2, 2, 1}, {0, 0, 0}}});
    const KeySchedule schedule = Build({"1", "1", "1"});
    EXPECT_EQ(RowTable(schedule, 1), m_records[1]);
    EXPECT_EQ(RowTable(schedule, 2), m_records[1]);
    EXPECT_EQ(RowTable(schedule, 3), m_records[0]);
}

// Row 1 turns by the given numbers; rows 2 and 3 stand still.  The offsets are those of row 1's
// table after each of ten bytes, forward counting up.
TEST_F(KeyScheduleTest, RowsTurnFlipAndRepeat)
{
    // Each field sets one value of row 1's K3 record; offsets holds the expected turn after each
    // of the ten bytes.
    struct Case {
        int direction, firstRun, secondRun, step;
        std::vector<int> offsets;
    };
    // Flag 1 with runs 2 and 3 goes two bytes forward (1, 2), three back (1, 0, -1), two forward
    // (0, 1), then three back (0, -1, -2), and flag 0 mirrors this. Turned wraps large offsets, so
    // 440 stands for 184.
    const Case cases[] = {
        {1, 2, 3, 1, {1, 2, 1, 0, -1, 0, 1, 0, -1, -2}},
        {2, 2, 3, 1, {1, 2, 1, 0, -1, 0, 1, 0, -1, -2}}, // any flag but 0 turns forward first
        {0, 2, 3, 1, {-1, -2, -1, 0, 1, 0, -1, 0, 1, 2}},
        {0, 0, 0, 1, {-1, 0, -1, 0, -1, 0, -1, 0, -1, 0}}, // runs of 0 flip after every byte
        {1, 0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},      // a step count of 0 never turns
        {0, 1, 1, 3, {-3, 0, -3, 0, -3, 0, -3, 0, -3, 0}},
        {1, 50, 50, 300, {44, 88, 132, 176, 220, 264, 308, 352, 396, 440}}, // 300 turns are 44
    };
    for (const auto& c : cases) {
        // Only index 0, row 1, is changed from the uniform record, so the other rows keep values
        // under which they are expected to stand still.
        K3Record record = UniformK3Record(3, 0, 1, 1, 0, 0);
        record.direction[0] = c.direction;
        record.firstRun[0] = c.firstRun;
        record.secondRun[0] = c.secondRun;
        record.stepCount[0] = c.step;
        // WriteK3Records replaces the file, so each case builds from this one record, selected by
        // key 3 of 1.
        WriteK3Records({record});
        KeySchedule bytewise = Build({"1", "1", "1"});
        // A second schedule from the same keys is fed through encipher with a one-byte block; it
        // must move row 1 exactly as encipherByte does.
        KeySchedule blockwise = Build({"1", "1", "1"});
        for (std::size_t n = 0; n < c.offsets.size(); ++n) {
            bytewise.encipherByte(0);
            std::uint8_t byte = 0;
            blockwise.encipher(&byte, 1);
            const auto expected = Turned(m_records[0], c.offsets[n]);
            EXPECT_EQ(RowTable(bytewise, 1), expected)
                << "flag " << c.direction << " byte " << n + 1;
            EXPECT_EQ(RowTable(blockwise, 1), expected)
                << "flag " << c.direction << " byte " << n + 1;
            EXPECT_EQ(RowTable(bytewise, 2), m_records[1]);
        }
    }
}

TEST_F(KeyScheduleTest, TablesShiftUpAtGrowingIntervals)
{
    // Depth 5 needs its own K1 file of five records and a five-row K2 record; BuildKeySchedule is
    // called directly because Build fixes depth 3.
    WriteDepth(5);
    std::mt19937 random(3);
    std::vector<K1Table> records;
    for (int r = 0; r < 5; ++r)
        records.push_back(RandomPermutation(random));
    WriteK1File(1, records);
    WriteK2Records({K2Record{{1, 2, 3, 4, 5}, {0, 0, 0, 0, 0}}});
    // An interval of 10 makes the rows shift, and an interval of 0 must never shift them.
    for (int interval : {10, 0}) {
        WriteK3Records({UniformK3Record(5, 0, 1, 1, 0, interval)});
        auto built = BuildKeySchedule({"1", "1", "1"}, 5, CipherDirection::Encipher);
        ASSERT_TRUE(built.ok());
        KeySchedule& schedule = *built;
        // Where the table that row 1 held at the start stands after each byte.
        std::vector<int> shiftsAfter;
        // row is where the start table stood after the previous byte, so a change of row marks a
        // shift.
        int row = 1;
        for (int byte = 1; byte <= 60; ++byte) {
            schedule.encipherByte(0);
            int now = 1;
            // Whole tables are compared, so this finds the start table only while no row turns it;
            // a result of 6 would mean it was not found.
            while (now <= 5 && RowTable(schedule, now) != records[0])
                ++now;
            if (now != row)
                shiftsAfter.push_back(byte);
            if (interval == 10 && byte == 10) {
                // After the first shift the table has left row 1 for row 5: the rows move up one,
                // and row 1 wraps to the last row.
                EXPECT_EQ(now, 5);
            }
            if (interval == 10 && byte == 21) {
                EXPECT_EQ(now, 4);
            }
            row = now;
        }
        if (interval == 10) {
            // Shifts come after bytes 10, 21, 33, 46 and 60, gaps of 10 to 14, because the
            // interval grows by one after each shift and stands at 15 at the end.
            EXPECT_EQ(shiftsAfter, (std::vector<int>{10, 21, 33, 46, 60}));
            EXPECT_EQ(schedule.shiftInterval(), 15);
        } else {
            EXPECT_TRUE(shiftsAfter.empty());
            EXPECT_EQ(schedule.shiftInterval(), 0);
        }
    }
}

TEST_F(KeyScheduleTest, ReservedFieldsAreNotRead)
{
    // The formatted line is kept so that its characters from index 36 to 65 can be overwritten
    // below.
    std::string line = FormatK3Record(UniformK3Record(3, 1, 4, 6, 5, 12));
    // Builds a fresh schedule on each call, so the second call reads the K3 file as rewritten;
    // 3000 bytes run the rows through many turns and shifts.
    auto encipher = [&] {
        KeySchedule schedule = Build({"1", "1", "1"});
        std::vector<std::uint8_t> data(3000, 0x41);
        schedule.encipher(data.data(), data.size());
        return data;
    };
    WriteK3Records({UniformK3Record(3, 1, 4, 6, 5, 12)});
    const auto plain = encipher();
    // Thirty digits replace those thirty characters; the output must not change, so none of them
    // may affect the schedule.
    line.replace(36, 30, "123456789012345678901234567890");
    // Written straight to the K3 file, the line becomes its only record.
    ASSERT_TRUE(platform::WriteWholeFile(SystemPaths().k3Bin, line).ok());
    EXPECT_EQ(encipher(), plain);
}

// Whatever names no record, or a record that cannot serve, is refused with the message of the
// component at fault, before anything is enciphered.
TEST_F(KeyScheduleTest, RefusesKeysThatNameNoUsableRecord)
{
    const auto& paths = SystemPaths();
    // An ASSERT inside a lambda returns only from the lambda, so a failed write ends that damage
    // step, not the test.
    auto write = [](const std::string& path, const std::string& bytes) {
        ASSERT_TRUE(platform::WriteWholeFile(path, bytes).ok());
    };
    // A K2 line is its digit fields followed by CR LF; the cut-short case below has neither the
    // full width nor the line break.
    auto k2Line = [](const std::string& fields) { return fields + "\r\n"; };
    struct Case {
        const char* what;
        KeyTexts keys;
        std::function<void()> damage;
        KeyComponent fault;
        // Passed to BuildKeySchedule as the depth; the last three cases pass 0, 2 and 65536, each
        // to be refused as key 1.
        std::int64_t depth = 3;
    };
    // The fault follows the record that fails: a row order naming no record in the three-record K1
    // file is a key 1 fault, but a row order of 0 is a key 2 fault. Key 2 must be a whole number
    // from 1 to the two K2 records, and key 3 must name one of the two K3 records.
    const std::vector<Case> cases = {
        {"empty key 1", {"", "1", "1"}, [] {}, KeyComponent::One},
        {"missing K1 file", {"7", "1", "1"}, [] {}, KeyComponent::One},
        {"zero-length K1 file",
         {"1", "1", "1"},
         [&] { write(host("c:\\brisel\\hard\\system\\K101.bin"), ""); },
         KeyComponent::One},
        {"key 2 zero", {"1", "0", "1"}, [] {}, KeyComponent::Two},
        {"key 2 letters", {"1", "abc", "1"}, [] {}, KeyComponent::Two},
        {"key 2 negative", {"1", "-1", "1"}, [] {}, KeyComponent::Two},
        {"key 2 fraction", {"1", "1.5", "1"}, [] {}, KeyComponent::Two},
        {"key 2 beyond the last record", {"1", "3", "1"}, [] {}, KeyComponent::Two},
        {"key 2 far beyond", {"1", "99999999999999999", "1"}, [] {}, KeyComponent::Two},
        {"k2 record cut short",
         {"1", "1", "1"},
         [&] { write(paths.k2Dat, "000010000200003000000000"); },
         KeyComponent::Two},
        {"k2 field not digits",
         {"1", "1", "1"},
         [&] { write(paths.k2Dat, k2Line("00001000020000 000000000000000")); },
         KeyComponent::Two},
        {"row order 0",
         {"1", "1", "1"},
         [&] { write(paths.k2Dat, k2Line("000000000200003000000000000000")); },
         KeyComponent::Two},
        {"row order beyond the K1 file",
         {"1", "1", "1"},
         [&] { write(paths.k2Dat, k2Line("000010000200004000000000000000")); },
         KeyComponent::One},
        {"empty key 3", {"1", "1", ""}, [] {}, KeyComponent::Three},
        {"key 3 without a number", {"1", "1", "x"}, [] {}, KeyComponent::Three},
        {"key 3 beyond the last record", {"1", "1", "3"}, [] {}, KeyComponent::Three},
        {"shift interval without digits",
         {"1", "1", "1"},
         [&] {
             std::string line = FormatK3Record(UniformK3Record(3, 1, 2, 2, 1, 10));
             // Overwrites the three characters that start five from the line's end with two spaces
             // and a 1; the build must then refuse key 3.
             line.replace(line.size() - 5, 3, "  1");
             write(paths.k3Bin, line);
         },
         KeyComponent::Three},
        {"K1 record not a permutation",
         {"1", "1", "1"},
         [&] {
             K1Table broken = m_records[1];
             // Copying entry 10 over entry 9 makes one byte value appear twice and another go
             // missing, so the record is no permutation.
             broken[9] = broken[10];
             WriteK1File(1, {m_records[0], broken, m_records[2]});
         },
         KeyComponent::One},
        {"depth missing", {"1", "1", "1"}, [] {}, KeyComponent::One, 0},
        {"depth below 3", {"1", "1", "1"}, [] {}, KeyComponent::One, 2},
        {"depth above 65535", {"1", "1", "1"}, [] {}, KeyComponent::One, 65536},
    };
    for (const auto& c : cases) {
        for (auto direction : {CipherDirection::Encipher, CipherDirection::Decipher}) {
            // TearDown then SetUp rebuilds the prefix and the System, so damage from the previous
            // case or direction does not carry over.
            TearDown(); // every case starts from the intact System
            SetUp();
            c.damage();
            // Each case is tried in both directions, because the same fault has a different text
            // and title when enciphering and when deciphering.
            auto schedule = BuildKeySchedule(c.keys, c.depth, direction);
            ASSERT_FALSE(schedule.ok()) << c.what;
            const Failure expected = KeyRefusal(c.fault, direction);
            EXPECT_EQ(schedule.failure().text, expected.text) << c.what;
            EXPECT_EQ(schedule.failure().title, expected.title) << c.what;
        }
    }
}

TEST(KeyRefusalTest, MessagesAndTitles)
{
    struct Case {
        KeyComponent component;
        CipherDirection direction;
        const char* text;
        const char* title;
    };
    const Case cases[] = {
        {KeyComponent::One, CipherDirection::Encipher,
         "Key Component 1 File is Missing or Invalid.", "No Key 1"},
        {KeyComponent::Two, CipherDirection::Encipher, "Key Component 2 is Invalid.", "No Key 2"},
        {KeyComponent::Three, CipherDirection::Encipher, "Key Component 3 is Invalid", "No Key 3"},
        {KeyComponent::One, CipherDirection::Decipher, "Key Component 1 is Missing or Invalid.",
         "No Key 1 File"},
        {KeyComponent::Two, CipherDirection::Decipher, "Key Component 2 is Missing.",
         "No Key 2 File"},
        {KeyComponent::Three, CipherDirection::Decipher, "Key Component 3 is Missing.",
         "No Key 3 File"},
    };
    for (const auto& c : cases) {
        // These texts are the ones the command-line tests expect on standard error.
        EXPECT_EQ(KeyRefusal(c.component, c.direction).text, c.text);
        EXPECT_EQ(KeyRefusal(c.component, c.direction).title, c.title);
    }
}

TEST(Key1FilePathTest, NumberedFilesAndTypedPaths)
{
    // A key 1 text shorter than two characters gets one 0 after K1, so 3 gives K103 and the empty
    // text gives K10, while 12 gives K112. A text that holds a path is returned unchanged.
    EXPECT_EQ(Key1FilePath("3"), "c:\\brisel\\hard\\system\\K103.bin");
    EXPECT_EQ(Key1FilePath("12"), "c:\\brisel\\hard\\system\\K112.bin");
    EXPECT_EQ(Key1FilePath(""), "c:\\brisel\\hard\\system\\K10.bin");
    EXPECT_EQ(Key1FilePath("d:\\keys\\mykey.bin"), "d:\\keys\\mykey.bin");
}

} // namespace
} // namespace morvane::test
