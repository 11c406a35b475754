/*
 * Tests the file operations that take drive paths: whole-file writes and reads, record reads,
 * copies, renames, deletes, folder creation, existence checks, and the File and OpenFolder handles
 * behind them. Each test works in c:\data of the fixture's temporary prefix. It addresses files by
 * drive paths whose letter case often differs from the disk, then checks the host side through
 * readHost, stat modes and folder listings. Failures are checked for the "File Error" title and
 * for a text that starts with the action and the path as the caller gave it. Cases that differ on
 * Windows are guarded or skipped.
 */
#include "platform/FileOps.h"

#include "platform/OpenFolder.h"
#include "support/TempPrefix.h"
#include "support/TestHost.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#ifndef _WIN32
#include <fcntl.h>
#endif

namespace morvane::platform
{
namespace
{

namespace fs = std::filesystem;
using namespace morvane::test;

mode_t ModeOf(const std::string& path)
{
    struct stat info {
    };
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    // The file type bits are dropped, so only permission, setuid, setgid and sticky bits are
    // compared.
    return info.st_mode & 07777;
}

mode_t SharedFileMode()
{
    // umask can be read only by setting it, so this sets 022 and puts the old mask straight back.
    // The mask is process-wide, so it changes only for that moment. With a mask of 022 the result
    // is 0644.
    const mode_t mask = umask(022);
    umask(mask);
    return 0666 & ~mask;
}

// Every entry of a host folder, hidden ones included, sorted.
std::vector<std::string> AllEntries(const std::string& folder)
{
    std::vector<std::string> names;
    // directory_iterator lists hidden entries too, so a leftover staging file would show.
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Bytes that differ from block to block, so that a block written twice or skipped shows.
std::string Pattern(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 4099) & 0xFF);
    return bytes;
}

class FileOpsTest : public test::TempPrefixTest
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first because host() needs the prefix it makes.
        TempPrefixTest::SetUp();
        // The host folder is spelled "Data" while the tests address c:\data, so every access
        // exercises case folding.
        data = host("c:\\") + "/Data";
        fs::create_directories(data);
    }
    std::string data; // host folder of c:\data
};

TEST_F(FileOpsTest, WriteWholeFileReplacesTheFileWithTheModeAsked)
{
    const struct {
        Access access;
        mode_t mode;
    } cases[] = {{Access::OwnerOnly, 0600}, {Access::Shared, SharedFileMode()}};
    for (const auto& [access, mode] : cases) {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(WriteWholeFile("c:\\DATA\\a.txt", "a longer first content", access).ok());
        // The second content is 7 bytes with a NUL inside and shorter than the first, so a write
        // that kept the old tail or stopped at the NUL would show.
        ASSERT_TRUE(WriteWholeFile("c:\\data\\A.TXT", std::string("short\0x", 7), access).ok());
        // The first write created a.txt; the second found it ignoring case.
        EXPECT_EQ(AllEntries(data), std::vector<std::string>{"a.txt"}); // no temp left behind
        EXPECT_EQ(readHost(data + "/a.txt"), std::string("short\0x", 7));
        EXPECT_EQ(IsOwnerOnly(data + "/a.txt"), access == Access::OwnerOnly);
        // IsOwnerOnly is checked on every host, while exact modes are compared only where stat
        // modes mean something.
        if (!OnWindows) { // modes are Linux's; Windows has access lists
            EXPECT_EQ(ModeOf(data + "/a.txt"), mode);
        }
        fs::remove(data + "/a.txt");
    }
}

TEST_F(FileOpsTest, OwnerOnlyTightensAnExistingFile)
{
    writeHost(data + "/k.dat", "old");
    // The file starts readable by all (0644); an owner-only write must narrow it, not just keep
    // the mode it found.
    fs::permissions(data + "/k.dat", fs::perms(0644));
    ASSERT_TRUE(WriteWholeFile("c:\\data\\k.dat", "new", Access::OwnerOnly).ok());
    EXPECT_TRUE(IsOwnerOnly(data + "/k.dat"));
}

TEST_F(FileOpsTest, FailuresNameThePathGivenAndTheReason)
{
    const auto missing = WriteWholeFile("c:\\no folder\\a.txt", "x");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.failure().title, "File Error");
    // The reason is the system's own text.
    const std::string notFound = OnWindows ? "" : "No such file or directory.";
    EXPECT_TRUE(
        missing.failure().text.starts_with("Cannot write c:\\no folder\\a.txt: " + notFound))
        << missing.failure().text;

    const auto read = ReadWholeFile("c:\\data\\gone.txt", 1024);
    ASSERT_FALSE(read.ok());
    EXPECT_TRUE(read.failure().text.starts_with("Cannot read c:\\data\\gone.txt: " + notFound))
        << read.failure().text;

    // A drive the map lacks still fails in the same way, naming the path.
    const auto noDrive = ReadWholeFile("q:\\x.txt", 1024);
    ASSERT_FALSE(noDrive.ok());
    EXPECT_EQ(noDrive.failure().title, "File Error");
    EXPECT_NE(noDrive.failure().text.find("q:\\x.txt"), std::string::npos);
}

TEST_F(FileOpsTest, ReadRecordRefusesARecordCutShort)
{
    writeHost(data + "/r.dat", "0123456789");
    const struct {
        std::int64_t offset;
        std::size_t length;
        std::optional<std::string> record;
    } cases[] = {
        {0, 4, "0123"},        {6, 4, "6789"},        {10, 0, ""},           {8, 4, std::nullopt},
        {10, 1, std::nullopt}, {20, 1, std::nullopt}, {-1, 1, std::nullopt},
    };
    for (const auto& [offset, length, record] : cases) {
        const auto got = ReadRecord("c:\\data\\r.dat", offset, length);
        ASSERT_EQ(got.ok(), record.has_value()) << offset << "+" << length;
        if (record)
            EXPECT_EQ(*got, *record);
        else
            EXPECT_EQ(got.failure().title, "File Error");
    }
}

// Whatever asks for a file and finds a folder fails, naming the path as given, and leaves the
// folder alone.
TEST_F(FileOpsTest, AFolderIsRefusedWhereAFileIsAsked)
{
    // The folder is "Sub" on disk. The drive-path calls name it as typed ("sub"), while
    // OpenFolder's methods name it with the spelling they were given.
    fs::create_directories(data + "/Sub");
    const auto folder = OpenFolder::Open("c:\\data");
    ASSERT_TRUE(folder.ok()) << folder.failure().text;
    // Turns each differently typed outcome into an optional Failure, so all attempts fit one
    // table.
    const auto failureOf = [](const auto& outcome) {
        return outcome.ok() ? std::optional<Failure>() : outcome.failure();
    };
    const struct {
        const char* head;
        std::function<std::optional<Failure>()> attempt;
    } cases[] = {
        {"Cannot read c:\\data\\sub: ", [&] { return failureOf(File::OpenRead("c:\\data\\sub")); }},
        {"Cannot write c:\\data\\sub: ",
         [&] { return failureOf(File::OpenExisting("c:\\data\\sub")); }},
        {"Cannot read c:\\data\\sub: ",
         [&] { return failureOf(ReadWholeFile("c:\\data\\sub", 1024)); }},
        {"Cannot read c:\\data\\sub: ",
         [&] { return failureOf(ReadRecord("c:\\data\\sub", 0, 1)); }},
        {"Cannot delete c:\\data\\sub: ", [&] { return failureOf(DeleteFile("c:\\data\\sub")); }},
        {"Cannot read c:\\data\\Sub: ", [&] { return failureOf(folder->openRead("Sub")); }},
        {"Cannot wipe c:\\data\\Sub: ", [&] { return failureOf(folder->openToWipe("Sub")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.head);
        const auto failure = c.attempt();
        ASSERT_TRUE(failure.has_value());
        EXPECT_TRUE(failure->text.starts_with(c.head)) << failure->text;
        // The text must go beyond ": ", so some reason follows the path.
        EXPECT_GT(failure->text.size(), std::string_view(c.head).size() + 1) << "no reason given";
        EXPECT_EQ(failure->title, "File Error");
        // Checked after every attempt, so neither a delete nor a wipe removed the folder.
        EXPECT_TRUE(fs::is_directory(data + "/Sub"));
    }
}

// A wipe overwrites the file itself, every block of it, and keeps its length.
TEST_F(FileOpsTest, WipingOverwritesTheWholeFileInPlace)
{
    // 5 MiB / 2 is 2621440 bytes, plus 123 gives 2621563: whole blocks and a partial last one.
    const std::size_t size = (5u << 20) / 2 + 123; // blocks and a partial one
    writeHost(data + "/w.bin", Pattern(size));
    const auto folder = OpenFolder::Open("c:\\data");
    ASSERT_TRUE(folder.ok()) << folder.failure().text;
    const auto before = folder->identityOf("w.bin");
    ASSERT_TRUE(before.has_value());
    auto file = folder->openToWipe("w.bin");
    ASSERT_TRUE(file.ok()) << file.failure().text;
    ASSERT_TRUE(file->overwriteWithZeros().ok());
    const auto after = folder->identityOf("w.bin");
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->device, before->device);
    // The device and inode are unchanged, so the zeros went into the existing file, not into a
    // replacement renamed over it.
    EXPECT_EQ(after->inode, before->inode); // the same file, not a new one under its name
    EXPECT_TRUE(readHost(data + "/w.bin") == std::string(size, '\0'));
}

// A file's other names (hard links) are counted, so that a wipe can tell a file whose bytes are
// reached from elsewhere too.
TEST_F(FileOpsTest, AnOpenFileCountsEveryNameItHas)
{
    for (const int others : {0, 1, 2}) {
        SCOPED_TRACE(others);
        // The folder is rebuilt each round, so links from an earlier round are not counted.
        fs::remove_all(data);
        fs::create_directories(data);
        writeHost(data + "/n.txt", "bytes");
        for (int i = 0; i < others; ++i)
            fs::create_hard_link(data + "/n.txt", data + "/other" + std::to_string(i));
        const auto folder = OpenFolder::Open("c:\\data");
        ASSERT_TRUE(folder.ok()) << folder.failure().text;
        const auto reading = folder->openRead("n.txt");
        const auto wiping = folder->openToWipe("n.txt");
        // The read handle and the wipe handle must both report the original name plus the extra
        // ones.
        for (const auto* file : {&reading, &wiping}) {
            ASSERT_TRUE(file->ok()) << file->failure().text;
            const auto links = (*file)->linkCount();
            ASSERT_TRUE(links.ok()) << links.failure().text;
            EXPECT_EQ(*links, static_cast<std::uint64_t>(others + 1));
        }
    }
}

TEST_F(FileOpsTest, CopyFileReplacingCopiesEveryBlock)
{
    const std::string bytes = Pattern((5u << 20) / 2 + 123); // blocks and a partial one
    writeHost(data + "/big.bin", bytes);
    fs::create_directories(data + "/Backup");
    // The old target is 4 MiB, longer than the source, so a copy that wrote over it without
    // truncating would leave a tail.
    writeHost(data + "/Backup/big.bin", Pattern(4u << 20)); // longer: must not survive

    ASSERT_TRUE(
        CopyFileReplacing("c:\\data\\big.bin", "c:\\data\\backup\\BIG.BIN", Access::OwnerOnly)
            .ok());
    // The target path is spelled "backup\BIG.BIN", yet only the existing big.bin remains: the copy
    // replaced it and left no staging file.
    EXPECT_EQ(AllEntries(data + "/Backup"), std::vector<std::string>{"big.bin"});
    EXPECT_TRUE(readHost(data + "/Backup/big.bin") == bytes);
    EXPECT_TRUE(IsOwnerOnly(data + "/Backup/big.bin"));
    EXPECT_EQ(FileLength("c:\\data\\backup\\big.bin"), static_cast<std::int64_t>(bytes.size()));
}

TEST_F(FileOpsTest, CopyFromAMissingFileLeavesTheTargetAlone)
{
    writeHost(data + "/t.txt", "keep");
    const auto copied = CopyFileReplacing("c:\\data\\none.txt", "c:\\data\\t.txt");
    ASSERT_FALSE(copied.ok());
    EXPECT_NE(copied.failure().text.find("c:\\data\\none.txt"), std::string::npos);
    // The failure names the source, and the target keeps its bytes with nothing added beside it.
    EXPECT_EQ(readHost(data + "/t.txt"), "keep");
    EXPECT_EQ(AllEntries(data), std::vector<std::string>{"t.txt"});
}

TEST_F(FileOpsTest, DeleteFileSucceedsWhenGoneAndRefusesFolders)
{
    writeHost(data + "/a.txt", "a");
    EXPECT_TRUE(DeleteFile("c:\\data\\A.TXT").ok());
    EXPECT_FALSE(fs::exists(data + "/a.txt"));
    // Deleting a file that is already gone succeeds, and so does a path whose folders do not
    // exist.
    EXPECT_TRUE(DeleteFile("c:\\data\\a.txt").ok());
    EXPECT_TRUE(DeleteFile("c:\\no\\such\\file.txt").ok());

    const auto folder = DeleteFile("c:\\data");
    EXPECT_FALSE(folder.ok());
    EXPECT_TRUE(fs::is_directory(data));
}

TEST_F(FileOpsTest, CreateFolderMakesParentsAndAcceptsAnExistingOne)
{
    ASSERT_TRUE(CreateFolder("c:\\brisel\\hard\\system", Access::OwnerOnly).ok());
    const std::string system = host("c:\\") + "/brisel/hard/system";
    EXPECT_TRUE(FolderExists("c:\\Brisel\\Hard\\System"));
    EXPECT_TRUE(IsOwnerOnly(system));
    // The parent made on the way is owner-only as well, not just the last folder.
    EXPECT_TRUE(IsOwnerOnly(host("c:\\") + "/brisel"));
    // An existing folder matched ignoring case is accepted.
    EXPECT_TRUE(CreateFolder("c:\\BRISEL\\HARD\\SYSTEM").ok());

    writeHost(data + "/file", "x");
    EXPECT_FALSE(CreateFolder("c:\\data\\file").ok());
    // Both a file in the target's place and a file where a parent should be make it fail.
    EXPECT_FALSE(CreateFolder("c:\\data\\file\\below").ok());
}

TEST_F(FileOpsTest, RenameReplacingReplacesTheTarget)
{
    writeHost(data + "/new.tmp", "new");
    writeHost(data + "/old.dat", "old and longer");
    ASSERT_TRUE(RenameReplacing("c:\\data\\new.tmp", "c:\\data\\old.dat").ok());
    EXPECT_EQ(AllEntries(data), std::vector<std::string>{"old.dat"});
    EXPECT_EQ(readHost(data + "/old.dat"), "new");
    EXPECT_TRUE(SyncFolder("c:\\data").ok());
    // The source was consumed by the first rename, so a second one fails.
    EXPECT_FALSE(RenameReplacing("c:\\data\\new.tmp", "c:\\data\\old.dat").ok());
}

TEST_F(FileOpsTest, ExistenceFollowsLinksAndTellsFilesFromFolders)
{
    MORVANE_LINUX_ONLY("symbolic links, which no ordinary user makes on Windows");
    writeHost(data + "/f.txt", "12345");
    fs::create_symlink(data + "/f.txt", data + "/to-file");
    fs::create_directory_symlink(data, data + "/to-folder");
    fs::create_symlink(data + "/gone", data + "/dangling");
    const struct {
        const char* path;
        bool file;
        bool folder;
        std::optional<std::int64_t> length;
    } cases[] = {
        {"c:\\data\\F.TXT", true, false, 5},
        {"c:\\data\\to-file", true, false, 5},
        {"c:\\data", false, true, std::nullopt},
        {"c:\\data\\to-folder", false, true, std::nullopt},
        {"c:\\data\\dangling", false, false, std::nullopt},
        {"c:\\data\\none", false, false, std::nullopt},
        {"q:\\data", false, false, std::nullopt},
    };
    for (const auto& [path, file, folder, length] : cases) {
        EXPECT_EQ(FileExists(path), file) << path;
        EXPECT_EQ(FolderExists(path), folder) << path;
        EXPECT_EQ(FileLength(path), length) << path;
    }
}

#ifndef _WIN32
// Nanoseconds since 1970 hold the times from 1677 to 2262: a file dated beyond is taken as the
// nearest time they hold, never as a number that wrapped around.
TEST_F(FileOpsTest, TimesBeyondWhatNanosecondsHoldAreTakenAsTheNearest)
{
    const struct {
        std::int64_t seconds;
        std::int64_t modifiedNs;
    } cases[] = {
        {10'000'000'000, std::numeric_limits<std::int64_t>::max()}, // in 2286
        {1'700'000'000, 1'700'000'000'000'000'000},
    };
    const std::string path = data + "/dated";
    writeHost(path, "x");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        // UTIME_OMIT leaves the access time as it is; only the modification time is set.
        const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(c.seconds), 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        auto file = File::OpenRead("c:\\data\\dated");
        ASSERT_TRUE(file.ok());
        // stamp() and identity() must both clamp in the same way.
        EXPECT_EQ(file->stamp()->modifiedNs, c.modifiedNs);
        EXPECT_EQ(file->identity()->modifiedNs, c.modifiedNs);
    }
}

// A pipe where a plain file is read (the journal, the saved list) is refused at once: opening it
// does not wait for a writer that never comes.
TEST_F(FileOpsTest, APipeIsNoFileAndHoldsNothingUp)
{
    const std::string pipe = data + "/pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(ReadWholeFile("c:\\data\\pipe", 100).ok());
}
#endif

TEST_F(FileOpsTest, StreamsThroughAStagedFile)
{
    auto folder = OpenFolder::Open("c:\\data");
    ASSERT_TRUE(folder.ok()) << folder.failure().text;
    std::string name;
    // createStaged makes the file in the opened folder and passes back its name in name.
    auto temp = folder->createStaged(Access::OwnerOnly, name);
    ASSERT_TRUE(temp.ok()) << temp.failure().text;
    const std::string path = temp->hostPath();
    // SameFolder is used instead of string equality because the handle's path may be spelled
    // differently from data.
    EXPECT_TRUE(SameFolder(fs::path(path).parent_path().generic_string(), data)) << path;
    EXPECT_EQ(fs::path(path).filename().string(), name);
    EXPECT_TRUE(IsStagedFileName(name)) << name;
    EXPECT_TRUE(IsOwnerOnly(path));

    const std::string bytes = Pattern(300000);
    ASSERT_TRUE(temp->writeAll(bytes.data(), bytes.size()).ok());
    ASSERT_TRUE(temp->sync().ok());
    const auto length = temp->length();
    ASSERT_TRUE(length.ok());
    EXPECT_EQ(*length, 300000);
    // After a move, the moved-from handle no longer counts as open; only the new handle owns the
    // file.
    File moved = std::move(*temp);
    EXPECT_FALSE(temp->isOpen());
    ASSERT_TRUE(moved.close().ok());
    EXPECT_FALSE(moved.isOpen());

    auto in = File::OpenRead(path);
    ASSERT_TRUE(in.ok());
    std::string back(400000, '\0');
    // The buffer is larger than the file, so readFull stops at the end and returns the 300000
    // bytes it got, not the buffer size.
    const auto got = in->readFull(back.data(), back.size());
    ASSERT_TRUE(got.ok());
    EXPECT_EQ(*got, bytes.size());
    back.resize(*got);
    EXPECT_TRUE(back == bytes);
    char more = 0;
    // A read at the end of the file succeeds with 0 bytes rather than failing.
    const auto end = in->read(&more, 1);
    ASSERT_TRUE(end.ok());
    EXPECT_EQ(*end, 0u);
}

// Files read whole come from outside: nothing longer than the caller's bound is read, and a
// device behind a name (a link to /dev/zero) is not read at all.
TEST_F(FileOpsTest, WholeFileReadsAreBounded)
{
    writeHost(host("c:\\data") + "/ten", "0123456789");
    if (!OnWindows) // no ordinary user makes a link on Windows
        std::filesystem::create_symlink("/dev/zero", host("c:\\data") + "/zeros");
    const struct {
        const char* path;
        std::int64_t bound;
        const char* failure; // nullptr: read
    } cases[] = {
        {"c:\\data\\ten", 10, nullptr},
        {"c:\\data\\ten", 9, "It is longer than 9 bytes"},
        {"c:\\data\\zeros", 1 << 20, "It is not a plain file"},
    };
    for (const auto& c : cases) {
        // On Windows the zeros link was never made, so its case is skipped.
        if (OnWindows && std::string_view(c.path).ends_with("zeros"))
            continue;
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.bound));
        const auto read = ReadWholeFile(c.path, c.bound);
        if (c.failure == nullptr) {
            ASSERT_TRUE(read.ok()) << read.failure().text;
            EXPECT_EQ(*read, "0123456789");
        } else {
            ASSERT_FALSE(read.ok());
            EXPECT_NE(read.failure().text.find(c.failure), std::string::npos)
                << read.failure().text;
        }
    }
}

// A folder is opened through its drive's root (a link by design) and then never through a link.
TEST_F(FileOpsTest, FoldersOpenWithoutFollowingLinksBelowTheDriveRoot)
{
    MORVANE_LINUX_ONLY("symbolic links, which no ordinary user makes on Windows");
    std::filesystem::create_directories(host("c:\\real\\inner"));
    std::filesystem::create_directory_symlink(host("c:\\real"), host("c:\\") + "/link");
    const struct {
        const char* path;
        bool opens;
    } cases[] = {
        {"c:\\", true},
        {"c:\\real\\inner", true},
        {"c:\\link", false},
        {"c:\\link\\inner", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OpenFolder::Open(c.path).ok(), c.opens) << c.path;
}

} // namespace
} // namespace morvane::platform
