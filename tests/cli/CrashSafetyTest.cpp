// morvane-cli is killed, or made to fail, at every write, flush, rename and delete of an
// encryption (plain, and wiping the plain files) and of a decryption.  After each stop every file
// is still in its folder or in the folder's own container, and running the command again
// finishes the job; a wiping encryption, once finished, has overwritten every plain file it
// deleted.

#include "cli/CliHere.h"
#include "common/FixedFolders.h"
#include "container/ContainerCopy.h"
#include "container/ContainerNames.h"
#include "container/ContainerSplitter.h"
#include "container/ContainerTrailer.h"
#include "container/MergeSource.h"
#include "keysystem/KeyLoader.h"
#include "platform/OpenFolder.h"
#include "stream/CipherPass.h"
#include "support/CliProcess.h"
#include "support/HeldOpen.h"
#include "support/TempPrefix.h"
#include "support/TestHost.h"
#include "support/TestSystem.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <vector>

namespace morvane::test
{
namespace
{

namespace fs = std::filesystem;

// The three ways a folder is worked on.
struct Variant {
    const char* name;
    const char* testName;
    bool encrypt;
    bool wipe;
};
constexpr Variant Variants[] = {{"encrypt", "Encrypt", true, false},
                                {"encrypt --wipe", "EncryptWiping", true, true},
                                {"decrypt", "Decrypt", false, false}};
// Named in the tests' names and messages by its command line.
void PrintTo(const Variant& variant, std::ostream* out)
{
    *out << variant.name;
}

class CrashSafetyTest : public TempPrefixTest
{
protected:
    void SetUp() override
    {
        TempPrefixTest::SetUp();
        WriteTestSystem({3, 1, 2, 2, 5, 10, 99});
        m_originals = {{"a.txt", "hello"},
                       {"b.bin", std::string(2'500'000, 'b')},
                       {"c", ""},
                       {"d e,f", "blanks"}};
        m_folder = host("c:\\data");
        restorePlainFolder();
        // The container this folder must end up as.
        std::vector<std::string> files;
        for (const auto& [name, bytes] : m_originals)
            files.push_back("c:\\data\\" + name);
        ASSERT_TRUE(MergeFolder(files, prefix() + "/merged").ok());
        auto schedule = BuildKeySchedule({"1", "2", "1"}, 3, CipherDirection::Encipher);
        ASSERT_TRUE(schedule.ok());
        ASSERT_TRUE(EncryptFile(*schedule, prefix() + "/merged", prefix() + "/expected").ok());
        m_merged = readHost(prefix() + "/expected");
        // A container as the program writes it, with its trailer, for the decryptions.
        ASSERT_EQ(run(Variants[0]).exitCode, 0);
        m_container = readHost(m_folder + "/brisel1.enc");
        restorePlainFolder();
    }

    static std::vector<std::string> Arguments(const Variant& variant)
    {
        std::vector<std::string> args = {variant.encrypt ? "encrypt" : "decrypt"};
        if (variant.wipe)
            args.push_back("--wipe");
        for (const char* arg : {"--key1", "1", "--key2", "2", "--key3", "1", "c:\\data"})
            args.push_back(arg);
        return args;
    }

    // The program in a process of its own, which a fault may kill.
    CliOutcome run(const Variant& variant, const std::string& fault = {})
    {
        return RunCliProcess(MORVANE_CLI, Arguments(variant), fault, prefix());
    }

    // The same command in this process (RunCliHere), where a fault can only fail an operation.
    CliOutcome runHere(const Variant& variant, const std::string& fault = {})
    {
        return RunCliHere(Arguments(variant), fault);
    }

    // The visible files of the data folder (hidden ones are the program's temporary files).
    std::map<std::string, std::string> visibleFiles() const
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(m_folder)) {
            const std::string name = entry.path().filename().string();
            if (name[0] != '.')
                files[name] = readHost(entry.path().string());
        }
        return files;
    }

    // The plain files, each held open from outside: through the descriptor a test sees what
    // became of the file's bytes once the file itself is deleted.  (A hard link would not do: a
    // file with other names is never overwritten.)
    void restorePlainFolder()
    {
        fs::remove_all(m_folder);
        m_held.clear();
        for (const auto& [name, bytes] : m_originals) {
            writeHost(m_folder + "/" + name, bytes);
            m_held.emplace_back(m_folder + "/" + name, bytes.size());
        }
    }

    void expectWiped(const std::string& when)
    {
        for (const auto& file : m_held) {
            if (const auto bytes = file.bytes()) {
                EXPECT_EQ(*bytes, std::string(bytes->size(), '\0')) << when << ": " << file.name();
            }
        }
    }

    void restoreEncryptedFolder()
    {
        fs::remove_all(m_folder);
        writeHost(m_folder + "/brisel1.enc", m_container);
    }

    std::string backupCopy() const
    {
        return readHost(host("c:\\brisel\\hard\\backup") + "/brisel1.enc");
    }

    // What the folder's own container holds, deciphered and split into a folder of its own as a
    // decryption splits it, its check matching; nothing when there is no container or it does
    // not split.
    std::optional<std::map<std::string, std::string>> containerHolds() const
    {
        const std::string check = host("c:\\check");
        fs::remove_all(check);
        fs::create_directories(check);
        auto from = platform::OpenFolder::Open("c:\\data\\");
        auto folder = platform::OpenFolder::Open("c:\\check\\");
        auto material = LoadCheckedKeyMaterial({"1", "2", "1"}, 3, CipherDirection::Decipher);
        if (!from || !folder || !material)
            return std::nullopt;
        auto copy = ContainerCopy::Open(*from, "brisel1.enc");
        if (!copy)
            return std::nullopt;
        const ProgressObserver quiet;
        ContainerSplitter splitter(
            copy->length(), quiet,
            std::make_shared<const platform::OpenFolder>(std::move(*folder)));
        if (!copy->readInto(splitter, *material, quiet) || !splitter.checked() ||
            !splitter.commit())
            return std::nullopt;
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(check))
            files[entry.path().filename().string()] = readHost(entry.path().string());
        return files;
    }

    // At any stop: every original file stands in the folder as it was, or the folder's own
    // container holds it, and that container then gives back exactly the original files.  The
    // backup copy does not count: it stands for the folder only as long as it is kept.
    void expectNothingLost(const std::string& when)
    {
        auto visible = visibleFiles();
        visible.erase("brisel1.enc");
        for (const auto& [name, bytes] : visible)
            EXPECT_TRUE(m_originals.count(name) && m_originals.at(name) == bytes)
                << when << ": " << name;
        const bool plainIntact =
            std::all_of(m_originals.begin(), m_originals.end(), [&](const auto& original) {
                return visible.count(original.first) &&
                       visible.at(original.first) == original.second;
            });
        if (plainIntact)
            return;
        const auto held = containerHolds();
        EXPECT_TRUE(held && *held == m_originals) << when;
    }

    // The folder holds its container alone: the enciphered merge container, then a trailer (the
    // files' times, a salt of its own and its check differ from one encryption to the next), and
    // the backup copy is the same bytes.
    void expectEncrypted(const std::string& when)
    {
        const auto visible = visibleFiles();
        ASSERT_EQ(visible.size(), 1u) << when;
        ASSERT_TRUE(visible.count("brisel1.enc")) << when;
        const std::string& container = visible.at("brisel1.enc");
        EXPECT_TRUE(container.size() == m_merged.size() + static_cast<std::size_t>(
                                                              TrailerLength(m_originals.size())) &&
                    container.compare(0, m_merged.size(), m_merged) == 0)
            << when;
        EXPECT_TRUE(backupCopy() == container) << when;
    }

    void expectDecrypted(const std::string& when)
    {
        EXPECT_EQ(visibleFiles(), m_originals) << when;
    }

    // The folder as an encryption, or a decryption, finds it.
    void restore(const Variant& variant)
    {
        if (variant.encrypt) {
            restorePlainFolder();
            fs::remove(host("c:\\brisel\\hard\\backup") + "/brisel1.enc");
        } else {
            restoreEncryptedFolder();
        }
    }

    void expectDone(const Variant& variant, const std::string& when)
    {
        variant.encrypt ? expectEncrypted(when) : expectDecrypted(when);
        if (variant.wipe)
            expectWiped(when);
    }

    std::map<std::string, std::string> m_originals;
    std::vector<HeldOpen> m_held;
    std::string m_folder;
    std::string m_merged;    // the merge container, enciphered
    std::string m_container; // a container of the folder, trailer and all
};

// Each sweep runs once for each way a folder is worked on: tests of their own, which a sharded
// run spreads over its shards.
class CrashSweepTest : public CrashSafetyTest, public ::testing::WithParamInterface<Variant>
{
};

INSTANTIATE_TEST_SUITE_P(Variants, CrashSweepTest, ::testing::ValuesIn(Variants),
                         [](const auto& info) { return std::string(info.param.testName); });

TEST_P(CrashSweepTest, KilledAnywhereLosesNothingAndFinishesWhenRunAgain)
{
    const Variant& variant = GetParam();
    int kills = 0;
    for (int at = 1;; ++at) {
        restore(variant);
        const CliOutcome stopped = run(variant, "kill:" + std::to_string(at));
        const std::string when =
            std::string(variant.name) + " killed at operation " + std::to_string(at);
        if (!stopped.killed) {
            EXPECT_EQ(stopped.exitCode, 0) << stopped.err;
            expectDone(variant, std::string(variant.name) + " run through");
            break;
        }
        ++kills;
        expectNothingLost(when);
        const CliOutcome again = run(variant);
        EXPECT_EQ(again.exitCode, 0) << when << ": " << again.err;
        expectDone(variant, when);
        ASSERT_LT(at, 500);
    }
    EXPECT_GT(kills, 10) << variant.name;
}

// A failing write, flush, rename or delete (a full disk, say) is reported, and the folder keeps
// its plain files or its container; a plain file that could not be wiped is not deleted.
TEST_P(CrashSweepTest, FailuresAreReportedAndLoseNothing)
{
    const Variant& variant = GetParam();
    int wipeFailures = 0;
    for (int at = 1; at < 200; ++at) {
        restore(variant);
        const CliOutcome failed = runHere(variant, "fail:" + std::to_string(at));
        const std::string when =
            std::string(variant.name) + " failing at operation " + std::to_string(at);
        ASSERT_FALSE(failed.killed);
        if (failed.exitCode == 0) {
            expectDone(variant, when);
            if (failed.err.empty() && at > 60)
                break; // past the last operation
            continue;
        }
        EXPECT_EQ(failed.exitCode, 2) << when;
        EXPECT_NE(failed.err.find(DiskFullReason()), std::string::npos)
            << when << ": " << failed.err;
        if (failed.err.find("Cannot wipe") != std::string::npos) {
            ++wipeFailures;
            EXPECT_NE(failed.err.find("plain files could be wiped and deleted"), std::string::npos)
                << when << ": " << failed.err;
        }
        expectNothingLost(when);
        const CliOutcome again = runHere(variant);
        EXPECT_EQ(again.exitCode, 0) << when << ": " << again.err;
        expectDone(variant, when);
    }
    if (variant.wipe) {
        EXPECT_GT(wipeFailures, 0) << "no failure fell on a wipe";
    }
}

// A large folder's files are deleted on several threads: stopped (killed, or a delete failing)
// in the middle of that, the folder loses nothing, and the next run deletes the rest.
TEST_F(CrashSafetyTest, ALargeFolderStoppedWhileItsFilesAreDeleted)
{
    const std::string big = host("c:\\big");
    std::map<std::string, std::string> files;
    for (int i = 0; i < 1500; ++i)
        files["f" + std::to_string(i)] = "file " + std::to_string(i);
    const std::vector<std::string> encrypt = {"encrypt", "--key1", "1", "--key2",
                                              "2",       "--key3", "1", "c:\\big"};
    for (const char* fault : {"kill:1000", "fail:1000"}) {
        SCOPED_TRACE(fault);
        fs::remove_all(big);
        for (const auto& [name, bytes] : files)
            writeHost(big + "/" + name, bytes);
        const CliOutcome stopped = RunCliProcess(MORVANE_CLI, encrypt, fault, prefix());
        ASSERT_TRUE(stopped.killed || stopped.exitCode == 2) << stopped.err;
        std::size_t left = 0;
        for (const auto& entry : fs::directory_iterator(big)) {
            const std::string name = entry.path().filename().string();
            if (IsContainerName(name))
                continue; // its position in the list names it
            ++left;
            ASSERT_TRUE(files.count(name)) << "unexpected " << name;
            EXPECT_EQ(readHost(entry.path().string()), files.at(name)) << name;
        }
        EXPECT_GT(left, 0u) << "stopped before the last delete";
        EXPECT_LT(left, files.size()) << "stopped after the first delete";
        const CliOutcome again = RunCliProcess(MORVANE_CLI, encrypt, {}, prefix());
        EXPECT_EQ(again.exitCode, 0) << again.err;
        EXPECT_EQ(std::distance(fs::directory_iterator(big), fs::directory_iterator()), 1);
        const CliOutcome back = RunCliProcess(
            MORVANE_CLI, {"decrypt", "--key1", "1", "--key2", "2", "--key3", "1", "c:\\big"}, {},
            prefix());
        EXPECT_EQ(back.exitCode, 0) << back.err;
        for (const auto& [name, bytes] : files)
            EXPECT_EQ(readHost(big + "/" + name), bytes) << name;
    }
}

// What the split of a damaged container staged goes, before its backup copy is split (whole,
// the files come from it; damaged too, the folder is refused).  When that fails (two deletes
// failing in a row), the journal that names the staged files is kept, and the run stops there
// rather than write over it for the next folder.  Staged files never stand without a journal
// that names them, and the next run clears them.
TEST_F(CrashSafetyTest, ARefusedFolderWhoseStagedFilesStayStopsTheRun)
{
    const std::string other = host("c:\\other");
    writeHost(other + "/o.txt", "other");
    const std::vector<std::string> keys = {"--key1", "1", "--key2", "2", "--key3", "1"};
    auto command = [&](const char* verb, std::vector<std::string> folders) {
        std::vector<std::string> args = {verb};
        args.insert(args.end(), keys.begin(), keys.end());
        args.insert(args.end(), folders.begin(), folders.end());
        return args;
    };
    ASSERT_EQ(RunCliProcess(MORVANE_CLI, command("encrypt", {"c:\\other"}), {}, prefix()).exitCode,
              0);
    const std::string otherContainer = readHost(other + "/brisel2.enc");
    std::string damaged = m_container;
    damaged[damaged.size() / 2] ^= 0x20;
    const std::string backup = host("c:\\brisel\\hard\\backup") + "/brisel1.enc";
    const std::map<std::string, std::string> sealed = {{"brisel1.enc", damaged}};
    const auto hasStagedFiles = [&] {
        for (const auto& entry : fs::directory_iterator(m_folder)) {
            if (entry.path().filename().string().starts_with(".morvane-"))
                return true;
        }
        return false;
    };
    const struct {
        const char* trace;
        std::optional<std::string> backup;
    } cases[] = {{"no backup copy", std::nullopt},
                 {"backup copy damaged", damaged},
                 {"backup copy whole", m_container}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trace);
        int stops = 0;
        for (int at = 1; at < 200; ++at) {
            const std::string when = "failing at operation " + std::to_string(at);
            fs::remove_all(m_folder);
            writeHost(m_folder + "/brisel1.enc", damaged);
            if (c.backup)
                writeHost(backup, *c.backup);
            else
                fs::remove(backup);
            fs::remove_all(other);
            writeHost(other + "/brisel2.enc", otherContainer);
            const CliOutcome failed =
                RunCliProcess(MORVANE_CLI, command("decrypt", {"c:\\data", "c:\\other"}),
                              "fail:" + std::to_string(at) + ",2", prefix());
            ASSERT_FALSE(failed.killed) << when;
            const std::string journal = host("c:\\brisel\\hard\\pending.dat");
            const bool pending =
                fs::exists(journal) && readHost(journal).find(std::string(1, '\0') + "c:\\data\\" +
                                                              '\0') != std::string::npos;
            EXPECT_TRUE(pending || !hasStagedFiles()) << when << ": " << failed.err;
            if (pending) {
                ++stops;
                EXPECT_TRUE(fs::exists(other + "/brisel2.enc")) << when << ": the run went on";
            }
            const CliOutcome again =
                RunCliProcess(MORVANE_CLI, command("decrypt", {"c:\\other"}), {}, prefix());
            EXPECT_TRUE(again.exitCode == 0 || again.exitCode == 3) // 3: decrypted already
                << when << ": " << again.err;
            EXPECT_FALSE(hasStagedFiles()) << when;
            const auto visible = visibleFiles();
            EXPECT_TRUE(visible == m_originals || visible == sealed) << when;
            EXPECT_EQ(readHost(other + "/o.txt"), "other") << when;
            if (failed.err.find(DiskFullReason()) == std::string::npos && at > 30)
                break; // past the last operation
        }
        EXPECT_GT(stops, 0) << "no failure fell on the clean-up";
    }
}

} // namespace
} // namespace morvane::test
