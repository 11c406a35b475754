// morvane-cli is killed, or made to fail, at every write, flush, rename and delete of an
// encryption and of a decryption.  After each stop every file is still there or stands
// complete in a container, and running the command again finishes the job.

#include "common/FixedFolders.h"
#include "container/MergeSource.h"
#include "keysystem/KeyLoader.h"
#include "stream/CipherPass.h"
#include "support/CliProcess.h"
#include "support/TempPrefix.h"
#include "support/TestSystem.h"

#include <filesystem>
#include <map>

namespace morvane::test
{
namespace
{

namespace fs = std::filesystem;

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
        RestorePlainFolder();
        // The container this folder must end up as.
        std::vector<std::string> files;
        for (const auto& [name, bytes] : m_originals)
            files.push_back("c:\\data\\" + name);
        ASSERT_TRUE(MergeFolder(files, prefix() + "/merged").ok());
        auto schedule = BuildKeySchedule({"1", "2", "1"}, 3, CipherDirection::Encipher);
        ASSERT_TRUE(schedule.ok());
        ASSERT_TRUE(EncryptFile(*schedule, prefix() + "/merged", prefix() + "/expected").ok());
        m_container = readHost(prefix() + "/expected");
    }

    CliOutcome Run(const std::string& command, const std::string& fault = {})
    {
        return RunCliProcess(MORVANE_CLI,
                             {command, "--key1", "1", "--key2", "2", "--key3", "1", "c:\\data"},
                             fault, prefix());
    }

    // The visible files of the data folder (hidden ones are the program's temporary files).
    std::map<std::string, std::string> Visible() const
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(m_folder)) {
            const std::string name = entry.path().filename().string();
            if (name[0] != '.')
                files[name] = readHost(entry.path().string());
        }
        return files;
    }

    void RestorePlainFolder()
    {
        fs::remove_all(m_folder);
        for (const auto& [name, bytes] : m_originals)
            writeHost(m_folder + "/" + name, bytes);
    }

    void RestoreEncryptedFolder()
    {
        fs::remove_all(m_folder);
        writeHost(m_folder + "/brisel1.enc", m_container);
    }

    std::string Backup() const
    {
        return readHost(host("c:\\brisel\\hard\\backup") + "/brisel1.enc");
    }

    // At any stop: the plain files are all there, or a complete container is.
    void ExpectNothingLost(const std::string& when)
    {
        auto visible = Visible();
        const bool containerInFolder =
            visible.count("brisel1.enc") && visible["brisel1.enc"] == m_container;
        visible.erase("brisel1.enc");
        const bool plainIntact = visible == m_originals;
        EXPECT_TRUE(plainIntact || containerInFolder || Backup() == m_container) << when;
        for (const auto& [name, bytes] : visible)
            EXPECT_TRUE(m_originals.count(name) && m_originals.at(name) == bytes)
                << when << ": " << name;
    }

    void ExpectEncrypted(const std::string& when)
    {
        EXPECT_EQ(Visible(), (std::map<std::string, std::string>{{"brisel1.enc", m_container}}))
            << when;
        EXPECT_EQ(Backup(), m_container) << when;
    }

    void ExpectDecrypted(const std::string& when) { EXPECT_EQ(Visible(), m_originals) << when; }

    // The folder as an encryption, or a decryption, finds it.
    void Restore(bool encrypt)
    {
        if (encrypt) {
            RestorePlainFolder();
            fs::remove(host("c:\\brisel\\hard\\backup") + "/brisel1.enc");
        } else {
            RestoreEncryptedFolder();
        }
    }

    void ExpectDone(bool encrypt, const std::string& when)
    {
        encrypt ? ExpectEncrypted(when) : ExpectDecrypted(when);
    }

    std::map<std::string, std::string> m_originals;
    std::string m_folder;
    std::string m_container;
};

TEST_F(CrashSafetyTest, KilledAnywhereLosesNothingAndFinishesWhenRunAgain)
{
    for (const bool encrypt : {true, false}) {
        const std::string command = encrypt ? "encrypt" : "decrypt";
        int kills = 0;
        for (int at = 1;; ++at) {
            Restore(encrypt);
            const CliOutcome stopped = Run(command, "kill:" + std::to_string(at));
            const std::string when = command + " killed at operation " + std::to_string(at);
            if (!stopped.killed) {
                EXPECT_EQ(stopped.exitCode, 0) << stopped.err;
                ExpectDone(encrypt, command + " run through");
                break;
            }
            ++kills;
            ExpectNothingLost(when);
            const CliOutcome again = Run(command);
            EXPECT_EQ(again.exitCode, 0) << when << ": " << again.err;
            ExpectDone(encrypt, when);
            ASSERT_LT(at, 500);
        }
        EXPECT_GT(kills, 10) << command;
    }
}

// A failing write, flush, rename or delete (a full disk, say) is reported, and the folder keeps
// its plain files or its container.
TEST_F(CrashSafetyTest, FailuresAreReportedAndLoseNothing)
{
    for (const bool encrypt : {true, false}) {
        const std::string command = encrypt ? "encrypt" : "decrypt";
        for (int at = 1; at < 200; ++at) {
            Restore(encrypt);
            const CliOutcome failed = Run(command, "fail:" + std::to_string(at));
            const std::string when =
                std::string(command) + " failing at operation " + std::to_string(at);
            ASSERT_FALSE(failed.killed);
            if (failed.exitCode == 0) {
                ExpectDone(encrypt, when);
                if (failed.err.empty() && at > 60)
                    break; // past the last operation
                continue;
            }
            EXPECT_EQ(failed.exitCode, 2) << when;
            EXPECT_NE(failed.err.find("No space left on device"), std::string::npos)
                << when << ": " << failed.err;
            ExpectNothingLost(when);
            const CliOutcome again = Run(command);
            EXPECT_EQ(again.exitCode, 0) << when << ": " << again.err;
            ExpectDone(encrypt, when);
        }
    }
}

} // namespace
} // namespace morvane::test
