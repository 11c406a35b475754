/*
 * Checks FindSystemFiles, which reports which files of a key System a folder lacks, and NamedList,
 * which joins such names into one line of text. Each case builds a fresh folder from a whole
 * System of depth 3 plus its changes. It then compares the names reported missing, whether the
 * System counts as whole, and whether any System file was found, and it confirms afterwards that
 * the folder's bytes are unchanged.
 */
#include "keysystem/SystemFileCheck.h"

#include "support/TempPrefix.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace morvane::test
{
namespace
{

using Strings = std::vector<std::string>;
using Files = std::map<std::string, std::string>; // name -> bytes; "" for an empty file

// The files of a whole System of depth 3 with two K1 files, in a folder of its own.  Only their
// presence and the numbers of sysdepth.dat and k1.dat matter here.
Files WholeSystem()
{
    // sysdepth.dat holds a blank-padded number, and k1.dat holds its count followed by three lines
    // per entry: a name, a type and a third line.
    return {{"sysname.dat", "Kept\r\n"},
            {"sysdepth.dat", " 3 \r\n"},
            {"k1.dat", " 2 \r\nK101\r\nBinary\r\nn1\r\nK102\r\nBinary\r\nn2\r\n"},
            {"K101.bin", "records"},
            {"K102.bin", "records"},
            {"k2.dat", "records\r\n"},
            {"k3.bin", "records\r\n"}};
}

class SystemFileCheckTest : public TempPrefixTest
{
protected:
    void writeFolder(const Files& files)
    {
        // Removing and recreating the folder keeps files from an earlier case out of the next one.
        std::filesystem::remove_all(host("c:\\keys"));
        std::filesystem::create_directories(host("c:\\keys"));
        for (const auto& [name, bytes] : files)
            writeHost(host("c:\\keys") + "/" + name, bytes);
    }
    std::map<std::string, std::string> folderNow() const
    {
        Files files;
        // Reads every entry back, so a case can show the check neither wrote, removed nor emptied
        // a file.
        for (const auto& entry : std::filesystem::directory_iterator(host("c:\\keys")))
            files[entry.path().filename().string()] = readHost(entry.path().string());
        return files;
    }
};

TEST_F(SystemFileCheckTest, NamesWhatAFolderLacksOfAWholeSystem)
{
    const std::string depthRange = "a depth from 3 to 65535 in sysdepth.dat";
    const struct {
        const char* what;
        Files changes; // replaced, added, or (bytes "-") removed
        Strings missing;
        bool any;
    } cases[] = {
        {"whole", {}, {}, true},
        {"other files beside it", {{"notes.txt", "x"}}, {}, true},
        {"no name", {{"sysname.dat", "-"}}, {"sysname.dat"}, true},
        {"an empty k2.dat", {{"k2.dat", ""}}, {"k2.dat"}, true},
        {"a K1 file missing", {{"K102.bin", "-"}, {"k3.bin", "-"}}, {"K102.bin", "k3.bin"}, true},
        {"depth 2", {{"sysdepth.dat", " 2 \r\n"}}, {depthRange}, true},
        {"depth 65536", {{"sysdepth.dat", " 65536 \r\n"}}, {depthRange}, true},
        {"no number for a depth", {{"sysdepth.dat", "deep\r\n"}}, {depthRange}, true},
        {"no k1.dat", {{"k1.dat", "-"}}, {"k1.dat"}, true},
        // Its count decides how many entries are read; entries of other types are no K1 files.
        {"k1.dat counting one", {{"k1.dat", " 1 \r\nK101\r\nBinary\r\nn1\r\n"}}, {}, true},
        {"a text entry",
         {{"k1.dat", " 1 \r\nK101\r\nText\r\nn1\r\n"}},
         {"K1 files listed in k1.dat"},
         true},
        // A name that leads out of the folder is no file of it, whatever stands there.
        {"a name out of the folder",
         {{"k1.dat", " 1 \r\n..\\K101\r\nBinary\r\nn1\r\n"}},
         {"..\\K101.bin"},
         true},
        {"a K1 file it does not hold",
         {{"k1.dat", " 1 \r\nK109\r\nBinary\r\nn1\r\n"}},
         {"K109.bin"},
         true},
    };
    // An empty file counts as missing, as the empty k2.dat case shows, and a depth below 3, above
    // 65535 or not a number is reported by the range text rather than by the file's name.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Files files = WholeSystem();
        for (const auto& [name, bytes] : c.changes) {
            if (bytes == "-")
                files.erase(name);
            else
                files[name] = bytes;
        }
        writeFolder(files);
        const SystemFilesFound found = FindSystemFiles("c:\\keys");
        EXPECT_EQ(found.missing, c.missing);
        // whole() must be true exactly when nothing is missing, even when an unrelated file such
        // as notes.txt sits beside the System.
        EXPECT_EQ(found.whole(), c.missing.empty());
        EXPECT_EQ(found.any, c.any);
        EXPECT_EQ(folderNow(), files) << "the folder is only read";
    }
}

// No System at all: an empty folder, or what Delete System leaves behind (k1.dat counting 0,
// and whatever is no key).
TEST_F(SystemFileCheckTest, AFolderWithoutSystemFilesHoldsNone)
{
    // When sysdepth.dat is absent, it is named as a file here rather than by the depth range text.
    const Strings allOfIt = {"sysname.dat", "sysdepth.dat", "k1.dat", "k2.dat", "k3.bin"};
    const struct {
        const char* what;
        Files files;
        Strings missing;
    } cases[] = {
        {"empty", {}, allOfIt},
        {"empty files", {{"sysname.dat", ""}, {"k1.dat", ""}, {"k2.dat", ""}}, allOfIt},
        {"after Delete System",
         {{"k1.dat", " 0\r\n"}, {"k3.txt", "reserved"}, {"notes.txt", "x"}},
         {"sysname.dat", "sysdepth.dat", "K1 files listed in k1.dat", "k2.dat", "k3.bin"}},
    };
    // With k1.dat counting 0, the missing entry is the K1 list rather than k1.dat itself, and
    // k3.txt is not one of the files looked for.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFolder(c.files);
        // A trailing backslash on the folder gives the same result as the bare folder used above.
        const SystemFilesFound found = FindSystemFiles("c:\\keys\\");
        EXPECT_FALSE(found.any);
        EXPECT_EQ(found.missing, c.missing);
        EXPECT_EQ(folderNow(), c.files) << "empty files are not deleted in a folder of the user's";
    }
}

TEST(NamedListTest, JoinsNamesAndCountsThoseBeyondTen)
{
    Strings twelve;
    for (char c = 'a'; c < 'a' + 12; ++c)
        twelve.push_back(std::string(1, c));
    const struct {
        Strings names;
        std::string text;
    } cases[] = {
        {{}, ""},
        {{"k2.dat"}, "k2.dat"},
        {{"k2.dat", "k3.bin"}, "k2.dat and k3.bin"},
        {{"sysname.dat", "K101.bin", "k3.bin"}, "sysname.dat, K101.bin and k3.bin"},
        {twelve, "a, b, c, d, e, f, g, h, i, j and 2 more"},
        {{std::string(100, 'x') + ".bin"}, std::string(40, 'x') + "..."},
    };
    // Up to ten names are joined by commas with a final "and"; past ten, the rest become a count,
    // so twelve names end "j and 2 more". A 104-character name is cut to its first 40 characters
    // followed by "...", and an empty list gives an empty string.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NamedList(c.names), c.text);
    }
}

} // namespace
} // namespace morvane::test
