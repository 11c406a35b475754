/*
 * Checks how the platform layer lists a folder's files and subfolders. Names are sorted ignoring
 * ASCII case, with ties broken by byte value. Hidden entries and anything that is not a plain file
 * or folder are left out. DOS-style wildcard patterns are matched, pseudo file systems are skipped
 * at the root only, and unreadable folders give empty lists. A fixture gives each test an empty
 * host folder behind c:\list, and a last test checks that WithinPatience gives up on a listing
 * that does not answer.
 */
#include "platform/FolderListing.h"

#include "support/TempPrefix.h"

#include <filesystem>
#include <future>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace morvane::platform
{
namespace
{

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

class FolderListingTest : public test::TempPrefixTest
{
protected:
    void SetUp() override
    {
        // The base set-up must run first, because host() maps drive paths through the prefix it
        // makes.
        TempPrefixTest::SetUp();
        folder = host("c:\\") + "/list";
        fs::create_directories(folder);
    }
    // Each file holds its own name as its text.
    void files(const Names& names) const
    {
        for (const auto& name : names)
            writeHost(folder + "/" + name, name);
    }
    std::string folder; // host folder of c:\list
};

TEST_F(FolderListingTest, ListsInOrderIgnoringCaseWithTiesByBytes)
{
    files({"b", "A", "a", "B10", "b2", "a_b", "abc", "_x", "Zz", "zZ"});
    // '_' sorts after the letters, as it does when both sides are upper case.
    const Names expected = {"A", "a", "abc", "a_b", "b", "B10", "b2", "Zz", "zZ", "_x"};
    // Ties keep byte order, so "A" (0x41) comes before "a" (0x61) and "Zz" before "zZ"; "abc"
    // precedes "a_b" because 'B' is 0x42 and '_' is 0x5F.
    EXPECT_EQ(ListFiles("c:\\list"), expected);
    // A host path lists the same as the drive path that maps to it.
    EXPECT_EQ(ListFiles(folder), expected);

    for (const auto& name : expected)
        fs::create_directory(folder + "/" + name + ".d");
    Names folders;
    for (const auto& name : expected)
        folders.push_back(name + ".d");
    // Adding ".d" keeps the order: "b.d" still precedes "B10.d" because '.' sorts below '1'.
    EXPECT_EQ(ListFolders("c:\\list"), folders);
}

TEST_F(FolderListingTest, NeverListsHiddenOrSystemEntries)
{
    files({"visible.txt", "Visible2", ".hidden", "back\\slash.txt"});
    fs::create_directory(folder + "/Sub");
    fs::create_directory(folder + "/.hiddendir");
    fs::create_directory(folder + "/back\\dir");
    // Symbolic links to a file, to a folder and to nothing are all expected to be left out, as are
    // the FIFO and the socket made below.
    fs::create_symlink(folder + "/visible.txt", folder + "/link-to-file");
    fs::create_directory_symlink(folder + "/Sub", folder + "/link-to-folder");
    fs::create_symlink(folder + "/gone", folder + "/dangling");
    ASSERT_EQ(mkfifo((folder + "/fifo").c_str(), 0600), 0);
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = folder + "/socket";
    // sun_path must keep room for the terminating zero, which the zeroed address still holds after
    // the copy.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The socket node bind made stays in the folder after the descriptor is closed.
    close(sock);

    // "visible.txt" precedes "Visible2" because '.' sorts below '2'.
    EXPECT_EQ(ListFiles("c:\\list"), (Names{"visible.txt", "Visible2"}));
    EXPECT_EQ(ListFiles("c:\\list", "*"), (Names{"visible.txt", "Visible2"}));
    EXPECT_EQ(ListFolders("c:\\list"), Names{"Sub"});
}

TEST_F(FolderListingTest, MatchesPatternsIgnoringCase)
{
    files({"a.enc", "B.ENC", "c.enc.txt", "d.encx", "noext", "x.txt", "ab", "abc.txt"});
    const struct {
        const char* pattern;
        Names expected;
    } cases[] = {
        {"*.*", {"a.enc", "ab", "abc.txt", "B.ENC", "c.enc.txt", "d.encx", "noext", "x.txt"}},
        {"*", {"a.enc", "ab", "abc.txt", "B.ENC", "c.enc.txt", "d.encx", "noext", "x.txt"}},
        {"*.enc", {"a.enc", "B.ENC"}},
        {"*.ENC", {"a.enc", "B.ENC"}},
        {"?.txt", {"x.txt"}},
        {"a*", {"a.enc", "ab", "abc.txt"}},
        {"a*.*", {"a.enc", "ab", "abc.txt"}},
        {"*enc*", {"a.enc", "B.ENC", "c.enc.txt", "d.encx"}},
        {"NOEXT", {"noext"}},
        {"??", {"ab"}},
        {"*.zip", {}},
    };
    // The pattern is streamed into each failure so that the failing case is named.
    for (const auto& [pattern, expected] : cases)
        EXPECT_EQ(ListFiles("c:\\list", pattern), expected) << pattern;
}

TEST_F(FolderListingTest, LeavesOutThePseudoFileSystemsOfTheRootOnly)
{
    const Names root = ListFolders("z:\\");
    for (const char* pseudo : {"proc", "sys", "dev", "run"})
        EXPECT_EQ(std::count(root.begin(), root.end(), pseudo), 0) << pseudo;
    struct stat info {
    };
    // lstat does not follow links, so a /usr that is itself a link is not expected, since links
    // are not listed.
    if (lstat("/usr", &info) == 0 && S_ISDIR(info.st_mode)) {
        EXPECT_EQ(std::count(root.begin(), root.end(), "usr"), 1);
    }
    EXPECT_EQ(ListFolders("/"), root);

    for (const char* name : {"proc", "sys", "dev", "run"})
        fs::create_directory(folder + "/" + name);
    // Below the root the same names are ordinary folders, and they are listed in order.
    EXPECT_EQ(ListFolders("c:\\list"), (Names{"dev", "proc", "run", "sys"}));
}

TEST_F(FolderListingTest, AFolderThatCannotBeReadListsNothing)
{
    files({"file"});
    // A missing folder, a file, an unmapped drive and a relative path each give empty lists rather
    // than a failure.
    for (const char* path : {"c:\\list\\missing", "c:\\list\\file", "q:\\", "relative"}) {
        EXPECT_TRUE(ListFiles(path).empty()) << path;
        EXPECT_TRUE(ListFolders(path).empty()) << path;
    }
}

// A drive that does not answer is given up on: the caller gets nothing after its patience, and
// the listing's late answer is dropped.
TEST(WithinPatienceTest, AListingThatDoesNotAnswerIsGivenUpOn)
{
    std::promise<void> release;
    // The lambda holds its own copy of the shared future, so the future stays valid while the
    // lambda is still waiting after WithinPatience has returned.
    std::shared_future<void> released = release.get_future().share();
    const auto late = WithinPatience(
        [released] {
            released.wait();
            return std::vector<std::string>{"late"};
        },
        std::chrono::milliseconds(20));
    // WithinPatience returns here while the lambda is still blocked, so the work runs apart from
    // the caller; 20 ms passed with no answer.
    EXPECT_FALSE(late.has_value());
    // Releasing the promise lets the abandoned lambda finish instead of waiting for ever.
    release.set_value();
    const auto prompt = WithinPatience(
        [] {
            return std::vector<std::string>{"a", "b"};
        },
        std::chrono::seconds(60));
    // An answer that comes within the patience is returned whole.
    ASSERT_TRUE(prompt.has_value());
    EXPECT_EQ(*prompt, (std::vector<std::string>{"a", "b"}));
}

} // namespace
} // namespace morvane::platform
