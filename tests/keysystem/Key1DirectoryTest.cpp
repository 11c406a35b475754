/*
 * Tests for the k1.dat directory of Key Component 1 files: how an entry is named and noted, when
 * its type counts as binary, the exact bytes written, and how tolerantly the file is read back.
 * The entry tests first write through WriteKey1Directory or raw bytes through writeK1, then read
 * back through ReadKey1Directory. Both use the program's path SystemPaths().k1Dat, while the
 * fixture checks the same file by its host path under the temporary prefix.
 */
#include "keysystem/Key1Directory.h"

#include "common/FixedFolders.h"
#include "keysystem/SystemFiles.h"
#include "support/TempPrefix.h"
#include "support/TestHost.h"

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace morvane
{

// For readable failures of entry comparisons.
static bool operator==(const Key1Entry& a, const Key1Entry& b)
{
    // Entries are equal only when name, type and note all match. This operator and PrintTo sit in
    // namespace morvane, beside Key1Entry, so googletest finds them through argument-dependent
    // lookup when comparing and printing entries.
    return a.name == b.name && a.type == b.type && a.note == b.note;
}
static void PrintTo(const Key1Entry& entry, std::ostream* out)
{
    *out << '{' << testing::PrintToString(entry.name) << ", " << testing::PrintToString(entry.type)
         << ", " << testing::PrintToString(entry.note) << '}';
}

namespace
{

using Entries = std::vector<Key1Entry>;

// The name is "K1" followed by the number, padded to two digits: 3 gives "K103", 10 gives "K110",
// 100 gives "K1100". The file name adds ".bin".
TEST(Key1NamesTest, LeadingZeroBelowTen)
{
    const struct {
        std::int64_t number;
        const char* name;
    } cases[] = {
        {1, "K101"},  {3, "K103"},    {9, "K109"},    {10, "K110"},   {12, "K112"},
        {99, "K199"}, {100, "K1100"}, {101, "K1101"}, {500, "K1500"},
    };
    for (const auto& [number, name] : cases) {
        SCOPED_TRACE(number);
        EXPECT_EQ(Key1EntryName(number), name);
        EXPECT_EQ(Key1FileName(number), std::string(name) + ".bin");
    }
}

// The arguments run month, day, year, then hour, minute, second, since 9, 30, 1999 gives
// "09-30-1999". Every part except the year is padded to two digits.
TEST(Key1NoteTest, DateAndTimeZeroPadded)
{
    EXPECT_EQ(Key1Note(12, 11, 2001, 22, 15, 7), "Generated on 12-11-2001 at 22:15:07");
    EXPECT_EQ(Key1Note(1, 2, 2003, 0, 0, 0), "Generated on 01-02-2003 at 00:00:00");
    EXPECT_EQ(Key1Note(9, 30, 1999, 9, 5, 59), "Generated on 09-30-1999 at 09:05:59");
}

// An entry is binary when its type contains "Binary" with exactly this case, anywhere in the text.
// "binary", "BINARY" and the empty type are not binary.
TEST(IsBinaryEntryTest, TypeContainsBinaryWithThisCase)
{
    const struct {
        const char* type;
        bool binary;
    } cases[] = {
        {"Binary", true},  {"Binary file", true}, {"A Binary", true}, {"xBinaryx", true},
        {"binary", false}, {"BINARY", false},     {"Bin ary", false}, {"Binar", false},
        {"", false},       {"Text", false},
    };
    for (const auto& [type, binary] : cases) {
        SCOPED_TRACE(type);
        EXPECT_EQ(IsBinaryEntry({"K101", type, "note"}), binary);
    }
}

class Key1DirectoryTest : public test::TempPrefixTest
{
protected:
    void SetUp() override
    {
        TempPrefixTest::SetUp();
        // The fixed folders must exist before the tests write k1.dat into the system folder.
        ASSERT_TRUE(EnsureFixedFolders().ok());
        file = host(SystemPaths().k1Dat);
    }
    void writeK1(std::string_view bytes) { writeHost(file, bytes); }
    Key1Directory read() { return ReadKey1Directory(SystemPaths().k1Dat); }

    std::string file; // host path of k1.dat
};

const Entries TwoEntries = {
    {"K101", "Binary", "Generated on 12-11-2001 at 22:15:07"},
    {"K102", "Binary", "Generated on 12-11-2001 at 22:15:09"},
};

TEST_F(Key1DirectoryTest, TwoEntriesExactBytesAndBack)
{
    const Entries entries = {
        {Key1EntryName(1), "Binary", Key1Note(12, 11, 2001, 22, 15, 7)},
        {Key1EntryName(2), "Binary", Key1Note(12, 11, 2001, 22, 15, 9)},
    };
    ASSERT_TRUE(WriteKey1Directory(SystemPaths().k1Dat, entries).ok());
    // The count is written with a space on each side. Then each entry takes three lines (name,
    // type, note), and every line ends in CR LF.
    EXPECT_EQ(readHost(file), " 2 \r\n"
                              "K101\r\n"
                              "Binary\r\n"
                              "Generated on 12-11-2001 at 22:15:07\r\n"
                              "K102\r\n"
                              "Binary\r\n"
                              "Generated on 12-11-2001 at 22:15:09\r\n");
    const auto directory = read();
    EXPECT_EQ(directory.count, 2);
    EXPECT_EQ(directory.entries, TwoEntries);
}

TEST_F(Key1DirectoryTest, WrittenForItsOwnerOnly)
{
    ASSERT_TRUE(WriteKey1Directory(SystemPaths().k1Dat, TwoEntries).ok());
    // The file must be readable and writable by its owner alone.
    EXPECT_TRUE(test::IsOwnerOnly(file));
}

TEST_F(Key1DirectoryTest, RewritingReplacesTheWholeFile)
{
    ASSERT_TRUE(WriteKey1Directory(SystemPaths().k1Dat, TwoEntries).ok());
    // Writing no entries truncates the old file to a bare count line rather than leaving the
    // previous entries behind.
    ASSERT_TRUE(WriteKey1Directory(SystemPaths().k1Dat, {}).ok());
    EXPECT_EQ(readHost(file), " 0 \r\n");
    const auto directory = read();
    EXPECT_EQ(directory.count, 0);
    EXPECT_TRUE(directory.entries.empty());
}

TEST_F(Key1DirectoryTest, CountLineOfNoEntries)
{
    // Each of these reads as zero entries, with or without spaces around the count and with or
    // without a line end. The last case shows that entries after a zero count are never read.
    for (const char* bytes :
         {"0\r\n", " 0\r\n", " 0 \r\n", "0", " 0 \r\nK101\r\nBinary\r\nx\r\n"}) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        writeK1(bytes);
        const auto directory = read();
        EXPECT_EQ(directory.count, 0);
        EXPECT_TRUE(directory.entries.empty());
    }
}

// The count is kept as the file states it, even when it is larger than the entries present or
// negative. Entries are read while both the count and complete three-line groups last. A trailing
// partial entry is dropped, LF-only line ends are accepted, and an empty file counts as 0.
TEST_F(Key1DirectoryTest, EntriesAsFarAsTheCountAndTheFileReach)
{
    const std::string two = "K101\r\nBinary\r\nGenerated on 12-11-2001 at 22:15:07\r\n"
                            "K102\r\nBinary\r\nGenerated on 12-11-2001 at 22:15:09\r\n";
    const struct {
        std::string bytes;
        std::int64_t count;
        std::size_t entries;
    } cases[] = {
        {" 2 \r\n" + two, 2, 2},
        {" 5 \r\n" + two, 5, 2},                        // count beyond the entries present
        {" 5 \r\n" + two + "K103\r\nBinary\r\n", 5, 2}, // the third entry is cut short
        {" 1 \r\n" + two, 1, 1}, // lines after the counted entries are ignored
        {"2" + std::string("\r\n") + two.substr(0, two.size() - 2), 2, 2}, // no final line end
        {" 2 \n" + std::string("K101\nBinary\nGenerated on 12-11-2001 at 22:15:07\n"
                               "K102\nBinary\nGenerated on 12-11-2001 at 22:15:09\n"),
         2, 2},
        {"-3\r\n" + two, -3, 0},
        {"", 0, 0},
    };
    for (const auto& [bytes, count, entries] : cases) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        writeK1(bytes);
        const auto directory = read();
        EXPECT_EQ(directory.count, count);
        ASSERT_EQ(directory.entries.size(), entries);
        for (std::size_t i = 0; i < entries; ++i)
            EXPECT_EQ(directory.entries[i], TwoEntries[i]);
    }
}

TEST_F(Key1DirectoryTest, MissingFileHasNoEntriesAndIsNotCreated)
{
    const auto directory = read();
    EXPECT_EQ(directory.count, 0);
    EXPECT_TRUE(directory.entries.empty());
    // Reading a missing file gives an empty directory and does not create the file.
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(Key1DirectoryTest, EveryLineIsOneField)
{
    // Each line keeps only the text before its first comma, with leading spaces dropped. "
    // Binary, copy" reads as "Binary", ",note" reads as an empty note, and " 2,9 " reads as a
    // count of 2.
    writeK1(" 2,9 \r\n"
            "K101,K102\r\n"
            "  Binary, copy\r\n"
            "Generated on 12-11-2001 at 22:15:07,\r\n"
            "  K102\r\n"
            "Text,Binary\r\n"
            ",note\r\n");
    const auto directory = read();
    EXPECT_EQ(directory.count, 2);
    EXPECT_EQ(directory.entries, (Entries{{"K101", "Binary", "Generated on 12-11-2001 at 22:15:07"},
                                          {"K102", "Text", ""}}));
    EXPECT_FALSE(IsBinaryEntry(directory.entries[1])); // "Binary" after the comma is not read
}

TEST_F(Key1DirectoryTest, AtMostFiveHundredEntries)
{
    Entries entries;
    // Taking n % 60 keeps every seconds value between 0 and 59.
    for (int n = 1; n <= 501; ++n)
        entries.push_back({Key1EntryName(n), "Binary", Key1Note(12, 11, 2001, 22, 15, n % 60)});
    ASSERT_TRUE(WriteKey1Directory(SystemPaths().k1Dat, entries).ok());
    const auto directory = read();
    // All 501 entries are written, and the count line says 501. Reading stops at the capacity of
    // 500, so the last entry kept is the 500th.
    EXPECT_EQ(directory.count, 501);
    ASSERT_EQ(directory.entries.size(), std::size_t{Key1DirectoryCapacity});
    EXPECT_EQ(Key1DirectoryCapacity, 500);
    EXPECT_EQ(directory.entries.front(), entries.front());
    EXPECT_EQ(directory.entries.back(), entries[499]);
}

} // namespace
} // namespace morvane
