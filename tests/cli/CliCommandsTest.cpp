#include "cli/CliCommands.h"

#include "cli/CommandTable.h"
#include "container/ContainerTrailer.h"
#include "keysystem/SystemFiles.h"
#include "platform/FileOps.h"
#include "selection/DirsFile.h"
#include "support/TempPrefix.h"
#include "support/TestHost.h"
#include "support/TestSystem.h"

#include <filesystem>
#include <functional>
#include <map>
#include <sstream>

namespace morvane::test
{
namespace
{

// The whole usage text: expected on standard output for help, and after the first error line on
// standard error for every mistake except an unknown option.
const std::string FullUsage =
    "usage: morvane-cli encipher [--key1 T --key2 T --key3 T] [--keys-from FILE]\n"
    "                   IN OUT\n"
    "       morvane-cli decipher [--key1 T --key2 T --key3 T] [--keys-from FILE]\n"
    "                   IN OUT\n"
    "       morvane-cli merge FOLDER OUT\n"
    "       morvane-cli extract [--replace] CONTAINER\n"
    "       morvane-cli encrypt [--wipe] [--key1 T --key2 T --key3 T]\n"
    "                   [--keys-from FILE] FOLDER...\n"
    "       morvane-cli decrypt [--replace] [--key1 T --key2 T --key3 T]\n"
    "                   [--keys-from FILE] FOLDER...\n"
    "       morvane-cli verify [--key1 T --key2 T --key3 T] [--keys-from FILE]\n"
    "                   FOLDER...\n"
    "       morvane-cli list\n"
    "       morvane-cli create-system --name TEXT [--key1-count N] [--depth D]\n"
    "                   [--key2-count N] [--key3-count N] [--style low|medium|high]\n"
    "       morvane-cli copy-system [--replace] FOLDER\n"
    "       morvane-cli restore-system FOLDER\n"
    "       morvane-cli delete-system [--yes]\n"
    "       morvane-cli show-system\n"
    "       morvane-cli help [COMMAND]\n"
    "       morvane-cli --version\n"
    "--quiet, with any command, leaves out the progress line on standard error.\n";

class CliCommandsTest : public TempPrefixTest
{
protected:
    // Clearing both streams first makes each check see only this call's output; the first false
    // runs the command as without a terminal, so no progress line is drawn.
    int run(const std::vector<std::string>& args, const std::string& input = {})
    {
        m_out.str({});
        m_err.str({});
        std::istringstream in(input);
        return cli::RunCommand(args, in, m_out, m_err, false, false);
    }
    // A host path directly in the prefix, used for inputs and outputs that are given as host
    // paths.
    std::string hostPath(const std::string& name) const { return prefix() + "/" + name; }

    std::ostringstream m_out;
    std::ostringstream m_err;
};

TEST_F(CliCommandsTest, RefusesBadUsage)
{
    // Each case misses an operand or a key component, has too many operands, names no command, or
    // carries an option the command does not have.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"explode"},
        {"encipher", "--key1", "1", "--key2", "1", "in", "out"},
        {"encipher", "--key1", "1", "--key2", "1", "--key3", "1", "in"},
        {"decipher", "--key1", "1", "--key2", "1", "--key3"},
        {"merge", "folder"},
        {"extract"},
        // Options the command does not have are refused, not taken for folders or files.
        {"encrypt", "--bogus", "--key1", "1", "--key2", "1", "--key3", "1", "c:\\data"},
        {"decrypt", "--key1", "1", "--key2", "1", "--key3", "1", "-r", "c:\\data"},
        {"decrypt", "--wipe", "--key1", "1", "--key2", "1", "--key3", "1", "c:\\data"},
        {"extract", "--yes", "container"},
        {"list", "--all"},
        {"-x"},
    };
    for (const auto& args : bad) {
        // Tags each case by its first and last argument; the empty case gets an empty tag.
        SCOPED_TRACE(args.empty() ? "" : args.front() + " " + args.back());
        EXPECT_EQ(run(args), 2);
        EXPECT_NE(m_err.str().find("usage:"), std::string::npos);
    }
    // No refused command may create the saved folder list.
    EXPECT_FALSE(std::filesystem::exists(prefix() + "/drive_c/brisel/hard/dirs.dat"));
}

TEST(ParseArgumentsTest, SortsTheArgumentsByTheCommandsOptions)
{
    using Options = std::map<std::string, std::string, std::less<>>;
    const std::string keysAndFolders = "Expected --key1, --key2, --key3 and at least one FOLDER.";
    // Options and operands are checked only when problem is empty, so refused cases may leave them
    // out.
    const struct {
        const char* command;
        std::vector<std::string> args;
        std::string problem; // empty when the arguments fit
        Options options = {};
        std::vector<std::string> operands = {};
    } cases[] = {
        // Option values are no options, whatever they look like.
        {"create-system",
         {"--name", "--yes", "--style", "high", "--depth", "-5"},
         "",
         {{"--name", "--yes"}, {"--style", "high"}, {"--depth", "-5"}},
         {}},
        {"delete-system", {"--yes", "--name"}, "Unknown option: --name", {}, {}},
        // An unknown option is told before anything else that is wrong.
        {"merge", {"a", "--replace", "b", "c"}, "Unknown option: --replace", {}, {}},
        {"create-system",
         {"--name"},
         "Expected --name TEXT and the optional counts, depth and style.",
         {},
         {}},
        {"create-system",
         {"--name", "A", "--style", "extreme"},
         "The style is low, medium or high."},
        {"create-system", {}, "", {}, {}}, // the window's own message tells of a missing name
        // The last value of an option given twice; a flag given twice is a mistake.
        {"decipher",
         {"--key3", "3", "--key2", "2", "--key1", "1", "--key1", "9", "in", "-"},
         "",
         {{"--key1", "9"}, {"--key2", "2"}, {"--key3", "3"}},
         {"in", "-"}},
        {"extract", {"--replace", "--replace", "c"}, "Expected CONTAINER."},
        {"extract", {"c", "--replace"}, "", {{"--replace", ""}}, {"c"}},
        {"encrypt", {"--key1", "1", "--key2", "2", "c:\\a"}, keysAndFolders},
        {"encrypt", {"--key1", "1", "--key2", "2", "--key3", "3"}, keysAndFolders},
        {"encrypt",
         {"a", "--wipe", "--key1", "1", "--key2", "2", "b", "--key3", "3", "c"},
         "",
         {{"--key1", "1"}, {"--key2", "2"}, {"--key3", "3"}, {"--wipe", ""}},
         {"a", "b", "c"}},
        // The key components go together, or come from elsewhere.
        {"encipher", {"--key3", "3", "in", "out"}, "Expected --key1, --key2, --key3, IN and OUT."},
        {"encrypt", {"c:\\a"}, "", {}, {"c:\\a"}},
        {"decrypt", {"--keys-from", "-", "c:\\a"}, "", {{"--keys-from", "-"}}, {"c:\\a"}},
        {"merge", {"a", "b", "c"}, "Expected FOLDER and OUT."},
        {"list", {"-"}, "list takes no arguments."},
    };
    // The cases show several rules. An option value is taken whole even when it looks like an
    // option (--yes, -5). An unknown option is reported before any other mistake. A repeated
    // option keeps its last value, but a repeated flag is refused. Flags and operands may be mixed
    // in any order, and - is an operand.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        // Every command named in the cases must be one FindCommand knows, since its result is
        // dereferenced.
        const auto parsed = cli::ParseArguments(*cli::FindCommand(c.command), c.args);
        EXPECT_EQ(parsed.problem, c.problem);
        // unknownOption must be set exactly when the problem is an unknown option, the case in
        // which only that command's usage is shown.
        EXPECT_EQ(parsed.unknownOption, c.problem.starts_with("Unknown option"));
        if (c.problem.empty()) {
            EXPECT_EQ(parsed.arguments.options, c.options);
            EXPECT_EQ(parsed.arguments.operands, c.operands);
        }
    }
}

// The usage texts: an option the command does not have shows that command's usage, any other
// mistake the whole.
TEST_F(CliCommandsTest, UsageTexts)
{
    // In these cases --help, even where --key1's value should stand, shows decrypt's usage with
    // status 0. A second --quiet is not taken as the global flag, so it reads as a command name or
    // an option. help version is refused because the command is spelled --version.
    const struct {
        std::vector<std::string> args;
        int status;
        std::string out;
        std::string err;
    } cases[] = {
        {{"help"}, 0, FullUsage, ""},
        {{"--help"}, 0, FullUsage, ""},
        {{"help", "create-system"},
         0,
         "usage: morvane-cli create-system --name TEXT [--key1-count N] [--depth D]\n"
         "                   [--key2-count N] [--key3-count N] [--style low|medium|high]\n",
         ""},
        {{"decrypt", "--key1", "--help"},
         0,
         "usage: morvane-cli decrypt [--replace] [--key1 T --key2 T --key3 T]\n"
         "                   [--keys-from FILE] FOLDER...\n",
         ""},
        {{"help", "help"}, 0, "usage: morvane-cli help [COMMAND]\n", ""},
        {{"help", "--version"}, 0, "usage: morvane-cli --version\n", ""},
        {{"help", "version"}, 2, "", "Unknown command: version\n" + FullUsage},
        {{}, 2, "", "Expected a command.\n" + FullUsage},
        {{"--quiet", "--quiet"}, 2, "", "Unknown command: --quiet\n" + FullUsage},
        {{"delete-system", "--now"},
         2,
         "",
         "Unknown option: --now\nusage: morvane-cli delete-system [--yes]\n"},
        {{"list", "--quiet", "--quiet"},
         2,
         "",
         "Unknown option: --quiet\nusage: morvane-cli list\n"},
        {{"show-system", "x"}, 2, "", "show-system takes no arguments.\n" + FullUsage},
        {{"copy-system", "a", "b"}, 2, "", "Expected FOLDER.\n" + FullUsage},
        {{"create-system", "--style", "x"},
         2,
         "",
         "The style is low, medium or high.\n" + FullUsage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        EXPECT_EQ(run(c.args), c.status);
        EXPECT_EQ(m_out.str(), c.out);
        EXPECT_EQ(m_err.str(), c.err);
    }
    // Neither help nor any refusal may create the program's folder on c:.
    EXPECT_FALSE(std::filesystem::exists(prefix() + "/drive_c/brisel"));
}

// On a terminal the long commands draw a progress line on standard error and take it away at
// the end; --quiet, or an output that is no terminal, leaves it out.
TEST_F(CliCommandsTest, ProgressLineOnlyOnATerminal)
{
    WriteTestSystem({3, 1, 1, 1, 5, 10, 7});
    // A 200,000-byte input is enciphered so that the progress line is drawn and reaches 100%.
    writeHost(hostPath("in"), std::string(200'000, 'p'));
    const std::vector<std::string> encipher = {
        "encipher", "--key1", "1", "--key2", "1", "--key3", "1", hostPath("in"), hostPath("out")};
    // Passes true for the terminal, unlike run, and clears only standard error, which is the only
    // stream read here.
    auto runOnTerminal = [&](std::vector<std::string> args) {
        m_err.str({});
        std::istringstream in;
        return cli::RunCommand(args, in, m_out, m_err, true, false);
    };
    ASSERT_EQ(runOnTerminal(encipher), 0);
    const std::string drawn = m_err.str();
    EXPECT_TRUE(drawn.starts_with("\rEnciphering [")) << drawn;
    EXPECT_NE(drawn.find("100%"), std::string::npos);
    EXPECT_TRUE(drawn.ends_with(" \r")) << "the line is cleared";

    auto quiet = encipher;
    // --quiet goes right after the command name, where it is taken as the global flag.
    quiet.insert(quiet.begin() + 1, "--quiet");
    ASSERT_EQ(runOnTerminal(quiet), 0);
    EXPECT_EQ(m_err.str(), "");
    // run passes no terminal, so even without --quiet nothing is drawn.
    ASSERT_EQ(run(encipher), 0);
    EXPECT_EQ(m_err.str(), "");
}

// Questions about the tool itself: answered on standard output, nothing touched on disk.
TEST_F(CliCommandsTest, VersionAndHelp)
{
    // Only the start of standard output is compared, so the whole usage text matches on its first
    // line.
    const struct {
        std::vector<std::string> args;
        int status;
        const char* output; // the start of standard output
    } cases[] = {
        {{"--version"}, 0, "morvane-cli 0.1"},
        {{"help", "extract"}, 0, "usage: morvane-cli extract [--replace] CONTAINER\n"},
        {{"extract", "--help"}, 0, "usage: morvane-cli extract [--replace] CONTAINER\n"},
        {{"help", "create-system"}, 0, "usage: morvane-cli create-system --name TEXT"},
        {{"help"}, 0, "usage: morvane-cli encipher"},
        {{"help", "explode"}, 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : ""));
        EXPECT_EQ(run(c.args), c.status);
        EXPECT_TRUE(m_out.str().starts_with(c.output)) << m_out.str();
    }
    // None of these questions may create the program's folder on c:.
    EXPECT_FALSE(std::filesystem::exists(prefix() + "/drive_c/brisel"));
}

TEST_F(CliCommandsTest, CipherRoundTripWithKeysAsTheBoxesHoldThem)
{
    WriteTestSystem({20, 2, 9, 3, 50, 50, 5});
    std::string plain(123'457, '\0');
    // Every byte value occurs, and the i / 1000 term moves the pattern every 1000 bytes over an
    // odd length of 123,457.
    for (std::size_t i = 0; i < plain.size(); ++i)
        plain[i] = static_cast<char>(i * 31 + i / 1000);
    writeHost(hostPath("plain"), plain);
    // The keys are given as they are typed into the fields, key 2 with a leading space.
    ASSERT_EQ(run({"encipher", "--key1", "2", "--key2", " 7", "--key3", "3", hostPath("plain"),
                   hostPath("enc")}),
              0)
        << m_err.str();
    ASSERT_EQ(run({"encipher", "--key1", "2", "--key2", "7", "--key3", "3", hostPath("plain"),
                   hostPath("enc7")}),
              0);
    // The leading space must give the same ciphertext as the bare number.
    EXPECT_EQ(readHost(hostPath("enc")), readHost(hostPath("enc7")));
    EXPECT_NE(readHost(hostPath("enc")), plain);
    // Keys given in another order must still decipher, since options are matched by name.
    ASSERT_EQ(run({"decipher", "--key3", "3", "--key2", "7", "--key1", "2", hostPath("enc"),
                   hostPath("back")}),
              0);
    EXPECT_EQ(readHost(hostPath("back")), plain);
    // With no terminal there is no progress line, so standard error stays empty.
    EXPECT_TRUE(m_err.str().empty());
}

// Key components off the command line, where every user of the host could read them: from a
// file only its owner may open, or from standard input, one to a line.
TEST_F(CliCommandsTest, KeysFromAnOwnerOnlyFileOrStandardInput)
{
    WriteTestSystem({20, 2, 9, 3, 50, 50, 5});
    writeHost(hostPath("plain"), std::string(5000, 'p'));
    ASSERT_EQ(run({"encipher", "--key1", "2", "--key2", "7", "--key3", "3", hostPath("plain"),
                   hostPath("expected")}),
              0)
        << m_err.str();
    // The ciphertext from keys 2, 7 and 3 on the command line; every accepted case must reproduce
    // it byte for byte.
    const std::string expected = readHost(hostPath("expected"));
    namespace fs = std::filesystem;
    // The file is written first and its mode set afterwards, so it holds exactly the case's
    // permissions.
    const auto keysFile = [&](const std::string& text, fs::perms perms) {
        writeHost(hostPath("keys"), text);
        fs::permissions(hostPath("keys"), perms);
        return hostPath("keys");
    };
    const fs::perms owner = fs::perms::owner_read | fs::perms::owner_write;
    // CR LF and a missing last line break are accepted, and only the first three lines of standard
    // input are read. A file that group or others may open is refused, and so are fewer than three
    // lines, a missing path and a folder. Each refusal exits 2 and writes no output file.
    const struct {
        const char* name;
        std::string keysFrom;     // --keys-from's value: a file written as below, or "-"
        std::string text;         // the file's or standard input's
        fs::perms perms = owner;  // the file's
        std::string refusal = {}; // empty: enciphered with keys 2, 7 and 3
    } cases[] = {
        {"file", "file", "2\n7\n3\n"},
        {"file with CR LF, no last break", "file", "2\r\n7\r\n3"},
        {"standard input, more after", "-", "2\n7\n3\nyes\n"},
        {"group may read", "file", "2\n7\n3\n", owner | fs::perms::group_read,
         "Users other than its owner may open it"},
        {"others may write", "file", "2\n7\n3\n", owner | fs::perms::others_write,
         "Users other than its owner may open it"},
        {"two lines", "file", "2\n7\n", owner, "holds fewer than three lines"},
        {"empty input", "-", "", owner, "Standard input holds fewer than three lines"},
        {"no such file", hostPath("none"), "", owner, "Cannot read " + hostPath("none") + ": "},
        {"a folder", prefix(), "", owner, "Cannot read " + prefix() + ": "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (OnWindows && c.keysFrom == "file")
            continue; // the fixtures are made owner-only, or not, with Linux's modes
        // Removing the output first lets a refusal be seen by the file's absence.
        fs::remove(hostPath("out"));
        // - sends the case's text as standard input; file is replaced by the keys file just
        // written; any other value is used as the path.
        const std::string from = c.keysFrom == "file" ? keysFile(c.text, c.perms) : c.keysFrom;
        const int status =
            run({"encipher", "--keys-from", from, hostPath("plain"), hostPath("out")},
                c.keysFrom == "-" ? c.text : "");
        if (c.refusal.empty()) {
            EXPECT_EQ(status, 0) << m_err.str();
            EXPECT_EQ(readHost(hostPath("out")), expected);
        } else {
            EXPECT_EQ(status, 2);
            EXPECT_NE(m_err.str().find(c.refusal), std::string::npos) << m_err.str();
            EXPECT_FALSE(fs::exists(hostPath("out")));
        }
    }
}

// With no keys given and no terminal to type them on, nothing is done; keys given both ways are
// refused rather than one way chosen.
TEST_F(CliCommandsTest, KeysMissingOrGivenTwiceAreRefused)
{
    WriteTestSystem({3, 1, 1, 1, 5, 10, 7});
    writeHost(hostPath("in"), "data");
    writeHost(hostPath("keys"), "1\n1\n1\n");
    // The keys file is readable by its owner alone, so the refusal in the second case comes from
    // keys also given on the command line.
    std::filesystem::permissions(hostPath("keys"), std::filesystem::perms::owner_read);
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"encipher", hostPath("in"), hostPath("out")},
         "No key components were given: add --keys-from FILE (or - for standard input), or run "
         "the command on a terminal to type them.\n"},
        {{"encipher", "--keys-from", hostPath("keys"), "--key1", "1", "--key2", "1", "--key3", "1",
          hostPath("in"), hostPath("out")},
         "Give the key components with --key1, --key2 and --key3 or with --keys-from, not "
         "both.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Three keys are offered on standard input, but without --keys-from - they are not read,
        // and run gives no terminal to type them on.
        EXPECT_EQ(run(c.args, "1\n1\n1\n"), 2);
        EXPECT_EQ(m_err.str(), c.message);
        EXPECT_FALSE(std::filesystem::exists(hostPath("out")));
    }
    // encrypt asks before the list is touched.
    std::filesystem::create_directories(host("c:\\data"));
    // encrypt with no keys must refuse before it creates the saved folder list.
    EXPECT_EQ(run({"encrypt", "c:\\data"}), 2);
    EXPECT_FALSE(std::filesystem::exists(host("c:\\brisel\\hard\\dirs.dat")));
}

TEST_F(CliCommandsTest, KeyRefusalsExitTwoAndWriteNothing)
{
    WriteTestSystem({3, 1, 2, 2, 5, 10, 6});
    writeHost(hostPath("in"), "data");
    struct Case {
        const char* command;
        std::vector<std::string> keys;
        const char* message;
    };
    // Each fault gives KeyRefusal's encipher or decipher text with a line break after it; key 2 of
    // 3 lies beyond the records this System holds.
    const Case cases[] = {
        {"encipher", {"9", "1", "1"}, "Key Component 1 File is Missing or Invalid.\n"},
        {"decipher", {"9", "1", "1"}, "Key Component 1 is Missing or Invalid.\n"},
        {"encipher", {"1", "abc", "1"}, "Key Component 2 is Invalid.\n"},
        {"decipher", {"1", "0", "1"}, "Key Component 2 is Missing.\n"},
        {"encipher", {"1", "1", ""}, "Key Component 3 is Invalid\n"},
        {"decipher", {"1", "1", "x"}, "Key Component 3 is Missing.\n"},
        {"encipher", {"1", "3", "1"}, "Key Component 2 is Invalid.\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run({c.command, "--key1", c.keys[0], "--key2", c.keys[1], "--key3", c.keys[2],
                       hostPath("in"), hostPath("out")}),
                  2);
        EXPECT_EQ(m_err.str(), c.message);
        EXPECT_FALSE(std::filesystem::exists(hostPath("out")));
    }
    // A System whose depth file is gone cannot locate any record.
    std::filesystem::remove(host(SystemPaths().sysDepth));
    EXPECT_EQ(run({"encipher", "--key1", "1", "--key2", "1", "--key3", "1", hostPath("in"),
                   hostPath("out")}),
              2);
    // The missing depth file is reported with the key 1 text.
    EXPECT_EQ(m_err.str(), "Key Component 1 File is Missing or Invalid.\n");
    EXPECT_FALSE(std::filesystem::exists(hostPath("out")));
}

TEST_F(CliCommandsTest, MissingInputIsReported)
{
    WriteTestSystem({3, 1, 1, 1, 5, 10, 7});
    EXPECT_EQ(run({"encipher", "--key1", "1", "--key2", "1", "--key3", "1", hostPath("nothing"),
                   hostPath("out")}),
              2);
    // The refusal names the input that is missing.
    EXPECT_NE(m_err.str().find("nothing"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(hostPath("out")));
}

TEST_F(CliCommandsTest, MergeStoresDrivePathsAndExtractWritesThemBack)
{
    const std::string folder = prefix() + "/drive_c/Data";
    writeHost(folder + "/b.txt", "bee");
    writeHost(folder + "/A.txt", "a");
    writeHost(folder + "/.hidden", "never merged");
    std::filesystem::create_directories(folder + "/sub");
    ASSERT_EQ(run({"merge", folder, hostPath("merged")}), 0) << m_err.str();
    // The merged text holds the number of files, then each stored path and its length, each closed
    // by #, then all contents back to back, a and bee. The hidden file and the subfolder are left
    // out, and A.txt comes before b.txt. The host path under drive_c is stored as its drive path
    // with an upper-case C.
    EXPECT_EQ(readHost(hostPath("merged")), " 2#C:\\Data\\A.txt# 1#C:\\Data\\b.txt# 3#abee");

    ASSERT_EQ(run({"merge", "c:\\data", hostPath("merged2")}), 0) << m_err.str();
    // A drive path as typed keeps its spelling, lower-case c:\data, in the stored paths.
    EXPECT_EQ(readHost(hostPath("merged2")), " 2#c:\\data\\A.txt# 1#c:\\data\\b.txt# 3#abee");

    std::filesystem::remove(folder + "/A.txt");
    std::filesystem::remove(folder + "/b.txt");
    // extract writes each stored path back through the prefix, so the removed files reappear where
    // they were, and the hidden file keeps its contents.
    ASSERT_EQ(run({"extract", hostPath("merged")}), 0) << m_err.str();
    EXPECT_EQ(readHost(folder + "/A.txt"), "a");
    EXPECT_EQ(readHost(folder + "/b.txt"), "bee");
    EXPECT_EQ(readHost(folder + "/.hidden"), "never merged");
    // Plain data written by the program is the owner's alone.
    for (const std::string& written : {hostPath("merged"), folder + "/A.txt"})
        EXPECT_TRUE(IsOwnerOnly(written)) << written;
}

// The stored paths of a container are outside input: extract writes none of them into the
// program's own folders, the backup folder, a protected folder or a hidden one, and replaces
// nothing unasked.
TEST_F(CliCommandsTest, ExtractRefusesTargetsOutsideWhatItMayWrite)
{
    // Each target is set up so that refusing it can be seen: a key file, backpath.dat naming c:\bk
    // as the backup folder with a paths.dat and an inner folder, a hidden home folder, and an
    // existing data file.
    writeHost(host("c:\\brisel\\hard\\system") + "/k1.dat", "keys");
    writeHost(host("c:\\data") + "/a.txt", "mine");
    std::filesystem::create_directories(prefix() + "/home/.ssh");
    // The backup folder the user chose holds the backup copies and paths.dat.
    writeHost(host("c:\\brisel\\hard") + "/backpath.dat", "c:\\bk\r\n");
    writeHost(host("c:\\bk") + "/paths.dat", "records");
    std::filesystem::create_directories(host("c:\\bk\\inner"));
    const struct {
        const char* name;
        const char* message;
    } refused[] = {
        {"c:\\brisel\\hard\\system\\k1.dat", "protected"},
        {"c:\\brisel\\hard\\pending.dat", "protected"},
        {"c:\\bk\\paths.dat", "protected"},
        {"c:\\bk\\inner\\brisel1.enc", "protected"},
        {"h:\\.ssh\\authorized_keys", "cannot be split: a stored name is hidden"},
        {"h:\\.bashrc", "cannot be split: a stored name is hidden"},
        {"c:\\data\\a.txt", "add --replace"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        // A one-file container whose stored path is the case's target and whose five content bytes
        // are 12345, written again for every case.
        writeHost(hostPath("planted"), " 1#" + std::string(c.name) + "# 5#12345");
        EXPECT_EQ(run({"extract", hostPath("planted")}), 2);
        EXPECT_NE(m_err.str().find(c.message), std::string::npos) << m_err.str();
    }
    // After the loop every refused target is unchanged or still absent.
    EXPECT_EQ(readHost(host("c:\\brisel\\hard\\system") + "/k1.dat"), "keys");
    EXPECT_FALSE(std::filesystem::exists(host("c:\\brisel\\hard") + "/pending.dat"));
    EXPECT_EQ(readHost(host("c:\\bk") + "/paths.dat"), "records");
    EXPECT_FALSE(std::filesystem::exists(host("c:\\bk\\inner") + "/brisel1.enc"));
    EXPECT_FALSE(std::filesystem::exists(prefix() + "/home/.ssh/authorized_keys"));
    EXPECT_EQ(readHost(host("c:\\data") + "/a.txt"), "mine");

    // The container planted last names c:\data\a.txt, which was refused only for lack of
    // --replace, so with --replace it is written.
    ASSERT_EQ(run({"extract", "--replace", hostPath("planted")}), 0) << m_err.str();
    EXPECT_EQ(readHost(host("c:\\data") + "/a.txt"), "12345");
}

TEST_F(CliCommandsTest, MergeAndExtractRefusals)
{
    EXPECT_EQ(run({"merge", hostPath("no-such-folder"), hostPath("merged")}), 2);
    EXPECT_FALSE(std::filesystem::exists(hostPath("merged")));
    // The stored length 9 is more than the five bytes that follow, so the container cannot be
    // split and c:\f is not created.
    writeHost(hostPath("damaged"), " 1#c:\\f# 9#short");
    EXPECT_EQ(run({"extract", hostPath("damaged")}), 2);
    EXPECT_NE(m_err.str().find("cannot be split"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(host("c:\\f")));
}

TEST_F(CliCommandsTest, EncryptAndDecryptFoldersAsListEntries)
{
    WriteTestSystem({3, 1, 2, 2, 5, 10, 8});
    // The list already holds c:\first, so the new folders become entries 2 and 3, with containers
    // brisel2.enc and brisel3.enc.
    writeHost(host("c:\\brisel\\hard\\dirs.dat"), "c:\\first\r\n");
    writeHost(host("c:\\first") + "/one.txt", "1");
    const std::string second = prefix() + "/drive_c/second";
    writeHost(second + "/two.txt", "2");
    writeHost(host("c:\\third") + "/three.txt", "3");

    // A host path is the folder's drive path; absent folders are appended to the list.
    ASSERT_EQ(
        run({"encrypt", "--key1", "1", "--key2", "2", "--key3", "1", second + "/", "c:\\third"}), 0)
        << m_err.str();
    // The host path with a trailing slash is reported as its drive path, C:\second.
    EXPECT_EQ(m_out.str(),
              "Encrypted C:\\second into brisel2.enc\nEncrypted c:\\third into brisel3.enc\n");
    EXPECT_EQ(readHost(host("c:\\brisel\\hard\\dirs.dat")),
              "c:\\first\r\nC:\\second\r\nc:\\third\r\n");
    EXPECT_TRUE(std::filesystem::exists(second + "/brisel2.enc"));
    // Only the named folders are encrypted; c:\first, though listed, is left as it was.
    EXPECT_EQ(readHost(host("c:\\first") + "/one.txt"), "1");

    ASSERT_EQ(run({"list"}), 0);
    // list prints each entry with its state, decrypted or encrypted.
    EXPECT_EQ(m_out.str(),
              "c:\\first (decrypted)\nC:\\second (encrypted)\nc:\\third (encrypted)\n");

    // Already encrypted: passed over, as the window would; no failure, but not done either.
    ASSERT_EQ(run({"encrypt", "--key1", "1", "--key2", "2", "--key3", "1", "c:\\third"}), 3);
    EXPECT_EQ(m_out.str(), "Passed over c:\\third: it already holds an encrypted file\n");

    // The wrong key refuses the folder and keeps its container.
    EXPECT_EQ(run({"decrypt", "--key1", "1", "--key2", "1", "--key3", "1", "c:\\third"}), 2);
    // Key 2 of 1 instead of 2 is refused with status 2, and the folder's container stays.
    EXPECT_NE(m_err.str().find("do not match"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(host("c:\\third") + "/brisel3.enc"));

    ASSERT_EQ(run({"decrypt", "--key1", "1", "--key2", "2", "--key3", "1", "c:\\third", second}), 0)
        << m_err.str();
    // Results come in list order, C:\second before c:\third, not in the order the folders were
    // named.
    EXPECT_EQ(m_out.str(), "Decrypted C:\\second\nDecrypted c:\\third\n");
    EXPECT_EQ(readHost(second + "/two.txt"), "2");
    EXPECT_EQ(readHost(host("c:\\third") + "/three.txt"), "3");
}

// decrypt replaces a file that stands in the way only with --replace, and says where a moved
// folder's container was made.
TEST_F(CliCommandsTest, DecryptAsksForReplaceAndNamesAMovedFoldersOrigin)
{
    WriteTestSystem({3, 1, 1, 1, 5, 10, 12});
    writeHost(host("c:\\proj") + "/notes.txt", "encrypted");
    ASSERT_EQ(run({"encrypt", "--key1", "1", "--key2", "1", "--key3", "1", "c:\\proj"}), 0)
        << m_err.str();
    // After the move the container still names c:\proj as the folder it was made in, which decrypt
    // reports.
    std::filesystem::rename(host("c:\\proj"), host("c:\\old"));
    // A newer file of the same name now stands where the container's file would be restored.
    writeHost(host("c:\\old") + "/notes.txt", "written since");

    // Kept without --replace: the folder is passed over, which is no failure.
    EXPECT_EQ(run({"decrypt", "--key1", "1", "--key2", "1", "--key3", "1", "c:\\old"}), 3);
    EXPECT_NE(m_err.str().find("already holds notes.txt"), std::string::npos) << m_err.str();
    EXPECT_EQ(readHost(host("c:\\old") + "/notes.txt"), "written since");

    ASSERT_EQ(run({"decrypt", "--replace", "--key1", "1", "--key2", "1", "--key3", "1", "c:\\old"}),
              0)
        << m_err.str();
    EXPECT_EQ(m_out.str(), "Decrypted c:\\old\n  Its container was made in c:\\proj\\.\n");
    // With --replace, the newer file is overwritten by the one the container held.
    EXPECT_EQ(readHost(host("c:\\old") + "/notes.txt"), "encrypted");
}

// A drive path typed with slashes or doubled backslashes is the folder as the list holds it, so
// that its container can be decrypted again.
TEST_F(CliCommandsTest, FoldersTypedWithSlashesAreStoredAsDrivePaths)
{
    MORVANE_LINUX_ONLY("on Windows \"c:/x\" is the host's own path, which a prefix does not map");
    WriteTestSystem({3, 1, 1, 1, 5, 10, 11});
    writeHost(host("c:\\data\\sub") + "/f", "f");
    // The argument is c:/data\\sub/ at run time: slashes, a doubled backslash and a trailing
    // slash, all stored as c:\data\sub.
    ASSERT_EQ(run({"encrypt", "--key1", "1", "--key2", "1", "--key3", "1", "c:/data\\\\sub/"}), 0)
        << m_err.str();
    EXPECT_EQ(readHost(host("c:\\brisel\\hard\\dirs.dat")), "c:\\data\\sub\r\n");
    // Decrypting by the stored spelling finds the container made from the typed one.
    ASSERT_EQ(run({"decrypt", "--key1", "1", "--key2", "1", "--key3", "1", "c:\\data\\sub"}), 0)
        << m_err.str();
    EXPECT_EQ(readHost(host("c:\\data\\sub") + "/f"), "f");
}

// verify reads both copies of each container and writes nothing: 0 when they are all whole, 4 when
// a copy is damaged and the other whole or unchecked, 2 when no copy of a folder is whole, 3 for a
// folder that holds no container or copies that carry no check.
TEST_F(CliCommandsTest, VerifySaysWhichCopyIsWhole)
{
    WriteTestSystem({3, 1, 2, 2, 5, 10, 14});
    for (const char* folder : {"c:\\a", "c:\\b", "c:\\plain"})
        writeHost(host(folder) + "/f.txt", std::string(5000, 'f'));
    const std::vector<std::string> keys = {"--key1", "1", "--key2", "2", "--key3", "1"};
    const auto command = [&](const char* name, std::vector<std::string> folders) {
        std::vector<std::string> args = {name};
        args.insert(args.end(), keys.begin(), keys.end());
        args.insert(args.end(), folders.begin(), folders.end());
        return run(args);
    };
    ASSERT_EQ(command("encrypt", {"c:\\a", "c:\\b"}), 0) << m_err.str();
    const std::string list = readHost(host("c:\\brisel\\hard\\dirs.dat"));
    // Flips the low bit of byte 100, enough to make a copy's check fail.
    const auto flipByte = [](const std::string& path) {
        std::string bytes = readHost(path);
        bytes[100] ^= 1;
        writeHost(path, bytes);
    };
    // As a container made before containers carried a check: its trailer cut off.
    const auto cutTrailer = [](const std::string& path) {
        std::filesystem::resize_file(path, std::filesystem::file_size(path) - TrailerLength(1));
    };
    const std::string whole = "whole, its check matches";
    const std::string unchecked =
        "carries no check (an earlier version made it), so damage to it cannot be seen";
    // The cases run in order on the same folders, so damage builds up. The third case damages
    // c:\b's folder copy on top of its already damaged backup copy. The last removes c:\a's backup
    // copy after both of its copies lost their trailers.
    const struct {
        const char* name;
        std::function<void()> damage;
        std::vector<std::string> folders;
        int status;
        std::string out;
    } cases[] = {
        {"all whole",
         [] {},
         {"c:\\a", "c:\\b"},
         0,
         "Verified c:\\a (brisel1.enc)\n  in the folder: " + whole + "\n  its backup copy: " +
             whole + "\nVerified c:\\b (brisel2.enc)\n  in the folder: " + whole +
             "\n  its backup copy: " + whole + "\n"},
        {"a damaged backup copy",
         [&] { flipByte(host("c:\\brisel\\hard\\backup") + "/brisel2.enc"); },
         {"c:\\b"},
         4,
         "Verified c:\\b (brisel2.enc)\n  in the folder: " + whole +
             "\n  its backup copy: damaged: its check does not match\n"},
        {"both copies damaged",
         [&] { flipByte(host("c:\\b") + "/brisel2.enc"); },
         {"c:\\b"},
         2,
         "Verified c:\\b (brisel2.enc)\n  in the folder: damaged: its check does not match\n"
         "  its backup copy: damaged: its check does not match\n"},
        {"no container",
         [] {},
         {"c:\\plain"},
         3,
         "Passed over c:\\plain: it holds no encrypted container\n"},
        {"both copies unchecked",
         [&] {
             cutTrailer(host("c:\\a") + "/brisel1.enc");
             cutTrailer(host("c:\\brisel\\hard\\backup") + "/brisel1.enc");
         },
         {"c:\\a"},
         3,
         "Verified c:\\a (brisel1.enc)\n  in the folder: " + unchecked +
             "\n  its backup copy: " + unchecked + "\n"},
        {"an unchecked container and a missing backup copy",
         [&] { std::filesystem::remove(host("c:\\brisel\\hard\\backup") + "/brisel1.enc"); },
         {"c:\\a"},
         4,
         "Verified c:\\a (brisel1.enc)\n  in the folder: " + unchecked +
             "\n  its backup copy: missing\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.damage();
        EXPECT_EQ(command("verify", c.folders), c.status) << m_err.str();
        EXPECT_EQ(m_out.str(), c.out);
    }
    // verify writes nothing: the list and the plain folder's file are as they were.
    EXPECT_EQ(readHost(host("c:\\brisel\\hard\\dirs.dat")), list);
    EXPECT_EQ(readHost(host("c:\\plain") + "/f.txt"), std::string(5000, 'f'));
}

// A folder the saved list holds twice (added again beside its marked entry) is worked on once,
// at its first entry, and counts as done.
TEST_F(CliCommandsTest, AFolderListedTwiceIsDoneOnce)
{
    WriteTestSystem({3, 1, 2, 2, 5, 10, 13});
    writeHost(host("c:\\a") + "/f.txt", "a");
    // The list holds c:\a twice; both commands must act once, at the first entry, so the container
    // is brisel1.enc and each prints one line.
    writeHost(host("c:\\brisel\\hard\\dirs.dat"), "c:\\a\r\nc:\\a\r\n");
    const std::vector<std::string> keys = {"--key1", "1", "--key2", "2", "--key3", "1"};
    for (const auto& [command, out] : {std::pair{"encrypt", "Encrypted c:\\a into brisel1.enc\n"},
                                       {"decrypt", "Decrypted c:\\a\n"}}) {
        SCOPED_TRACE(command);
        std::vector<std::string> args = {command};
        args.insert(args.end(), keys.begin(), keys.end());
        args.push_back("c:\\a");
        EXPECT_EQ(run(args), 0) << m_err.str();
        EXPECT_EQ(m_out.str(), out);
    }
    // Encrypting and then decrypting brings the file back unchanged.
    EXPECT_EQ(readHost(host("c:\\a") + "/f.txt"), "a");
}

// A folder named another way than the list holds it (letter case, slashes) is the listed entry:
// it is not added again, and gets no second container.
TEST_F(CliCommandsTest, AFolderSpelledAnotherWayIsItsListedEntry)
{
    MORVANE_LINUX_ONLY("on Windows \"c:/x\" is the host's own path, which a prefix does not map");
    WriteTestSystem({3, 1, 2, 2, 5, 10, 13});
    writeHost(host("c:\\data\\f2") + "/f.txt", "f2");
    // The list holds C:\data\f2 with an upper-case drive letter; encrypt names it in lower case,
    // and decrypt with slashes, other letter case and a trailing slash.
    writeHost(host("c:\\brisel\\hard\\dirs.dat"), "C:\\data\\f2\r\n");
    const std::vector<std::string> keys = {"--key1", "1", "--key2", "2", "--key3", "1"};
    for (const auto& [command, folder] :
         {std::pair{"encrypt", "c:\\data\\f2"}, std::pair{"decrypt", "c:/Data/F2/"}}) {
        SCOPED_TRACE(command);
        std::vector<std::string> args = {command};
        args.insert(args.end(), keys.begin(), keys.end());
        args.push_back(folder);
        EXPECT_EQ(run(args), 0) << m_err.str();
        EXPECT_EQ(readHost(host("c:\\brisel\\hard\\dirs.dat")), "C:\\data\\f2\r\n");
    }
    EXPECT_EQ(readHost(host("c:\\data\\f2") + "/f.txt"), "f2");
    // No backup copy exists for a second entry, so the other spelling added no entry.
    EXPECT_FALSE(std::filesystem::exists(host("c:\\brisel\\hard\\backup") + "/brisel2.enc"));
}

// encrypt and decrypt: 0 when every folder named was done, 3 when one was passed over and none
// failed, 2 when one failed or was refused, or the run could not start.
TEST_F(CliCommandsTest, FolderCommandsExitByTheWorstThatHappened)
{
    WriteTestSystem({3, 1, 2, 2, 5, 10, 13});
    for (const char* folder : {"c:\\a", "c:\\b", "c:\\c"})
        writeHost(host(folder) + "/f.txt", folder);
    const std::vector<std::string> keys = {"--key1", "1", "--key2", "2", "--key3", "1"};
    // The cases run in order and carry state: c:\a and c:\b are encrypted in the first case, c:\c
    // in the third, and c:\a is decrypted in the fifth. A missing folder fails encrypt and is
    // reported on both streams, but decrypt only passes it over as holding no container.
    const struct {
        const char* command;
        std::vector<std::string> folders;
        int status;
        const char* out;
        const char* err;
    } cases[] = {
        {"encrypt",
         {"c:\\a", "c:\\b"},
         0,
         "Encrypted c:\\a into brisel1.enc\nEncrypted c:\\b into brisel2.enc\n",
         ""},
        {"encrypt", {"c:\\a"}, 3, "Passed over c:\\a: it already holds an encrypted file\n", ""},
        {"encrypt",
         {"c:\\a", "c:\\c"},
         3,
         "Passed over c:\\a: it already holds an encrypted file\nEncrypted c:\\c into "
         "brisel3.enc\n",
         ""},
        {"encrypt",
         {"c:\\gone"},
         2,
         "Failed c:\\gone: The folder c:\\gone does not exist.\n",
         "The folder c:\\gone does not exist.\n"},
        {"decrypt",
         {"c:\\a", "c:\\gone"},
         3,
         "Decrypted c:\\a\nPassed over c:\\gone: it holds no encrypted container\n",
         ""},
        {"encrypt",
         {"c:\\b", "c:\\gone"},
         2,
         "Passed over c:\\b: it already holds an encrypted file\nFailed c:\\gone: The folder "
         "c:\\gone does not exist.\n",
         "The folder c:\\gone does not exist.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.folders.front());
        std::vector<std::string> args = {c.command};
        args.insert(args.end(), keys.begin(), keys.end());
        args.insert(args.end(), c.folders.begin(), c.folders.end());
        // Any failure makes the status 2, even after a folder was passed over; passing over with
        // no failure makes it 3.
        EXPECT_EQ(run(args), c.status);
        EXPECT_EQ(m_out.str(), c.out);
        EXPECT_EQ(m_err.str(), c.err);
    }
}

// Runs that cannot start say why alone, with status 2: keys the System does not offer (with the
// range it does), and no System at all (never a missing Key Component 1 file).
TEST_F(CliCommandsTest, FolderRunsThatCannotStartSayWhy)
{
    WriteTestSystem({3, 1, 2, 2, 5, 10, 14});
    writeHost(host("c:\\a") + "/f.txt", "a");
    // Only the last case removes the System's name file, so the first two see a whole System.
    // Their texts give the range of records the System offers, in the encrypt or the decrypt
    // wording.
    const struct {
        const char* name;
        std::vector<std::string> args;
        bool removeSystem;
        const char* err;
    } cases[] = {
        {"key 2 beyond the records",
         {"encrypt", "--key1", "1", "--key2", "3", "--key3", "1", "c:\\a"},
         false,
         "Key Component 2 is Invalid.  It must be a number from 1 to 2.\n"},
        {"key 3 beyond the records",
         {"decrypt", "--key1", "1", "--key2", "1", "--key3", "5", "c:\\a"},
         false,
         "Key Component 3 is Missing.  It must be a number from 1 to 2.\n"},
        {"no System",
         {"encrypt", "--key1", "1", "--key2", "1", "--key3", "1", "c:\\a"},
         true,
         "No System Present.  Create one with create-system or bring a copy back with "
         "restore-system.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the name file alone is enough for the System to count as absent.
        if (c.removeSystem)
            std::filesystem::remove(host(SystemPaths().sysName));
        EXPECT_EQ(run(c.args), 2);
        EXPECT_EQ(m_out.str(), "");
        EXPECT_EQ(m_err.str(), c.err);
        // No case may touch the folder's file.
        EXPECT_EQ(readHost(host("c:\\a") + "/f.txt"), "a");
    }
}

#ifndef _WIN32 // symbolic links
TEST_F(CliCommandsTest, KeysAreKeptOnlyInAFolderThatCanBeMadePrivate)
{
    WriteTestSystem({3, 1, 2, 2, 5, 10, 14});
    const std::string system = host("c:\\brisel\\hard\\system");
    // The system folder's contents move elsewhere, and a symbolic link to them takes its place.
    std::filesystem::rename(system, hostPath("elsewhere"));
    std::filesystem::create_directory_symlink(hostPath("elsewhere"), system);
    // Even show-system refuses, with status 2 and nothing on standard output.
    EXPECT_EQ(run({"show-system"}), 2);
    EXPECT_EQ(m_out.str(), "");
    EXPECT_EQ(m_err.str(), "The folder c:\\brisel\\hard\\system\\ cannot be made private to you: "
                           "it is a link to another folder.  Keys and backup copies are kept only "
                           "in folders that no other user can open, so nothing is kept there.  "
                           "Make the folder your own, or use another one.\n");
}
#endif

TEST_F(CliCommandsTest, FirstFolderOfAnEmptyListIsTheFirstContainer)
{
    WriteTestSystem({3, 1, 1, 1, 5, 10, 9});
    writeHost(host("c:\\data") + "/f", "f");
    ASSERT_EQ(run({"encrypt", "--key1", "1", "--key2", "1", "--key3", "1", "c:\\data"}), 0)
        << m_err.str();
    // With no earlier entries the folder becomes entry 1, and its container brisel1.enc.
    EXPECT_TRUE(std::filesystem::exists(host("c:\\data") + "/brisel1.enc"));
    // Every entry was named: paths.dat holds this run's record alone.
    EXPECT_EQ(readHost(host("c:\\brisel\\hard\\backup\\paths.dat")).size(), 320u);
}

TEST_F(CliCommandsTest, ProtectedFoldersAreRefusedBeforeAnythingIsDone)
{
    WriteTestSystem({3, 1, 1, 1, 5, 10, 10});
    writeHost(host("c:\\data") + "/f", "f");
    // The host's own folders, under the drive that reaches the whole machine.
    const char* hostFolder = OnWindows ? "z:\\windows" : "z:\\etc";
    // Each protected folder is named after c:\data, which must still be left alone: every folder
    // is checked before any is worked on.
    for (const char* folder : {"c:\\", "c:\\brisel\\hard\\temp", hostFolder}) {
        EXPECT_EQ(run({"encrypt", "--key1", "1", "--key2", "1", "--key3", "1", "c:\\data", folder}),
                  2);
        EXPECT_EQ(m_err.str(),
                  "Certain directories cannot be encrypted.  These are the C:\\ root drive, the "
                  "Brisel application folders and Windows related folders, excepting non-system "
                  "related folders.\n");
        EXPECT_TRUE(m_out.str().empty());
        EXPECT_FALSE(std::filesystem::exists(host("c:\\brisel\\hard\\dirs.dat")));
        EXPECT_EQ(readHost(host("c:\\data") + "/f"), "f");
    }
}

// A line of dirs.dat holding a C0 control is no entry at all; a C1 control in UTF-8 may stand in
// a name and is printed escaped.
TEST_F(CliCommandsTest, ListedNamesArePrintedEscaped)
{
    // The first line holds ESC and BEL, C0 controls, so it is dropped. The second holds C2 9B, a
    // C1 control in UTF-8, printed as \x9b. The literal is split after \x9b so that 3 and 1 are
    // not read as more hex digits of the escape.
    writeHost(host("c:\\brisel\\hard\\dirs.dat"), "c:\\x\x1b]0;owned\x07\r\nc:\\y\xc2\x9b"
                                                  "31m\r\n");
    ASSERT_EQ(run({"list"}), 0);
    EXPECT_EQ(m_out.str(), "c:\\y\\x9b31m (decrypted)\n");
}

// A folder whose name holds a line break would be saved as two list entries, the second one any
// folder the name spells (`h:`): refused before anything is saved or done.
TEST_F(CliCommandsTest, FoldersWithControlCharactersAreRefusedBeforeAnythingIsDone)
{
    MORVANE_LINUX_ONLY("Windows takes no control character in a file name");
    WriteTestSystem({3, 1, 1, 1, 5, 10, 10});
    // A line feed, a carriage return or a tab in the name: each is refused with the same text by
    // both commands.
    for (const char* name : {"inbox\nh:", "inbox\rh:", "tab\tname"}) {
        SCOPED_TRACE(name);
        const std::string folder = prefix() + "/drive_c/" + name;
        writeHost(folder + "/f", "f");
        for (const char* command : {"encrypt", "decrypt"}) {
            EXPECT_EQ(run({command, "--key1", "1", "--key2", "1", "--key3", "1", folder}), 2);
            EXPECT_EQ(m_err.str(), std::string(UnlistableFolderText) + "\n");
            EXPECT_TRUE(m_out.str().empty());
            EXPECT_FALSE(std::filesystem::exists(host("c:\\brisel\\hard\\dirs.dat")));
            EXPECT_EQ(readHost(folder + "/f"), "f");
        }
    }
}

// A saved list that cannot be read (here: larger than any the program writes) is no empty one:
// the commands that would write it or act on its positions refuse, and it stays as it was.
TEST_F(CliCommandsTest, AnUnreadableSavedListIsNeverWrittenOver)
{
    WriteTestSystem({3, 1, 1, 1, 5, 10, 10});
    writeHost(host("c:\\data") + "/f", "f");
    const std::string saved = host("c:\\brisel\\hard\\dirs.dat");
    writeHost(saved, "c:\\elsewhere\r\n");
    // (16 << 20) + 1 is 16,777,217 bytes, one past 16 MiB.
    const auto length = (std::uintmax_t{16} << 20) + 1;
    std::filesystem::resize_file(saved, length); // sparse
    const std::vector<std::vector<std::string>> commands = {
        {"encrypt", "--key1", "1", "--key2", "1", "--key3", "1", "c:\\data"},
        {"decrypt", "--key1", "1", "--key2", "1", "--key3", "1", "c:\\data"},
        {"list"},
        {"copy-system", "c:\\data"}};
    for (const auto& args : commands) {
        SCOPED_TRACE(args[0]);
        EXPECT_EQ(run(args), 2);
        EXPECT_NE(m_err.str().find("cannot be read"), std::string::npos) << m_err.str();
        // The list keeps its size, so no command wrote over it.
        EXPECT_EQ(std::filesystem::file_size(saved), length);
        EXPECT_EQ(readHost(host("c:\\data") + "/f"), "f");
    }
}

// A folder named as an entry with its state mark would be taken for the folder without it.
TEST_F(CliCommandsTest, FoldersEndingInAStateMarkAreRefusedBeforeAnythingIsDone)
{
    WriteTestSystem({3, 1, 1, 1, 5, 10, 10});
    writeHost(host("c:\\data\\photos") + "/p.jpg", "photo");
    // Names ending in the marks that list prints, (decrypted) and (encrypted), are refused; the
    // unmarked photos folder and the saved list are left alone.
    for (const char* name : {"photos (decrypted)", "photos (encrypted)"}) {
        SCOPED_TRACE(name);
        const std::string folder = std::string("c:\\data\\") + name;
        writeHost(host(folder) + "/f", "f");
        EXPECT_EQ(run({"encrypt", "--key1", "1", "--key2", "1", "--key3", "1", folder}), 2);
        EXPECT_EQ(m_err.str(), std::string(MarkedFolderText) + "\n");
        EXPECT_EQ(readHost(host("c:\\data\\photos") + "/p.jpg"), "photo");
        EXPECT_EQ(readHost(host(folder) + "/f"), "f");
        EXPECT_FALSE(std::filesystem::exists(host("c:\\brisel\\hard\\dirs.dat")));
    }
}

TEST_F(CliCommandsTest, DirectionControlsInListedNamesAreEscaped)
{
    writeHost(host("c:\\brisel\\hard\\dirs.dat"), "c:\\annexe\xe2\x80\xaetxt.exe\r\n");
    ASSERT_EQ(run({"list"}), 0);
    EXPECT_EQ(m_out.str(), "c:\\annexe\\u202etxt.exe (decrypted)\n");
}

} // namespace
} // namespace morvane::test
