/*
 * Tests the drive map, which ties drive letters to host folders through links in a prefix's
 * dosdevices folder. DriveMap::Open either builds a new prefix (c:, h: and z: links, drive_c,
 * label files) or takes an existing dosdevices as it is. The map is then installed with UseDrives
 * and read back through Drives(), HostPath, AsDrivePath, TypeOfDrive and CreateFolder. The cases
 * check both directions: drive paths resolved to host paths ignoring ASCII case, and host paths
 * turned into drive paths through the most specific root. One test injects a blocking resolver to
 * show that a drive which does not answer stalls only its own use.
 */
#include "platform/DriveMap.h"

#include "platform/DriveInfo.h"
#include "platform/FileOps.h"
#include "support/TempPrefix.h"
#include "support/TestHost.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <thread>

namespace morvane::platform
{
namespace
{

namespace fs = std::filesystem;
using namespace morvane::test;

// fs::canonical resolves every link and throws if the path does not exist, so expected roots take
// the same resolved form the map reports even when the temporary prefix lies behind a link.
std::string Real(const std::string& path)
{
    return fs::canonical(path).string();
}

// A host path as z: (the host's root) shows it.
std::string OnZ(std::string host)
{
    // A host path always starts with '/', so the result keeps a leading backslash: "/tmp/x"
    // becomes "Z:\tmp\x".
    std::replace(host.begin(), host.end(), '/', '\\');
    return "Z:" + host;
}

mode_t ModeOf(const std::string& path)
{
    struct stat info {
    };
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the file
    // type, so a folder compares equal to 0700. If stat fails, the failure is recorded and the
    // zeroed struct yields 0.
    return info.st_mode & 07777;
}

// Sets or unsets an environment variable for one scope.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        // The old value is copied into m_old before it is changed, because a later set or unset
        // may invalidate the pointer getenv returned. A null value unsets the variable for the
        // scope.
        if (const char* old = std::getenv(name))
            m_old = old;
        value ? SetEnvironment(name, value) : UnsetEnvironment(name);
    }
    // Restores the value seen on entry, or unsets the variable if it was unset then.
    ~ScopedEnv() { m_old ? SetEnvironment(m_name, *m_old) : UnsetEnvironment(m_name); }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* m_name;
    std::optional<std::string> m_old;
};

class DriveMapTest : public test::TempPrefixTest
{
protected:
    // Canonical, because the map reports resolved roots and expected host paths are built on this
    // one.
    std::string cRoot() const { return Real(prefix() + "/drive_c"); }
};

TEST_F(DriveMapTest, CreatesTheDefaultDrivesInANewPrefix)
{
    const std::string fresh = prefix() + "/new/prefix";
    // The prefix is two levels below an existing folder, so Open must also create the missing
    // parents.
    auto map = DriveMap::Open(fresh);
    ASSERT_TRUE(map.ok()) << map.failure().text;

    // c: is stored relative to dosdevices/, while h: and z: hold absolute targets.
    EXPECT_EQ(fs::read_symlink(fresh + "/dosdevices/c:"), "../drive_c");
    EXPECT_EQ(fs::read_symlink(fresh + "/dosdevices/h:"), prefix() + "/home");
    EXPECT_EQ(fs::read_symlink(fresh + "/dosdevices/z:"), "/");
    EXPECT_TRUE(fs::is_directory(fresh + "/drive_c"));
    EXPECT_EQ(ModeOf(fresh), 0700u);
    EXPECT_EQ(ModeOf(fresh + "/dosdevices"), 0700u);

    const std::map<char, std::string> expected = {
        {'c', Real(fresh + "/drive_c")}, {'h', Real(prefix() + "/home")}, {'z', "/"}};
    // drives() keys lowercase letters to resolved roots, so the expected map is built through
    // Real.
    EXPECT_EQ(map->drives(), expected);
    EXPECT_EQ(map->prefix(), fresh);
    // Only the staging folder's entries are expected: no leftovers beside dosdevices/.
    std::vector<std::string> entries;
    for (const auto& entry : fs::directory_iterator(fresh))
        entries.push_back(entry.path().filename().string());
    // Sorted so the comparison does not depend on the order in which the directory lists its
    // entries.
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"dosdevices", "drive_c"}));
}

TEST_F(DriveMapTest, ANewPrefixLabelsItsDefaultDrivesOnce)
{
    const std::string dos = prefix() + "/new/dosdevices/";
    ASSERT_TRUE(DriveMap::Open(prefix() + "/new").ok());
    const struct {
        const char* file;
        const char* text;
    } labels[] = {{"c:.label", "Morvane\r\n"}, {"h:.label", "Home\r\n"}, {"z:.label", "Root\r\n"}};
    for (const auto& label : labels) {
        SCOPED_TRACE(label.file);
        EXPECT_EQ(readHost(dos + label.file), label.text);
        EXPECT_EQ(ModeOf(dos + label.file), 0600u);
    }
    std::vector<std::string> entries;
    for (const auto& entry : fs::directory_iterator(dos))
        entries.push_back(entry.path().filename().string());
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries,
              (std::vector<std::string>{"c:", "c:.label", "h:", "h:.label", "z:", "z:.label"}));

    // The labels are the user's from now on: an edited one stays, a removed one stays away.
    writeHost(dos + "c:.label", "Mine\n");
    fs::remove(dos + "h:.label");
    // Reopening the existing prefix neither rewrites the edited label nor recreates the removed
    // one, so labels are written only when the prefix is made.
    ASSERT_TRUE(DriveMap::Open(prefix() + "/new").ok());
    EXPECT_EQ(readHost(dos + "c:.label"), "Mine\n");
    EXPECT_FALSE(fs::exists(dos + "h:.label"));
}

TEST_F(DriveMapTest, TakesAnExistingDosdevicesAsItIs)
{
    const std::string other = prefix() + "/other";
    const std::string dos = other + "/dosdevices";
    fs::create_directories(dos);
    fs::create_directories(other + "/data");
    fs::create_directory_symlink("../data", dos + "/d:");        // relative to dosdevices/
    fs::create_symlink(other + "/missing", dos + "/m:");         // dangling: kept, without a root
    fs::create_directory_symlink(other + "/data", dos + "/dd:"); // not a drive name
    fs::create_directory(dos + "/e:");                           // not a link
    writeHost(dos + "/d:.label", "Data\n");
    writeHost(dos + "/f:", "not a link");

    // Only links named by one letter and a colon become drives: dd:, the directory e: and the
    // plain file f: are ignored, and no default drive or drive_c is added.
    auto map = DriveMap::Open(other);
    ASSERT_TRUE(map.ok()) << map.failure().text;
    const std::map<char, std::string> expected = {{'d', Real(other + "/data")},
                                                  {'m', other + "/missing"}};
    EXPECT_EQ(map->drives(), expected);
    EXPECT_FALSE(fs::exists(other + "/drive_c"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(dos + "/c:")));
    // rootOf takes either case of the letter: 'D' finds d:.
    EXPECT_EQ(map->rootOf('D'), Real(other + "/data"));
    EXPECT_EQ(map->rootOf('c'), std::nullopt);
    EXPECT_EQ(map->toDrive("/etc"), std::nullopt); // no drive reaches it without z:
    // Its labels are as they were: none added for drives it does not have.
    EXPECT_EQ(readHost(dos + "/d:.label"), "Data\n");
    for (const char* label : {"c:.label", "h:.label", "z:.label", "m:.label"})
        EXPECT_FALSE(fs::exists(dos + "/" + label)) << label;
}

// A drive whose entry the host cannot resolve until the test lets it: a network mount that
// went away.  Shared with the resolving thread, which may outlive the test's own scope.
struct DeadDrive {
    // Guards answering and asked, which the resolving thread and the test both touch.
    std::mutex mutex;
    std::condition_variable released;
    // Set once by answer(); until then a question about the dead entry waits.
    bool answering = false;
    // Counts the questions about the dead entry, so the test can see that opening asks none and
    // later uses do not ask again.
    int asked = 0;

    static std::function<std::string(const std::string&)>
    Resolver(const std::shared_ptr<DeadDrive>& dead, const std::string& entry)
    {
        // The lambda holds the shared_ptr by value, so the state stays alive as long as any thread
        // still holds the resolver. Only the dead entry waits; the predicate form of wait also
        // covers spurious wakeups.
        return [dead, entry](const std::string& asked) {
            if (asked == entry) {
                std::unique_lock lock(dead->mutex);
                ++dead->asked;
                dead->released.wait(lock, [&] { return dead->answering; });
            }
            // Once released, the dead entry resolves like every other path.
            return fs::canonical(asked).string();
        };
    }
    void answer()
    {
        // The flag is set under the mutex before notify_all, so a waiter cannot check the flag,
        // miss the change and then sleep through the notification.
        const std::lock_guard lock(mutex);
        answering = true;
        released.notify_all();
    }
};

TEST_F(DriveMapTest, ADriveThatDoesNotAnswerHoldsUpNothingButItsOwnUse)
{
    const std::string other = prefix() + "/other";
    fs::create_directories(other + "/dosdevices");
    fs::create_directories(other + "/data");
    fs::create_directories(other + "/mount");
    AddDrive(other, 'd', other + "/data");
    AddDrive(other, 'n', other + "/mount");
    auto dead = std::make_shared<DeadDrive>();
    // The second option is a 50 ms duration; with it, questions about n: return empty instead of
    // blocking the test.
    const auto opened = DriveMap::Open(
        other, {DeadDrive::Resolver(dead, other + "/mount"), std::chrono::milliseconds(50)});
    ASSERT_TRUE(opened.ok()) << opened.failure().text;
    {
        const std::lock_guard lock(dead->mutex);
        EXPECT_EQ(dead->asked, 0); // opening asks no drive
    }
    UseDrives(*opened);

    // letters() still lists n: even though it is unresolved, while drives() below holds only the
    // drive that answered.
    EXPECT_EQ(Drives().letters(), (std::vector<char>{'d', 'n'}));
    EXPECT_EQ(Drives().rootOf('n'), std::nullopt);
    const std::map<char, std::string> answering = {{'d', Real(other + "/data")}};
    EXPECT_EQ(Drives().drives(), answering);
    EXPECT_EQ(Drives().toDrive(other + "/data/x"), "D:\\x");
    EXPECT_EQ(Drives().toHost("n:\\x"), std::nullopt);
    EXPECT_EQ(TypeOfDrive('n'), DriveType::NoRootDir);
    const auto made = CreateFolder("n:\\x");
    ASSERT_FALSE(made.ok());
    EXPECT_EQ(made.failure().text, "Cannot create n:\\x: The drive does not answer.");
    {
        const std::lock_guard lock(dead->mutex);
        // Four uses of n: (rootOf, toHost, TypeOfDrive and CreateFolder) have run since opening,
        // yet only one question was asked.
        EXPECT_EQ(dead->asked, 1); // not asked again while its first question is open
    }

    // The drive answers at last: from then on it is there.
    dead->answer();
    std::optional<std::string> root;
    // Polls up to 1000 times 10 ms, about ten seconds, for the released question to finish and the
    // root to appear.
    for (int wait = 0; wait < 1000 && !root; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        root = Drives().rootOf('N');
    }
    EXPECT_EQ(root, Real(other + "/mount"));
    EXPECT_EQ(Drives().toDrive(other + "/mount/y"), "N:\\y");
}

TEST_F(DriveMapTest, OpenReportsAPrefixThatCannotBeCreated)
{
    writeHost(prefix() + "/file", "x");
    // The prefix cannot be created because "file" is a plain file, so a folder cannot be made
    // below it.
    const auto map = DriveMap::Open(prefix() + "/file/prefix");
    ASSERT_FALSE(map.ok());
    EXPECT_EQ(map.failure().title, "File Error");
    EXPECT_NE(map.failure().text.find(prefix() + "/file/prefix"), std::string::npos);
}

TEST_F(DriveMapTest, DefaultPrefixFollowsTheEnvironment)
{
    struct Case {
        const char* brisel;
        const char* xdg;
        std::string expected;
    };
    const std::string home = prefix() + "/home";
    // BRISEL_PREFIX wins when it is set and non-empty. Otherwise XDG_DATA_HOME plus "/brisel" is
    // used, but only when that variable is absolute. Otherwise the default falls back to the home
    // folder's .local/share/brisel.
    const Case cases[] = {
        {"/opt/brisel", "/xdg", "/opt/brisel"},
        {nullptr, "/xdg", "/xdg/brisel"},
        {"", "/xdg", "/xdg/brisel"},
        {nullptr, nullptr, home + "/.local/share/brisel"},
        {nullptr, "relative/xdg", home + "/.local/share/brisel"},
    };
    for (const auto& c : cases) {
        // Declared in this order, the two guards are destroyed in reverse at the end of each
        // iteration, so every case starts from the environment the test began with.
        ScopedEnv brisel("BRISEL_PREFIX", c.brisel);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(DriveMap::DefaultPrefix(), c.expected)
            << (c.brisel ? c.brisel : "(unset)") << " " << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST_F(DriveMapTest, ResolvesDrivePathsIgnoringAsciiCase)
{
    const std::string c = cRoot();
    fs::create_directories(c + "/Brisel/Hard/System");
    writeHost(c + "/Brisel/Hard/System/K1.dat", "k");
    fs::create_directories(c + "/exact/name");
    fs::create_directories(c + "/exact/NAME");
    fs::create_directories(c + "/twins/Foo");
    fs::create_directories(c + "/twins/FOO");
    fs::create_directories(c + "/Ünï");

    struct Case {
        const char* drivePath;
        std::optional<std::string> below; // host path below c:'s root; nothing when refused
    };
    // Doubled separators and forward slashes are accepted, and a trailing separator is dropped. A
    // component with no entry on disk, or one below a file, is appended as typed. An exact-case
    // entry wins over a folded match. ".", "..", drive-relative, unknown-drive, relative and empty
    // paths are refused.
    const Case cases[] = {
        {"c:\\brisel\\hard\\system\\k1.dat", "/Brisel/Hard/System/K1.dat"},
        {"C:\\BRISEL\\HARD\\", "/Brisel/Hard"},
        {"c:\\brisel\\\\hard", "/Brisel/Hard"},
        {"c:\\brisel/hard", "/Brisel/Hard"},
        {"c:\\Brisel\\hard\\New Folder\\Sub", "/Brisel/Hard/New Folder/Sub"},
        {"c:\\brisel\\hard\\system\\k1.dat\\x", "/Brisel/Hard/System/K1.dat/x"},
        {"c:\\exact\\name", "/exact/name"},
        {"c:\\exact\\NAME", "/exact/NAME"},
        {"c:\\exact\\Name", "/exact/NAME"}, // no exact entry: the first in listing order
        {"c:\\twins\\foo", "/twins/FOO"},
        {"c:\\ÜNï", "/Ünï"},
        {"c:\\ÜNÏ", "/ÜNÏ"}, // only ASCII letters are folded
        {"c:", ""},
        {"C:\\", ""},
        {"c:\\brisel\\..\\x", std::nullopt},
        {"c:\\.\\brisel", std::nullopt},
        {"c:\\brisel/../..", std::nullopt},
        {"c:\\..", std::nullopt},
        {"c:brisel", std::nullopt},
        {"q:\\brisel", std::nullopt},
        {"brisel\\hard", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [drivePath, below] : cases) {
        // "c:" and "C:\" map to c:'s root itself, so their suffix is empty.
        const auto expected = below ? std::optional(c + *below) : std::nullopt;
        EXPECT_EQ(HostPath(drivePath), expected) << drivePath;
    }
    // A host path passes through unchanged, even when nothing exists there.
    EXPECT_EQ(HostPath("/no/such/Path"), "/no/such/Path");
}

TEST_F(DriveMapTest, MapsHostPathsThroughTheMostSpecificDrive)
{
    const std::string c = cRoot();
    const std::string home = Real(prefix() + "/home");
    const struct {
        std::string host;
        std::optional<std::string> drive;
    } cases[] = {
        {home + "/docs/a.txt", "H:\\docs\\a.txt"},
        {home, "H:\\"},
        {home + "/", "H:\\"},
        {c + "/Brisel/./x/../Hard", "C:\\Brisel\\Hard"},
        {c + "x/a", OnZ(c + "x/a")}, // a root is a prefix of whole components only
        {"/", "Z:\\"},
        {"/usr//lib", "Z:\\usr\\lib"},
        {"/a/../..", "Z:\\"},
        {home + "/back\\slash", std::nullopt},
    };
    for (const auto& [host, drive] : cases)
        EXPECT_EQ(Drives().toDrive(host), drive) << host;
}

TEST_F(DriveMapTest, MapsPathsReachedThroughSymbolicLinks)
{
    const std::string p = Real(prefix());
    // Only z: reaches the link's spelling, but it leads into c:, the more specific drive.
    fs::create_directories(cRoot() + "/target");
    fs::create_directory_symlink(cRoot() + "/target", p + "/alias");
    // The link lies outside c:, so only z: covers its spelling; the map follows it and answers
    // with the c: path.
    EXPECT_EQ(Drives().toDrive(p + "/alias/new/file.txt"), "C:\\target\\new\\file.txt");

    // A link from one drive into another keeps the spelling given.
    fs::create_directory_symlink(cRoot() + "/target", p + "/home/inside");
    // Here h: already covers the spelling, so the answer stays on H: rather than following the
    // link into c:.
    EXPECT_EQ(Drives().toDrive(p + "/home/inside/f"), "H:\\inside\\f");
}

TEST_F(DriveMapTest, AsDrivePathTakesEitherKindOfPath)
{
    EXPECT_EQ(AsDrivePath(prefix() + "/home/x"), "H:\\x");
    // A drive path is returned exactly as typed, letter case included.
    EXPECT_EQ(AsDrivePath("c:\\Any\\thing"), "c:\\Any\\thing");
    EXPECT_EQ(AsDrivePath(""), std::nullopt);

    const fs::path working = fs::current_path();
    // A relative path is taken against the working directory. The directory is restored before the
    // check, so a failing expectation cannot leave it changed for later tests.
    fs::current_path(prefix() + "/home");
    const auto relative = AsDrivePath("sub/../x");
    fs::current_path(working);
    EXPECT_EQ(relative, "H:\\x");
}

} // namespace
} // namespace morvane::platform
