/*
 * Tests EnsureFixedFolders, which makes the program's four fixed folders under the test prefix,
 * each open to its owner only. A second call must keep what the folders already hold. Folders that
 * others could open are tightened. A file standing where a folder belongs makes it fail. On Unix
 * it also refuses a system folder that is a symbolic link or that belongs to another user. That
 * refusal has a titled failure whose text names the reason, and the folder is left as its owner
 * made it.
 */
#include "common/FixedFolders.h"

#include "support/TempPrefix.h"
#include "support/TestHost.h"

#include <filesystem>
#include <string>
#include <sys/stat.h>
#ifndef _WIN32
#include <unistd.h>
#endif

namespace morvane
{
namespace
{

namespace fs = std::filesystem;

using FixedFoldersTest = test::TempPrefixTest;

TEST_F(FixedFoldersTest, CreatesEveryFolderForItsOwnerOnly)
{
    ASSERT_TRUE(EnsureFixedFolders().ok());
    for (const char* folder : {AppFolder, SystemFolder, TempFolder, DefaultBackupPath}) {
        SCOPED_TRACE(folder);
        const std::string path = host(folder);
        ASSERT_TRUE(fs::is_directory(path));
        EXPECT_TRUE(test::IsOwnerOnly(path)); // keys and containers: nobody else may look in
    }
}

TEST_F(FixedFoldersTest, KeepsWhatTheFoldersHold)
{
    ASSERT_TRUE(EnsureFixedFolders().ok());
    const std::string k1 = host("c:\\brisel\\hard\\system\\k1.dat");
    // These are the bytes PrintedNumber gives for 0. The second call below must neither rewrite
    // nor truncate them.
    writeHost(k1, " 0 \r\n");
    ASSERT_TRUE(EnsureFixedFolders().ok());
    EXPECT_EQ(readHost(k1), " 0 \r\n");
}

TEST_F(FixedFoldersTest, MakesFoldersThatWereThereOwnerOnly)
{
    MORVANE_LINUX_ONLY("Wine maps an access list onto the folder's Unix mode and keeps the bits "
                       "of others, so an owner-only list cannot be seen to take on these folders");
    for (const char* folder : {AppFolder, SystemFolder, TempFolder, DefaultBackupPath}) {
        fs::create_directories(host(folder));
        // The folder is opened to everyone, so the call has something to tighten. The assert
        // proves the opening took hold before EnsureFixedFolders runs.
        test::OpenToEveryone(host(folder));
        ASSERT_FALSE(test::IsOwnerOnly(host(folder))) << folder;
    }
    ASSERT_TRUE(EnsureFixedFolders().ok());
    for (const char* folder : {AppFolder, SystemFolder, TempFolder, DefaultBackupPath})
        EXPECT_TRUE(test::IsOwnerOnly(host(folder))) << folder;
}

#ifndef _WIN32 // owners and symbolic links
TEST_F(FixedFoldersTest, RefusesASystemFolderItCannotMakePrivate)
{
    const std::string system = host(AppFolder) + "/system";
    const std::string elsewhere = prefix() + "/elsewhere";
    struct Case {
        const char* what;
        const char* reason;
        bool needsRoot; // to give a folder to another user
        void (*make)(const std::string& system, const std::string& elsewhere);
    };
    const Case cases[] = {
        {"a link to a folder", "it is a link to another folder", false,
         [](const std::string& system, const std::string& elsewhere) {
             fs::create_directories(elsewhere);
             fs::create_directory_symlink(elsewhere, system);
         }},
        {"a folder of another user", "it belongs to another user", true,
         [](const std::string& system, const std::string&) {
             fs::create_directories(system);
             ASSERT_EQ(::chown(system.c_str(), 65534, 65534), 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Only root can give a folder to another user, so that case is skipped for anyone else
        // instead of failing.
        if (c.needsRoot && ::geteuid() != 0)
            continue;
        fs::create_directories(host(AppFolder));
        c.make(system, elsewhere);
        ::chmod(system.c_str(), 0755);
        const Status ensured = EnsureFixedFolders();
        ASSERT_FALSE(ensured.ok());
        EXPECT_EQ(ensured.failure().title, "Folder Not Private");
        EXPECT_EQ(ensured.failure().text,
                  std::string("The folder ") + SystemFolder +
                      " cannot be made private to you: " + c.reason +
                      ".  Keys and backup copies are kept only in folders that no other user "
                      "can open, so nothing is kept there.  Make the folder your own, or use "
                      "another one.");
        EXPECT_FALSE(test::IsOwnerOnly(system)); // left as its owner made it
        // The link or the folder is removed, so the next case starts with nothing at the system
        // folder's place.
        fs::remove(system);
        fs::remove_all(elsewhere);
    }
}
#endif

TEST_F(FixedFoldersTest, FailsWhereAFileStandsInTheWay)
{
    // JoinPath shows that c:\brisel\hard is AppFolder. A file at that path blocks every fixed
    // folder below it.
    writeHost(host("c:\\brisel\\hard"), "not a folder");
    EXPECT_FALSE(EnsureFixedFolders().ok());
}

} // namespace
} // namespace morvane
