#include "container/ContainerSplitter.h"
#include "container/MergeSource.h"
#include "platform/FileOps.h"
#include "platform/OpenFolder.h"
#include "support/TempPrefix.h"
#include "support/TestHost.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>

#ifdef _WIN32
#include <windows.h>
#endif

namespace morvane::test
{
namespace
{

class MergeContainerTest : public TempPrefixTest
{
protected:
    void SetUp() override
    {
        TempPrefixTest::SetUp();
        std::filesystem::create_directories(host("c:\\data"));
    }

    std::string merge(const std::vector<std::string>& files)
    {
        const Status merged = MergeFolder(files, "c:\\merge.dat");
        EXPECT_TRUE(merged.ok()) << (merged.ok() ? "" : merged.failure().text);
        return readHost(host("c:\\merge.dat"));
    }

    Status extract(const std::string& container)
    {
        writeHost(host("c:\\merge.dat"), container);
        return ExtractContainer("c:\\merge.dat");
    }

    std::vector<std::string> hostNames(const std::string& drivePath)
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(host(drivePath)))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(MergeContainerTest, ExampleContainerByteForByte)
{
    writeHost(host("c:\\data\\a.txt"), "hello");
    writeHost(host("c:\\data\\b.bin"), "");
    const std::string container = merge({"c:\\data\\a.txt", "c:\\data\\b.bin"});
    EXPECT_EQ(container, " 2#c:\\data\\a.txt# 5#c:\\data\\b.bin# 0#hello");
    EXPECT_EQ(container.size(), 42u);

    std::filesystem::remove_all(host("c:\\data"));
    std::filesystem::create_directories(host("c:\\data"));
    ASSERT_TRUE(extract(container).ok());
    EXPECT_EQ(readHost(host("c:\\data\\a.txt")), "hello");
    EXPECT_TRUE(std::filesystem::is_regular_file(host("c:\\data\\b.bin")));
    EXPECT_EQ(hostNames("c:\\data"), (std::vector<std::string>{"a.txt", "b.bin"}));
}

TEST_F(MergeContainerTest, EmptyListGivesTheCountFieldAlone)
{
    EXPECT_EQ(merge({}), " 0#");
    ASSERT_TRUE(extract(" 0#").ok());
    EXPECT_TRUE(hostNames("c:\\data").empty());
}

TEST_F(MergeContainerTest, FilesRoundTripWhateverTheirSizesAndNames)
{
    const std::vector<std::pair<std::string, std::size_t>> files = {
        {"c:\\data\\a 999", 999}, {"c:\\data\\b,1000", 1000}, {"c:\\data\\c\xe9\xff", 1001},
        {"c:\\data\\d", 2500},    {"c:\\data\\e", 3'500'000},
    };
    std::vector<std::string> paths;
    std::map<std::string, std::string> contents;
    for (const auto& [path, size] : files) {
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>(i * 7 + size);
        writeHost(host(path), bytes);
        paths.push_back(path);
        contents[path] = bytes;
    }
    std::vector<int> progress;
    ASSERT_TRUE(
        MergeFolder(paths, "c:\\merge.dat", {[&](int p) { progress.push_back(p); }, {}}).ok());
    EXPECT_EQ(progress.back(), 100);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    for (const auto& path : paths)
        std::filesystem::remove(host(path));
    ASSERT_TRUE(ExtractContainer("c:\\merge.dat").ok());
    for (const auto& [path, bytes] : contents)
        EXPECT_EQ(readHost(host(path)), bytes) << path;
}

TEST_F(MergeContainerTest, ExtractionReplacesStoredFilesAndLeavesOthersAlone)
{
    writeHost(host("c:\\data\\full"), "old contents");
    writeHost(host("c:\\data\\empty"), "");
    writeHost(host("c:\\data\\other"), "untouched");
    ASSERT_TRUE(extract(" 2#c:\\data\\full# 3#c:\\data\\empty# 2#newhi").ok());
    EXPECT_EQ(readHost(host("c:\\data\\full")), "new");
    EXPECT_EQ(readHost(host("c:\\data\\empty")), "hi");
    EXPECT_EQ(readHost(host("c:\\data\\other")), "untouched");
    EXPECT_EQ(hostNames("c:\\data"), (std::vector<std::string>{"empty", "full", "other"}));
}

TEST_F(MergeContainerTest, NamesDifferingInCaseStayTwoFiles)
{
    MORVANE_LINUX_ONLY("names that differ in case only are one name on Windows");
    writeHost(host("c:\\data") + "/A.txt", "upper");
    writeHost(host("c:\\data") + "/a.txt", "lower");
    const std::string container = merge({"c:\\data\\A.txt", "c:\\data\\a.txt"});
    std::filesystem::remove_all(host("c:\\data"));
    std::filesystem::create_directories(host("c:\\data"));
    ASSERT_TRUE(extract(container).ok());
    EXPECT_EQ(readHost(host("c:\\data") + "/A.txt"), "upper");
    EXPECT_EQ(readHost(host("c:\\data") + "/a.txt"), "lower");
}

// Written into a folder that already holds one of the names in some letter case: a file that a
// stored name spells exactly is that name's, whichever comes first; one that none spells is
// replaced by the first name it matches ignoring case; the other names are written beside it.
TEST_F(MergeContainerTest, NamesDifferingInCaseMeetAFileOfTheFolder)
{
    MORVANE_LINUX_ONLY("names that differ in case only are one name on Windows");
    writeHost(host("c:\\data") + "/A.txt", "upper");
    writeHost(host("c:\\data") + "/a.txt", "lower");
    const std::string container = merge({"c:\\data\\A.txt", "c:\\data\\a.txt"});
    const struct {
        const char* there;
        std::vector<std::string> after; // the upper-case file's name first
    } cases[] = {
        {"A.TXT", {"A.TXT", "a.txt"}},
        {"a.txt", {"A.txt", "a.txt"}},
        {"A.txt", {"A.txt", "a.txt"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.there);
        std::filesystem::remove_all(host("c:\\data"));
        writeHost(host("c:\\data") + "/" + c.there, "old");
        const auto extracted = extract(container);
        ASSERT_TRUE(extracted.ok()) << extracted.failure().text;
        auto names = c.after;
        std::sort(names.begin(), names.end());
        EXPECT_EQ(hostNames("c:\\data"), names);
        EXPECT_EQ(readHost(host("c:\\data") + "/" + c.after[0]), "upper");
        EXPECT_EQ(readHost(host("c:\\data") + "/" + c.after[1]), "lower");
    }
}

// Where the file system takes names that differ only in case as one (Windows), the second
// would replace the first: such a container is refused before anything is written.
TEST_F(MergeContainerTest, NamesDifferingInCaseAreRefusedWhereTheyAreOneFile)
{
    if (!OnWindows)
        GTEST_SKIP() << "Windows only: Linux keeps both names (the tests above)";
    writeHost(host("c:\\data") + "/keep.txt", "kept");
    writeHost(host("c:\\merge.dat"), " 2#c:\\data\\A.txt# 5#c:\\data\\a.txt# 5#upperlower");
    const Status extracted = ExtractContainer("c:\\merge.dat");
    ASSERT_FALSE(extracted.ok());
    EXPECT_NE(extracted.failure().text.find("two stored names lead to one file"), std::string::npos)
        << extracted.failure().text;
    EXPECT_EQ(hostNames("c:\\data"), std::vector<std::string>{"keep.txt"});
}

// A stored name that Windows cannot hold stands for another file ("report.docx." is
// "report.docx", which would be replaced without a question), for a stream of one (':') or for a
// device (which fails only when the files are put in place): on Windows it is refused before
// anything is written, whether the container is split into a folder or extracted to its stored
// paths.  Linux holds such names, and a container made there gives them back there.
TEST_F(MergeContainerTest, NamesWindowsCannotHoldAreRefusedThereBeforeAnythingIsWritten)
{
    const std::string data = host("c:\\data");
    const struct {
        const char* name; // below c:\data
        bool intoFolder;
    } cases[] = {
        {"report.docx.", true}, {"report.docx ", true},  {"report.docx:x", true},
        {"NUL", true},          {"com1.txt", true},      {"lpt\xb9", false},
        {"Aux\\f", false},      {"report.docx.", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.intoFolder ? ", into the folder" : ""));
        std::filesystem::remove_all(data);
        writeHost(data + "/report.docx", "kept");
        const std::string stored = std::string("c:\\data\\") + c.name;
        const std::string container = " 1#" + stored + "# 3#new";
        Status split = Status{};
        if (c.intoFolder) {
            auto folder = platform::OpenFolder::Open("c:\\data\\");
            ASSERT_TRUE(folder.ok()) << folder.failure().text;
            const ProgressObserver observer;
            ContainerSplitter splitter(static_cast<std::int64_t>(container.size()), observer,
                                       std::make_shared<platform::OpenFolder>(std::move(*folder)));
            split = splitter.write(reinterpret_cast<const std::uint8_t*>(container.data()),
                                   container.size());
            if (split)
                split = splitter.finish();
            if (split)
                split = splitter.commit();
        } else {
            if (!OnWindows)
                std::filesystem::create_directories(data + "/Aux");
            split = extract(container);
        }
        if (OnWindows) {
            ASSERT_FALSE(split.ok());
            EXPECT_EQ(split.failure().text,
                      "Cannot write " + stored +
                          ": no file can have that name here (a device name such as CON or NUL, "
                          "a ':', a name ending in a dot or a blank, or one of <>\"|?*).  "
                          "Nothing has been written.");
            EXPECT_EQ(hostNames("c:\\data"), std::vector<std::string>{"report.docx"});
        } else {
            ASSERT_TRUE(split.ok()) << split.failure().text;
            EXPECT_EQ(readHost(host(stored)), "new");
        }
        EXPECT_EQ(readHost(data + "/report.docx"), "kept");
    }
}

#ifdef _WIN32
// Extracted, a container writes into no folder that Windows marks hidden or system, as it writes
// into none whose name starts with '.'.
TEST_F(MergeContainerTest, ExtractionWritesIntoNoFolderMarkedHidden)
{
    for (const DWORD attribute : {FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_SYSTEM}) {
        SCOPED_TRACE(attribute);
        std::filesystem::create_directories(host("c:\\data") + "/marked");
        ::SetFileAttributesA((host("c:\\data") + "/marked").c_str(), attribute);
        const Status extracted = extract(" 1#c:\\data\\marked\\f# 1#a");
        ASSERT_FALSE(extracted.ok());
        EXPECT_EQ(extracted.failure().text,
                  "The container cannot be split: a stored name is hidden.");
        EXPECT_TRUE(std::filesystem::is_empty(host("c:\\data") + "/marked"));
        ::SetFileAttributesA((host("c:\\data") + "/marked").c_str(), FILE_ATTRIBUTE_NORMAL);
        std::filesystem::remove_all(host("c:\\data") + "/marked");
    }
}
#endif

TEST_F(MergeContainerTest, RefusesANameHoldingAHash)
{
    writeHost(host("c:\\data\\a#b"), "x");
    const Status merged = MergeFolder({"c:\\data\\a#b"}, "c:\\merge.dat");
    ASSERT_FALSE(merged.ok());
    EXPECT_NE(merged.failure().text.find("#"), std::string::npos);
    EXPECT_FALSE(platform::FileExists("c:\\merge.dat"));
}

TEST_F(MergeContainerTest, RefusesAFileThatChangesWhileMerged)
{
    writeHost(host("c:\\data\\grows"), "12345");
    auto writer = MergeSource::Open({"c:\\data\\grows"});
    ASSERT_TRUE(writer.ok());
    writeHost(host("c:\\data\\grows"), "1234567");
    std::vector<std::uint8_t> buffer(100);
    EXPECT_FALSE(writer->read(buffer.data(), buffer.size()).ok());
}

// A damaged container (or one deciphered with the wrong key) writes nothing at all.
TEST_F(MergeContainerTest, RefusesDamagedContainersBeforeWritingAnything)
{
    const char* const damaged[] = {
        "",
        "2#",                                                    // no blank before the count
        " x#",                                                   // count not a number
        " 1#",                                                   // header ends early
        " 1#c:\\data\\f# 3#ab",                                  // fewer bytes than the sizes
        " 1#c:\\data\\f# 3#abcd",                                // more bytes than the sizes
        " 2#c:\\data\\f# 1#a",                                   // second entry missing
        " 1#c:\\data\\f#3#abc",                                  // no blank before the size
        " 1#data\\f# 3#abc",                                     // not a full path
        " 1#c:\\data\\..\\f# 3#abc",                             // parent component
        " 1#c:\\data\\.\\f# 3#abc",                              // current-folder component
        " 1#c:\\data\\a/../../f# 3#abc",                         // a host separator inside a name
        " 1#c:\\data\\\\f# 3#abc",                               // empty component
        " 1#q:\\data\\f# 3#abc",                                 // no such drive
        " 1#c:\\nowhere\\f# 3#abc",                              // folder does not exist
        " 1#c:\\data# 3#abc",                                    // a folder is in the way
        " 2#c:\\data\\f# 1#c:\\data\\g# 99999999999999999999#a", // size too long
        " 1#c:\\data\\.hidden# 1#a",                             // a hidden name
    };
    // A name longer than any file name: it could be written under a staged name but never
    // renamed into place.
    const std::string tooLong = " 1#c:\\data\\" + std::string(256, 'n') + "# 1#a";
    std::vector<std::string> containers(std::begin(damaged), std::end(damaged));
    containers.push_back(tooLong);
    for (const std::string& container : containers) {
        writeHost(host("c:\\merge.dat"), container);
        const Status extracted = ExtractContainer("c:\\merge.dat");
        EXPECT_FALSE(extracted.ok()) << container;
        EXPECT_TRUE(hostNames("c:\\data").empty()) << container;
    }
}

TEST(StorableDrivePathTest, AcceptsOnlyFullDrivePaths)
{
    EXPECT_TRUE(IsStorableDrivePath("c:\\data\\a.txt"));
    EXPECT_TRUE(IsStorableDrivePath("Z:\\a b,c\\\xe9"));
    for (const char* path : {"c:", "c:\\", "c:\\a\\", "1:\\a", "c:a", "\\\\server\\a", "c:\\a\\.."})
        EXPECT_FALSE(IsStorableDrivePath(path)) << path;
    EXPECT_FALSE(IsStorableDrivePath(std::string_view("c:\\a\0b", 6)));
}

// A count beyond what any folder holds is refused as soon as it is read, before any name.
TEST(MergeHeaderReaderTest, RefusesMoreFilesThanAContainerCarries)
{
    for (const auto& [count, state] : {std::pair{" 1000000#", MergeHeaderReader::State::Reading},
                                       std::pair{" 1000001#", MergeHeaderReader::State::Invalid}}) {
        MergeHeaderReader reader;
        for (char c : std::string_view(count))
            reader.take(static_cast<std::uint8_t>(c));
        EXPECT_EQ(reader.state(), state) << count;
    }
    MergeHeaderReader reader;
    for (char c : std::string_view(" 2000000#"))
        reader.take(static_cast<std::uint8_t>(c));
    EXPECT_EQ(reader.problem(), "it names more than 1000000 files");
}

} // namespace
} // namespace morvane::test
