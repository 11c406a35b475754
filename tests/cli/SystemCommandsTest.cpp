/*
 * Each test drives the CLI through cli::RunCommand in this process, then checks the exit status,
 * the exact text on the two captured streams, and the bytes of every file left in the System
 * folder or a copy folder. SetUp makes the fixed folders before any command runs. run() clears
 * both streams first, so each check sees only the output of the latest command. Folder contents
 * are compared as sorted name-to-bytes maps from FilesIn, so a changed, added or missing file
 * fails the comparison.
 */
#include "cli/CliCommands.h"
#include "common/FixedFolders.h"
#include "support/SystemFormatCheck.h"
#include "support/TempPrefix.h"

#include <filesystem>
#include <map>
#include <sstream>

namespace morvane::test
{
namespace
{

using Files = std::map<std::string, std::string>;

// The exact refusal from create-system while System files exist; two checks in
// CreateSystemIsRefusedWhileASystemIsInPlace compare against it.
const char* const InPlace = "Some or all System files are currently in place.  You must first Copy "
                            "and then Delete the current System files before you can create a "
                            "new System.\n";

class SystemCommandsTest : public TempPrefixTest
{
protected:
    void SetUp() override
    {
        TempPrefixTest::SetUp();
        // Commands read and write the System folder, so a failure here stops the test before any
        // command runs against a missing folder.
        ASSERT_TRUE(EnsureFixedFolders().ok());
    }
    int run(const std::vector<std::string>& args)
    {
        // Emptying both streams keeps the output of earlier runs out of the next comparison.
        m_out.str({});
        m_err.str({});
        // An empty input stream, so anything a command tries to read finds the end of input at
        // once.
        std::istringstream in;
        return cli::RunCommand(args, in, m_out, m_err, false, false);
    }
    std::filesystem::path systemFolder() const { return host(SystemFolder); }
    // The files of a host folder with their bytes.
    static Files FilesIn(const std::filesystem::path& folder)
    {
        // Files is a std::map, so names come out sorted; the `written` lists in the refusal cases
        // depend on this, e.g. "sysdepth.dat" before "sysname.dat".
        Files files;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            files[entry.path().filename().string()] = readHost(entry.path().string());
        return files;
    }
    // A small System made by the command.
    void createSmall()
    {
        // Depth 3 with 2 K1 files; CopyDeleteAndRestoreTheSystem expects this to leave exactly
        // seven files, and show-system later reports 2, 5 and 6.
        ASSERT_EQ(run({"create-system", "--name", "Small", "--depth", "3", "--key1-count", "2",
                       "--key2-count", "5", "--key3-count", "6"}),
                  0)
            << m_err.str();
    }

    std::ostringstream m_out;
    std::ostringstream m_err;
};

TEST_F(SystemCommandsTest, CreateSystemWithTheDefaultsThenShowIt)
{
    // Only the name is given, so show-system below reports the default counts 10, 1000 and 1000.
    ASSERT_EQ(run({"create-system", "--name", "My Keys, the first"}), 0) << m_err.str();
    EXPECT_EQ(m_out.str(), "New System has been created.\n");
    EXPECT_EQ(m_err.str(), "");
    CheckSystemFormat(systemFolder(), {.name = "My Keys, the first"});

    ASSERT_EQ(run({"show-system"}), 0);
    EXPECT_EQ(m_out.str(), "System My Keys, the first\nKey Component 1: 10\n"
                           "Key Component 2: 1000\nKey Component 3: 1000\n");
}

TEST_F(SystemCommandsTest, CreateSystemTakesItsOptionsInAnyOrder)
{
    ASSERT_EQ(run({"create-system", "--style", "high", "--key3-count", "4", "--depth", "7",
                   "--name", "Opts", "--key2-count", "12", "--key1-count", "3"}),
              0)
        << m_err.str();
    // --style high is checked here as runs and steps of at most 50.
    const SystemTally tally = CheckSystemFormat(systemFolder(), {.name = "Opts",
                                                                 .depth = 7,
                                                                 .key1Files = 3,
                                                                 .key2Records = 12,
                                                                 .key3Records = 4,
                                                                 .maxRun = 50,
                                                                 .maxStep = 50});
    // 56 runs and 28 steps drawn from 1 to 50: some lie beyond the Low and Medium limits.
    EXPECT_GT(*tally.runs.rbegin(), 25);
    ASSERT_EQ(run({"show-system"}), 0);
    EXPECT_EQ(m_out.str(), "System Opts\nKey Component 1: 3\nKey Component 2: 12\n"
                           "Key Component 3: 4\n");
}

TEST_F(SystemCommandsTest, CreateSystemRefusalsExitTwoWithTheMessage)
{
    // Each case gives the options after create-system, the whole error text, and the sorted files
    // that must exist once the command has refused.
    const struct {
        std::vector<std::string> options;
        std::string err;
        std::vector<std::string> written;
    } cases[] = {
        {{}, "Missing System Name\n", {}},
        {{"--name", "A", "--key1-count", "0"},
         "Invalid Number to Generate of Key Component 1.\n",
         {"sysname.dat"}},
        {{"--name", "A", "--depth", "Omra"}, "Missing Depth\n", {"sysname.dat"}},
        {{"--name", "A", "--depth", "65536"},
         "Depth is out of range.  Enter a number between 3 and 65535.\n",
         {"sysdepth.dat", "sysname.dat"}},
        {{"--name", "A", "--key2-count", "10000"},
         "Invalid Number to Generate of Key Component 2.\n",
         {"sysdepth.dat", "sysname.dat"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        // Emptying the folder before each case makes `written` show only what that case's run left
        // behind.
        for (const auto& [name, bytes] : FilesIn(systemFolder()))
            std::filesystem::remove(systemFolder() / name);
        std::vector<std::string> args{"create-system"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        // Files written before the bad option stay: a bad K1 count leaves sysname.dat, and depth
        // 65536 leaves both sysdepth.dat and sysname.dat.
        EXPECT_EQ(run(args), 2);
        EXPECT_EQ(m_err.str(), c.err);
        EXPECT_EQ(m_out.str(), "");
        std::vector<std::string> names;
        for (const auto& [name, bytes] : FilesIn(systemFolder()))
            names.push_back(name);
        EXPECT_EQ(names, c.written);
    }

    // More than 500 K1 files: refused before anything is written.
    std::filesystem::remove(systemFolder() / "sysname.dat");
    std::filesystem::remove(systemFolder() / "sysdepth.dat");
    // 501 is one above the limit, and the message must name 500.
    EXPECT_EQ(run({"create-system", "--name", "A", "--key1-count", "501"}), 2);
    EXPECT_NE(m_err.str().find("500"), std::string::npos) << m_err.str();
    EXPECT_TRUE(FilesIn(systemFolder()).empty());

    // Usage errors: a style value not accepted, an option with no value, and an unknown option.
    // Each must print a usage line and write nothing.
    for (const std::vector<std::string>& usage :
         {std::vector<std::string>{"create-system", "--name", "A", "--style", "extreme"},
          {"create-system", "--name"},
          {"create-system", "--name", "A", "--colour", "red"}}) {
        EXPECT_EQ(run(usage), 2);
        EXPECT_NE(m_err.str().find("usage:"), std::string::npos) << m_err.str();
    }
    EXPECT_TRUE(FilesIn(systemFolder()).empty());
}

TEST_F(SystemCommandsTest, CreateSystemIsRefusedWhileASystemIsInPlace)
{
    createSmall();
    const Files before = FilesIn(systemFolder());
    // Refused with exit status 2, and every file in the folder keeps its bytes.
    EXPECT_EQ(run({"create-system", "--name", "Second"}), 2);
    EXPECT_EQ(m_err.str(), InPlace);
    EXPECT_EQ(m_out.str(), "");
    EXPECT_EQ(FilesIn(systemFolder()), before);

    // k3.txt alone is enough, an empty one is not.
    for (const auto& [name, bytes] : before)
        std::filesystem::remove(systemFolder() / name);
    // One non-empty k3.txt counts as a System in place.
    writeHost((systemFolder() / "k3.txt").string(), "x");
    EXPECT_EQ(run({"create-system", "--name", "Second"}), 2);
    EXPECT_EQ(m_err.str(), InPlace);
    writeHost((systemFolder() / "k3.txt").string(), "");
    // With k3.txt empty the folder counts as empty, and creation goes ahead with one record of
    // each key.
    EXPECT_EQ(run({"create-system", "--name", "Second", "--depth", "3", "--key2-count", "1",
                   "--key3-count", "1", "--key1-count", "1"}),
              0)
        << m_err.str();
}

TEST_F(SystemCommandsTest, CopyDeleteAndRestoreTheSystem)
{
    createSmall();
    const Files made = FilesIn(systemFolder());
    ASSERT_EQ(made.size(), 7u);
    const std::string away = prefix() + "/drive_c/Away";

    // A destination that does not exist is refused, not created; the next line creates it for the
    // copy that follows.
    EXPECT_EQ(run({"copy-system", away}), 2);
    EXPECT_NE(m_err.str().find("does not exist"), std::string::npos) << m_err.str();
    std::filesystem::create_directories(away);
    ASSERT_EQ(run({"copy-system", away}), 0) << m_err.str();
    EXPECT_EQ(m_out.str(), "System has been Copied.\n");
    EXPECT_EQ(FilesIn(away), made);

    // Restore only over a System without K1 files.
    EXPECT_EQ(run({"restore-system", away}), 2);
    EXPECT_EQ(m_err.str(), "A System is currently in place.  You should copy it (if you have not "
                           "already) and Delete it before Restoring a System.\n");

    // Without --yes and without a terminal to ask on, nothing is deleted.
    EXPECT_EQ(run({"delete-system"}), 2);
    EXPECT_EQ(m_err.str(), "System is still present\n");
    EXPECT_EQ(FilesIn(systemFolder()), made);
    // An unknown option is a usage error, and the folder stays as it was.
    EXPECT_EQ(run({"delete-system", "--now"}), 2);
    EXPECT_NE(m_err.str().find("usage:"), std::string::npos);
    EXPECT_EQ(FilesIn(systemFolder()), made);

    ASSERT_EQ(run({"delete-system", "--yes"}), 0) << m_err.str();
    EXPECT_EQ(m_out.str(), "System has been Deleted\n");
    // Only k1.dat is left, holding a count of zero, which show-system then reports as "No System
    // Present".
    EXPECT_EQ(FilesIn(systemFolder()), (Files{{"k1.dat", " 0\r\n"}}));
    ASSERT_EQ(run({"show-system"}), 0);
    EXPECT_EQ(m_out.str(), "No System Present\nKey Component 1: 0\nKey Component 2: 0\n"
                           "Key Component 3: 0\n");
    // A second delete finds nothing to delete, and fails with both lines of the message.
    EXPECT_EQ(run({"delete-system", "--yes"}), 2);
    EXPECT_EQ(m_err.str(), "No System Files to Delete\nSystem is still present\n");

    // The Windows-style c:\Away names the same folder as `away`, since the restored files must
    // match the ones copied there.
    ASSERT_EQ(run({"restore-system", "c:\\Away"}), 0) << m_err.str();
    EXPECT_EQ(m_out.str(), "System has been Restored.\n");
    EXPECT_EQ(FilesIn(systemFolder()), made);
    ASSERT_EQ(run({"show-system"}), 0);
    EXPECT_EQ(m_out.str(), "System Small\nKey Component 1: 2\nKey Component 2: 5\n"
                           "Key Component 3: 6\n");
}

// An earlier copy in the folder may be the only one of another System: replaced only with
// --replace, and without it nothing at all is copied.
TEST_F(SystemCommandsTest, CopyOverSystemFilesNeedsReplace)
{
    createSmall();
    const Files made = FilesIn(systemFolder());
    const std::string away = prefix() + "/drive_c/Away";
    writeHost(away + "/k2.dat", "of another System");
    writeHost(away + "/notes.txt", "not a System file");
    const Files earlier = FilesIn(away);

    // The earlier k2.dat blocks the copy; the message names it and the folder's drive-letter path,
    // and nothing at all is copied.
    EXPECT_EQ(run({"copy-system", away}), 2);
    EXPECT_EQ(m_err.str(),
              "C:\\Away already holds System files: k2.dat.  Copying the System replaces them.  "
              "If they are a copy of another System, whatever was encrypted with that System can "
              "no longer be decrypted.  Replace them?\nNothing was copied: C:\\Away keeps the "
              "System files it held.\nAdd --replace to replace them.\n");
    EXPECT_TRUE(m_out.str().empty());
    EXPECT_EQ(FilesIn(away), earlier);

    // With --replace the System files are written over, while notes.txt, which is not a System
    // file, stays.
    ASSERT_EQ(run({"copy-system", "--replace", away}), 0) << m_err.str();
    EXPECT_EQ(m_out.str(), "System has been Copied.\n");
    Files expected = made;
    expected["notes.txt"] = "not a System file";
    EXPECT_EQ(FilesIn(away), expected);
}

// The commands turn down what the window turns down, with its message and a failing exit status,
// and leave every file as it was.
TEST_F(SystemCommandsTest, CopyAndRestoreWithoutAWholeSystemAreRefused)
{
    const std::string away = prefix() + "/drive_c/Away";
    std::filesystem::create_directories(away);
    // With no System created yet, the copy is refused and the destination stays empty.
    EXPECT_EQ(run({"copy-system", away}), 2);
    EXPECT_EQ(m_err.str(), "There is no System to copy.  Create a System or restore one first.\n");
    EXPECT_TRUE(FilesIn(away).empty());

    createSmall();
    // The System folder's own path, given in mixed case, is refused.
    EXPECT_EQ(run({"copy-system", "c:\\Brisel\\Hard\\System"}), 2);
    EXPECT_EQ(m_err.str(), "The System cannot be copied into the System folder itself.  Pick "
                           "another folder.\n");
    // Nor into a folder of the saved list, which the next encrypt takes.
    writeHost(host("c:\\brisel\\hard\\dirs.dat"), "c:\\Away\r\n");
    // dirs.dat now lists c:\Away as a Selected Folder, so the same copy that would otherwise go
    // ahead is refused.
    EXPECT_EQ(run({"copy-system", away}), 2);
    EXPECT_NE(m_err.str().find("it is in the Selected Folders list"), std::string::npos)
        << m_err.str();
    EXPECT_TRUE(FilesIn(away).empty());
    // Restore is refused while a System with K1 files is in place, so the System is deleted first
    // and what is left is kept for comparison.
    ASSERT_EQ(run({"delete-system", "--yes"}), 0) << m_err.str();
    const Files deleted = FilesIn(systemFolder());

    // A half System: the name and K2 files only.
    writeHost(away + "/sysname.dat", "Half\r\n");
    writeHost(away + "/k2.dat", "1\r\n");
    EXPECT_EQ(run({"restore-system", "c:\\Away"}), 2);
    // The refusal lists each whole-System file that the folder lacks.
    EXPECT_EQ(m_err.str(), "c:\\Away does not hold a whole System: it lacks sysdepth.dat, k1.dat "
                           "and k3.bin.  Pick the folder that the System was copied into.\n");
    // A refused restore leaves the System folder exactly as the delete left it.
    EXPECT_EQ(FilesIn(systemFolder()), deleted);
}

} // namespace
} // namespace morvane::test
