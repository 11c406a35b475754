/*
 * Checks how LoadSystem turns the files of the system folder into the window's System display: the
 * name line, three combo boxes of key numbers, and the returned depth and key-1 count. Each test
 * writes files through the TempPrefixTest host helpers, calls LoadSystem with a SystemDisplay over
 * fake controls, and reads what the fakes hold and painted afterwards. SetUp leaves a stale item
 * in every box, so each load is also shown to replace what an earlier System left.
 * EnsureKey1Directory and CountFileLines are also called directly, the latter with a cap on the
 * lines counted as its second argument.
 */
#include "windowlogic/SystemDisplay.h"

#include "common/FixedFolders.h"
#include "common/TextLines.h"
#include "keysystem/Key1Directory.h"
#include "keysystem/SystemFiles.h"
#include "support/FakeControls.h"
#include "support/TempPrefix.h"
#include "support/TestSystem.h"

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace morvane
{
namespace
{

using Strings = std::vector<std::string>;

// Decimal strings from `from` to `to` inclusive, the items a box holds when it lists entries 1 to
// N; the result is empty when `from` is greater than `to`.
Strings Numbers(int from, int to)
{
    Strings numbers;
    for (int n = from; n <= to; ++n)
        numbers.push_back(std::to_string(n));
    return numbers;
}

// Its label and boxes live as long as the test, so what LoadSystem painted or set can be read
// after the call.
class LoadSystemTest : public test::TempPrefixTest
{
protected:
    void SetUp() override
    {
        TempPrefixTest::SetUp();
        // Stops the test at once when the fixed folders cannot be made, before any file is written
        // under them.
        ASSERT_TRUE(EnsureFixedFolders().ok());
        // What an earlier System left in the boxes, which a load must not keep.
        for (test::FakeComboBox* box : {&key1Box, &key2Box, &key3Box}) {
            box->addItem("stale");
            box->setText("stale");
        }
    }

    // LoadSystem acts on the fixture's fakes through this display, as every check after a call
    // relies on.
    SystemDisplay display()
    {
        return {.systemNameLine = systemNameLine,
                .key1Box = key1Box,
                .key2Box = key2Box,
                .key3Box = key3Box};
    }
    // Drive-style paths, such as those of SystemPaths(), are mapped by host() into the test's
    // temporary prefix before the disk is touched.
    std::string file(const std::string& drivePath) const { return host(drivePath); }
    void write(const std::string& drivePath, std::string_view bytes)
    {
        writeHost(host(drivePath), bytes);
    }

    // The no-System state: the label painted exactly once with its text, and each box emptied,
    // blank and disabled; painted must hold no earlier paint before the load for the single-entry
    // check to hold.
    void expectNoSystem()
    {
        EXPECT_EQ(systemNameLine.text(), "No System Present");
        EXPECT_EQ(systemNameLine.painted, Strings{"No System Present"});
        for (test::FakeComboBox* box : {&key1Box, &key2Box, &key3Box}) {
            EXPECT_TRUE(box->items().empty());
            EXPECT_EQ(box->text(), "");
            EXPECT_FALSE(box->enabled());
        }
    }

    test::FakeLabel systemNameLine;
    test::FakeComboBox key1Box, key2Box, key3Box;
};

TEST_F(LoadSystemTest, NoSystemWithoutANameWhateverElseIsThere)
{
    test::WriteTestSystem({.depth = 3, .key1Files = 2, .k2Records = 2, .k3Records = 2});
    const struct {
        const char* what;
        bool present;
    } cases[] = {{"zero-length sysname.dat", true}, {"no sysname.dat", false}};
    for (const auto& [what, present] : cases) {
        SCOPED_TRACE(what);
        std::filesystem::remove(file(SystemPaths().sysName));
        if (present)
            write(SystemPaths().sysName, "");
        systemNameLine.painted.clear();
        // Enabled before each load, so that the disabled state checked afterwards is the load's
        // doing.
        for (test::FakeComboBox* box : {&key1Box, &key2Box, &key3Box})
            box->setEnabled(true);
        LoadSystem(display());
        expectNoSystem();
        // A zero-length sysname.dat is left on disk, and a missing one is not created.
        EXPECT_EQ(std::filesystem::exists(file(SystemPaths().sysName)), present);
    }
}

TEST_F(LoadSystemTest, ShowsTheNameAndFillsTheBoxesSetToOne)
{
    test::WriteTestSystem({.depth = 3, .key1Files = 2, .k2Records = 4, .k3Records = 5});
    write(SystemPaths().sysName, "Alpha\r\n");
    for (test::FakeComboBox* box : {&key1Box, &key2Box, &key3Box})
        box->setEnabled(false);

    // The boxes start disabled here, so finding them enabled shows that the load enables them.
    const SystemInPlace shown = LoadSystem(display());

    // The label is "System " followed by the first line of sysname.dat without its CR LF.
    EXPECT_EQ(systemNameLine.text(), "System Alpha");
    EXPECT_EQ(systemNameLine.painted, Strings{"System Alpha"});
    EXPECT_EQ(key1Box.items(), Numbers(1, 2));
    EXPECT_EQ(key2Box.items(), Numbers(1, 4));
    EXPECT_EQ(key3Box.items(), Numbers(1, 5));
    for (test::FakeComboBox* box : {&key1Box, &key2Box, &key3Box}) {
        EXPECT_EQ(box->text(), "1");
        EXPECT_TRUE(box->enabled());
    }
    EXPECT_EQ(shown.depth, 3);
    EXPECT_EQ(shown.key1Count, 2);
}

TEST_F(LoadSystemTest, DefaultSizedSystem)
{
    test::WriteTestSystem({.depth = 20, .key1Files = 10, .k2Records = 1000, .k3Records = 1000});
    const SystemInPlace shown = LoadSystem(display());
    EXPECT_EQ(key1Box.items(), Numbers(1, 10));
    EXPECT_EQ(key2Box.items(), Numbers(1, 1000));
    EXPECT_EQ(key3Box.items(), Numbers(1, 1000));
    EXPECT_EQ(key1Box.text() + key2Box.text() + key3Box.text(), "111");
    EXPECT_EQ(shown.depth, 20);
}

TEST_F(LoadSystemTest, NameIsTheWholeFirstLineAsTyped)
{
    // Leading blanks and commas are kept and only the first line counts; an empty first line still
    // counts as a name, shown as "System " with its trailing blank, whereas a zero-length file
    // means no System at all.
    const struct {
        const char* bytes;
        const char* shown;
    } cases[] = {
        {"a, b, c\r\n", "System a, b, c"},
        {"   leading\r\nsecond line\r\n", "System    leading"},
        {"no line end", "System no line end"},
        {"\r\n", "System "},
    };
    for (const auto& [bytes, shown] : cases) {
        SCOPED_TRACE(bytes);
        write(SystemPaths().sysName, bytes);
        LoadSystem(display());
        EXPECT_EQ(systemNameLine.text(), shown);
        EXPECT_TRUE(key1Box.enabled());
    }
}

// k1.dat holds a count line, then entries of three lines: a name, a type and a third line. The box
// lists the 1-based place of each entry, among the first count entries, whose type contains
// "Binary" in that letter case; key1Count is the number on the count line, however many entries
// follow. In the third case the count says 4 but only three entries exist and the third lacks its
// last line, so only places 1 and 2 are listed.
TEST_F(LoadSystemTest, Key1BoxListsBinaryEntriesByTheirPlaceInTheDirectory)
{
    write(SystemPaths().sysName, "Alpha\r\n");
    write(SystemPaths().sysDepth, " 3 \r\n");
    const struct {
        const char* what;
        std::string k1;
        Strings listed;
        std::int32_t count;
    } cases[] = {
        {"second entry of another type",
         " 3 \r\nK101\r\nBinary\r\nn\r\nK102\r\nText\r\nn\r\nK103\r\nBinary\r\nn\r\n",
         {"1", "3"},
         3},
        {"type containing Binary, case-sensitive",
         " 3 \r\nK101\r\nxBinaryx\r\nn\r\nK102\r\nbinary\r\nn\r\nK103\r\nBINARY\r\nn\r\n",
         {"1"},
         3},
        {"fewer entries than the count, the last one cut short",
         " 4 \r\nK101\r\nBinary\r\nn\r\nK102\r\nBinary\r\nn\r\nK103\r\nBinary\r\n",
         {"1", "2"},
         4},
        {"more entries than the count",
         " 1 \r\nK101\r\nBinary\r\nn\r\nK102\r\nBinary\r\nn\r\n",
         {"1"},
         1},
        {"count 0 written by Delete", " 0\r\n", {}, 0},
    };
    for (const auto& [what, k1, listed, count] : cases) {
        SCOPED_TRACE(what);
        write(SystemPaths().k1Dat, k1);
        const SystemInPlace shown = LoadSystem(display());
        EXPECT_EQ(key1Box.items(), listed);
        EXPECT_EQ(key1Box.text(), listed.empty() ? "" : listed.front());
        EXPECT_EQ(shown.key1Count, count);
        EXPECT_EQ(readHost(file(SystemPaths().k1Dat)), k1) << "k1.dat is only read";
    }
}

// A missing and a zero-length k1.dat are both rewritten as "0\r\n"; the key-1 box is then empty
// yet enabled, and the other boxes are filled as usual.
TEST_F(LoadSystemTest, MissingOrEmptyKey1DirectoryBecomesCountZero)
{
    test::WriteTestSystem({.depth = 3, .key1Files = 2, .k2Records = 2, .k3Records = 3});
    for (bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "zero-length k1.dat" : "no k1.dat");
        std::filesystem::remove(file(SystemPaths().k1Dat));
        if (empty)
            write(SystemPaths().k1Dat, "");
        const SystemInPlace shown = LoadSystem(display());
        EXPECT_EQ(readHost(file(SystemPaths().k1Dat)), "0\r\n");
        EXPECT_EQ(shown.key1Count, 0);
        EXPECT_TRUE(key1Box.items().empty());
        EXPECT_EQ(key1Box.text(), "");
        EXPECT_TRUE(key1Box.enabled());
        EXPECT_EQ(key2Box.items(), Numbers(1, 2));
        EXPECT_EQ(key3Box.items(), Numbers(1, 3));
    }
}

// Each CR LF, lone CR or lone LF ends one line, and text after the last line end is a line of its
// own: "\r\n\r\n" is two empty lines, and "a\rb\nc\r\n" is three.
TEST_F(LoadSystemTest, RecordBoxesCountTheLinesOfTheirFiles)
{
    test::WriteTestSystem({.depth = 3, .key1Files = 1, .k2Records = 1, .k3Records = 1});
    const struct {
        const char* what;
        std::string bytes;
        Strings listed;
    } cases[] = {
        {"lines ended by CR LF", "a\r\nb\r\nc\r\n", Numbers(1, 3)},
        {"a last line without its end", "a\r\nb", Numbers(1, 2)},
        {"one line without an end", "a", Numbers(1, 1)},
        {"empty lines count", "\r\n\r\n", Numbers(1, 2)},
        {"lone CR and lone LF end lines too", "a\rb\nc\r\n", Numbers(1, 3)},
    };
    for (const auto& [what, bytes, listed] : cases) {
        SCOPED_TRACE(what);
        write(SystemPaths().k2Dat, bytes);
        write(SystemPaths().k3Bin, bytes);
        LoadSystem(display());
        EXPECT_EQ(key2Box.items(), listed);
        EXPECT_EQ(key3Box.items(), listed);
    }
}

// A missing k2.dat and an empty k3.bin each leave their box empty with blank text, while the name
// and the key-1 box are still filled from the other files.
TEST_F(LoadSystemTest, MissingOrEmptyRecordFilesLeaveTheirBoxesEmpty)
{
    test::WriteTestSystem({.depth = 3, .key1Files = 1, .k2Records = 2, .k3Records = 2});
    std::filesystem::remove(file(SystemPaths().k2Dat));
    write(SystemPaths().k3Bin, "");
    LoadSystem(display());
    EXPECT_EQ(systemNameLine.text(), "System Test");
    EXPECT_EQ(key1Box.items(), Numbers(1, 1));
    EXPECT_TRUE(key2Box.items().empty());
    EXPECT_TRUE(key3Box.items().empty());
    EXPECT_EQ(key2Box.text(), "");
    EXPECT_EQ(key3Box.text(), "");
    EXPECT_FALSE(std::filesystem::exists(file(SystemPaths().k3Bin)))
        << "a zero-length k3.bin counts as absent and is removed";
}

// Depth is the number in sysdepth.dat rounded half to even, so 20.5 gives 20 and 21.5 gives 22; a
// value past the 32-bit range is held at the largest int32_t, and a missing, empty or non-numeric
// file gives 0.
TEST_F(LoadSystemTest, DepthFromSysdepthOrZeroWhenItHoldsNone)
{
    test::WriteTestSystem({.depth = 3, .key1Files = 1, .k2Records = 2, .k3Records = 2});
    const struct {
        const char* what;
        const char* bytes; // nullptr: no sysdepth.dat
        std::int32_t depth;
    } cases[] = {
        {"printed number", " 20 \r\n", 20},
        {"half rounds to even", "20.5\r\n", 20},
        {"other half rounds to even", "21.5\r\n", 22},
        {"no file, as after a Create stopped after the name", nullptr, 0},
        {"zero-length file", "", 0},
        {"no number", "deep\r\n", 0},
        {"beyond 32 bits", " 99999999999 \r\n", std::numeric_limits<std::int32_t>::max()},
    };
    for (const auto& [what, bytes, depth] : cases) {
        SCOPED_TRACE(what);
        std::filesystem::remove(file(SystemPaths().sysDepth));
        if (bytes)
            write(SystemPaths().sysDepth, bytes);
        EXPECT_EQ(LoadSystem(display()).depth, depth);
        // The window shows what it can read whatever the depth.
        EXPECT_EQ(systemNameLine.text(), "System Test");
        EXPECT_EQ(key1Box.items(), Numbers(1, 1));
        EXPECT_EQ(key2Box.items(), Numbers(1, 2));
    }
}

// Each load rebuilds the display from the files then in place: the box text chosen as "3" before
// the third load is set back to "1", and each box holds only the new System's count.
TEST_F(LoadSystemTest, LoadingAgainShowsTheSystemNowInPlace)
{
    LoadSystem(display());
    expectNoSystem();

    test::WriteTestSystem({.depth = 3, .key1Files = 3, .k2Records = 3, .k3Records = 3});
    LoadSystem(display());
    EXPECT_EQ(systemNameLine.text(), "System Test");
    EXPECT_EQ(key2Box.items(), Numbers(1, 3));
    key2Box.setText("3");

    test::WriteTestSystem({.depth = 4, .key1Files = 2, .k2Records = 2, .k3Records = 1});
    write(SystemPaths().sysName, "Restored\r\n");
    const SystemInPlace shown = LoadSystem(display());
    EXPECT_EQ(systemNameLine.text(), "System Restored");
    EXPECT_EQ(key1Box.items(), Numbers(1, 2));
    EXPECT_EQ(key2Box.items(), Numbers(1, 2));
    EXPECT_EQ(key3Box.items(), Numbers(1, 1));
    EXPECT_EQ(key2Box.text(), "1");
    EXPECT_EQ(shown.depth, 4);
}

// A k1.dat with data is never rewritten, and the count is its leading number: "12abc" gives 12,
// and " 0" with its leading blank gives 0.
TEST_F(LoadSystemTest, EnsureKey1DirectoryLeavesADirectoryWithDataAsItIs)
{
    const struct {
        const char* bytes;
        std::int32_t count;
    } cases[] = {{" 7 \r\nK101\r\n", 7}, {"0\r\n", 0}, {" 0\r\n", 0}, {"12abc\r\n", 12}};
    for (const auto& [bytes, count] : cases) {
        SCOPED_TRACE(bytes);
        write(SystemPaths().k1Dat, bytes);
        EXPECT_EQ(EnsureKey1Directory().count, count);
        EXPECT_EQ(readHost(file(SystemPaths().k1Dat)), bytes);
    }
}

TEST_F(LoadSystemTest, LineCountMatchesTheLinesOfTheText)
{
    // Files larger than one read block, with a CR LF split across the blocks' border.
    std::string straddling(65535, 'x');
    // The CR is byte 65535 and the LF byte 65536, so counting a line at each of them would report
    // one line too many.
    straddling += "\r\nend";
    std::string longLines;
    // 3000 lines of 0 to 96 'k's, empty ones among them, ending in a lone LF when i is a multiple
    // of 5 and in CR LF otherwise.
    for (int i = 0; i < 3000; ++i)
        longLines += std::string(static_cast<std::size_t>(i % 97), 'k') + (i % 5 ? "\r\n" : "\n");
    const std::string texts[] = {"", "x", "\r", "\n", "\r\r\n\n", straddling, longLines};
    for (const auto& text : texts) {
        SCOPED_TRACE(text.size());
        write(SystemPaths().k2Dat, text);
        // TextLines gives the expected count; the cap of one million lies above every text here,
        // so nothing is cut off.
        EXPECT_EQ(CountFileLines(SystemPaths().k2Dat, 1'000'000),
                  static_cast<std::int64_t>(TextLines(text).size()));
    }
    // A missing file counts as no lines.
    EXPECT_EQ(CountFileLines(std::string(SystemFolder) + "missing.dat", 1'000'000), 0);
}

// A restored System may hold a k2.dat or k3.bin of millions of empty lines: the boxes stop at the
// most records Create System writes, and reading stops there too.
TEST_F(LoadSystemTest, RecordBoxesStopAtTheMostRecordsASystemHolds)
{
    test::WriteTestSystem({.depth = 3, .key1Files = 1, .k2Records = 1, .k3Records = 1});
    // Three million CRs are three million lines.
    write(SystemPaths().k2Dat, std::string(3'000'000, '\r'));
    write(SystemPaths().k3Bin, std::string(3'000'000, '\r'));
    LoadSystem(display());
    EXPECT_EQ(key2Box.count(), 9999);
    EXPECT_EQ(key3Box.count(), 32767);
    // The second argument caps the count: with 5, five lines are reported though millions are
    // there.
    EXPECT_EQ(CountFileLines(SystemPaths().k2Dat, 5), 5);
}

} // namespace
} // namespace morvane
