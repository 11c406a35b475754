/*
 * Tests folder containers through EncryptFolder, VerifyFolder and DecryptFolder on c:\data, whose
 * container brisel1.enc has a second copy in c:\brisel\hard\backup. Each test starts from two
 * plain files, encrypts them and then damages, shortens or replaces parts of either copy. It then
 * checks what verifying reports and what decrypting does. Times and the owner's permission bits
 * must come back. A damaged folder copy must give way to a whole backup, and damage to both must
 * be refused with nothing changed. Containers without a trailer still decrypt, and a backup left
 * by another folder counts for nothing. The contents() snapshots and the verified() helper prove
 * that refused or read-only steps leave files untouched.
 */
#include "common/FixedFolders.h"
#include "container/ContainerTrailer.h"
#include "folders/FolderEncryption.h"
#include "folders/FolderVerification.h"
#include "folders/WorkJournal.h"
#include "platform/FileOps.h"
#include "support/RunFoldersTest.h"
#include "support/TestHost.h"
#include "support/TestSystem.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>

namespace morvane::test
{
namespace
{

namespace fs = std::filesystem;

// What a container carries besides the files' bytes, and what decrypting does when a copy of it
// is damaged: the other copy stands in when it proves itself whole, else nothing is changed.
class ContainerCheckTest : public RunFoldersTest
{
protected:
    // The base SetUp runs first, then the test system and the two plain files; m_files keeps their
    // names and bytes as the reference every decrypt is compared against.
    void SetUp() override
    {
        RunFoldersTest::SetUp();
        WriteTestSystem({20, 1, 3, 3, 50, 50, 77});
        fs::create_directories(host("c:\\data"));
        m_files = {{"notes.txt", "100 EUR"}, {"big.bin", std::string(300'000, 'b')}};
        for (const auto& [name, bytes] : m_files)
            writeHost(host("c:\\data") + "/" + name, bytes);
    }

    // Builds the task for c:\data with the given keys; the default keys are those every test
    // encrypts with unless it passes others.
    FolderTask task(KeyTexts keys = {"1", "1", "1"})
    {
        return {*platform::DrivePath::Parse("c:\\data"), 0, LoadedKeyMaterial(keys, 20),
                runFolders()};
    }

    // Lists only the top level of c:\data; a match with m_files therefore also shows that no
    // container is left beside the files.
    std::map<std::string, std::string> contents()
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(host("c:\\data")))
            files[entry.path().filename().string()] = readHost(entry.path().string());
        return files;
    }

    std::string inFolder() const { return host("c:\\data") + "/brisel1.enc"; }
    std::string inBackup() const { return host("c:\\brisel\\hard\\backup") + "/brisel1.enc"; }

    // fromEnd counts back from the end: 1 is the last byte. XOR with 0x20 flips one bit, so the
    // length never changes; fromEnd must be between 1 and the file size.
    static void ChangeByte(const std::string& path, std::int64_t fromEnd)
    {
        std::string bytes = readHost(path);
        bytes[bytes.size() - static_cast<std::size_t>(fromEnd)] ^= 0x20;
        writeHost(path, bytes);
    }

    // Truncates the file by `by` bytes; `by` must not exceed the file size.
    static void Shorten(const std::string& path, std::int64_t by)
    {
        fs::resize_file(path, fs::file_size(path) - static_cast<std::uintmax_t>(by));
    }

    // Verifying reads both copies and changes nothing.
    FolderVerification verified()
    {
        const auto before = contents();
        const std::string backup = readHost(inBackup());
        FolderVerification verification = VerifyFolder(task(), m_observer);
        EXPECT_EQ(contents(), before);
        EXPECT_EQ(readHost(inBackup()), backup);
        return verification;
    }

    std::map<std::string, std::string> m_files;
    FolderObserver m_observer;
};

TEST_F(ContainerCheckTest, TimesAndTheOwnersBitsComeBack)
{
    // Whole 100 ns steps, which every host keeps; one time before 1970.
    const std::map<std::string, std::int64_t> times = {{"notes.txt", 1'234'567'890'123'456'700},
                                                       {"big.bin", -86'400'000'000'100}};
    // Each file gets its time and mode 0600 before encrypting.
    for (const auto& [name, ns] : times) {
        auto file = platform::File::OpenExisting("c:\\data\\" + name);
        ASSERT_TRUE(file.ok());
        ASSERT_TRUE(file->setStamp({ns, 0600}).ok());
    }
    ASSERT_EQ(EncryptFolder(task(), m_observer).outcome, FolderOutcome::Done);
    const FolderResult decrypted = DecryptFolder(task(), m_observer);
    ASSERT_EQ(decrypted.outcome, FolderOutcome::Done) << decrypted.failure.text;
    // Neither flag is set, so the folder copy was read and its trailer checked.
    EXPECT_FALSE(decrypted.unchecked);
    EXPECT_FALSE(decrypted.fromBackup);
    for (const auto& [name, ns] : times) {
        auto file = platform::File::OpenRead("c:\\data\\" + name);
        ASSERT_TRUE(file.ok());
        EXPECT_EQ(file->stamp()->modifiedNs, ns) << name;
    }
}

TEST_F(ContainerCheckTest, TheOwnersPermissionBitsComeBackAndNoOthers)
{
    MORVANE_LINUX_ONLY("permission bits, which Windows does not keep");
    const std::map<std::string, fs::perms> modes = {
        {"notes.txt", fs::perms::owner_read},
        {"big.bin", fs::perms::owner_all | fs::perms::group_read | fs::perms::others_exec}};
    for (const auto& [name, mode] : modes)
        fs::permissions(host("c:\\data") + "/" + name, mode);
    ASSERT_EQ(EncryptFolder(task(), m_observer).outcome, FolderOutcome::Done);
    ASSERT_EQ(DecryptFolder(task(), m_observer).outcome, FolderOutcome::Done);
    for (const auto& [name, mode] : modes)
        EXPECT_EQ(fs::status(host("c:\\data") + "/" + name).permissions(),
                  mode & fs::perms::owner_all)
            << name;
}

// Each damage done to the container in the folder: verifying finds it, and the files come from
// the whole backup copy; done to both copies: nothing is changed, and the copies and every file
// stay.
TEST_F(ContainerCheckTest, DamagedContainersAreCaughtBeforeAnythingIsReplaced)
{
    // The trailer length depends on the number of files, here two, so every container of this
    // folder has a trailer of this length.
    const std::int64_t trailer = TrailerLength(m_files.size());
    std::string otherTrailer; // that of the same folder's container made with other keys
    // Saves the trailer of a container made with other keys and restores the plain files. It then
    // encrypts with the default keys, shows both copies whole and records the container's size
    // before decrypting back. length is that size, so ChangeByte(path, length - 2) hits the byte
    // at offset 2 from the start.
    const std::int64_t length = [&] {
        EXPECT_EQ(EncryptFolder(task({"1", "2", "1"}), m_observer).outcome, FolderOutcome::Done);
        otherTrailer = readHost(inFolder()).substr(fs::file_size(inFolder()) - trailer);
        EXPECT_EQ(DecryptFolder(task({"1", "2", "1"}), m_observer).outcome, FolderOutcome::Done);
        EXPECT_EQ(EncryptFolder(task(), m_observer).outcome, FolderOutcome::Done);
        const FolderVerification whole = verified();
        EXPECT_EQ(whole.inFolder.state, CopyState::Whole);
        EXPECT_EQ(whole.backup.state, CopyState::Whole);
        const auto size = static_cast<std::int64_t>(fs::file_size(inFolder()));
        EXPECT_EQ(DecryptFolder(task(), m_observer).outcome, FolderOutcome::Done);
        return size;
    }();
    // The saved trailer is the same length, because the file count is the same, so only the keys
    // behind it differ.
    const auto graftOtherTrailer = [&](const std::string& path) {
        Shorten(path, trailer);
        writeHost(path, readHost(path) + otherTrailer);
    };
    struct Case {
        const char* name;
        std::function<void(const std::string&)> damage;
        const char* why;
    };
    // Offsets count from the end: trailer + 1000 lands in the data before the trailer, trailer - 3
    // lands on the fourth byte of the trailer, and 1 is the last byte. why completes the expected
    // "its check ..." text.
    const Case cases[] = {
        {"a byte of the header", [&](auto& path) { ChangeByte(path, length - 2); },
         "does not match"},
        {"a byte of the data", [&](auto& path) { ChangeByte(path, trailer + 1000); },
         "does not match"},
        {"a byte of a time", [&](auto& path) { ChangeByte(path, trailer - 3); }, "does not match"},
        {"a byte of the check", [](auto& path) { ChangeByte(path, 1); }, "does not match"},
        {"the trailer cut short", [](auto& path) { Shorten(path, 7); }, "does not match"},
        {"the trailer cut off", [&](auto& path) { Shorten(path, trailer); }, "is missing"},
        {"a trailer made with other keys", graftOtherTrailer, "does not match"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // First only the folder copy is damaged; decrypting must take the files from the whole
        // backup.
        ASSERT_EQ(EncryptFolder(task(), m_observer).outcome, FolderOutcome::Done);
        c.damage(inFolder());
        FolderVerification verification = verified();
        EXPECT_EQ(verification.inFolder.state, CopyState::Damaged) << verification.inFolder.reason;
        EXPECT_EQ(verification.backup.state, CopyState::Whole);
        FolderResult result = DecryptFolder(task(), m_observer);
        ASSERT_EQ(result.outcome, FolderOutcome::Done) << result.failure.text;
        EXPECT_TRUE(result.fromBackup);
        EXPECT_EQ(contents(), m_files);

        ASSERT_EQ(EncryptFolder(task(), m_observer).outcome, FolderOutcome::Done);
        c.damage(inFolder());
        // The backup gets a changed byte in its data, ten bytes before its trailer, so neither
        // copy is whole.
        ChangeByte(inBackup(), trailer + 10);
        verification = verified();
        EXPECT_EQ(verification.inFolder.state, CopyState::Damaged);
        EXPECT_EQ(verification.backup.state, CopyState::Damaged);
        EXPECT_EQ(verification.backup.reason, "its check does not match");
        EXPECT_FALSE(verification.hasWholeCopy());
        const auto sealed = contents();
        const std::string backup = readHost(inBackup());
        result = DecryptFolder(task(), m_observer);
        // The refusal names the container and its folder, and nothing in the folder or the backup
        // changes.
        EXPECT_EQ(result.outcome, FolderOutcome::Rejected);
        EXPECT_NE(result.failure.text.find("The encrypted file brisel1.enc in c:\\data is "
                                           "damaged: its check " +
                                           std::string(c.why)),
                  std::string::npos)
            << result.failure.text;
        EXPECT_EQ(contents(), sealed);
        EXPECT_EQ(readHost(inBackup()), backup);
        // No work journal is left behind by a refused decrypt.
        EXPECT_FALSE(platform::FileExists(JournalPath()));
        // What the damage and the test left: the next case starts from the plain files.
        fs::remove(inFolder());
        for (const auto& [name, bytes] : m_files)
            writeHost(host("c:\\data") + "/" + name, bytes);
    }
}

// A container made before containers carried a check decrypts as before, and says that damage
// could not be seen; wrong keys are still refused before anything is written.
TEST_F(ContainerCheckTest, ContainersWithoutTrailerStillDecrypt)
{
    ASSERT_EQ(EncryptFolder(task(), m_observer).outcome, FolderOutcome::Done);
    const std::int64_t trailer = TrailerLength(m_files.size());
    // Cutting the trailer from both copies makes a container of the kind made before containers
    // carried a check.
    Shorten(inFolder(), trailer);
    Shorten(inBackup(), trailer);
    const auto sealed = contents();
    // Wrong keys are still refused without a trailer, and the folder stays as it was.
    const FolderResult refused = DecryptFolder(task({"1", "2", "1"}), m_observer);
    EXPECT_EQ(refused.outcome, FolderOutcome::Rejected);
    EXPECT_EQ(contents(), sealed);

    const FolderVerification verification = verified();
    EXPECT_EQ(verification.inFolder.state, CopyState::Unchecked);
    EXPECT_EQ(verification.backup.state, CopyState::Unchecked);

    const FolderResult decrypted = DecryptFolder(task(), m_observer);
    ASSERT_EQ(decrypted.outcome, FolderOutcome::Done) << decrypted.failure.text;
    // unchecked reports that damage could not have been seen.
    EXPECT_TRUE(decrypted.unchecked);
    EXPECT_EQ(contents(), m_files);
}

// The backup copy of another folder, encrypted later at the same place in the list, proves
// nothing about this folder's container: not that an unchecked one lost its trailer, nor that
// one that does not read under these keys is damaged.
TEST_F(ContainerCheckTest, ABackupCopyOfAnotherFolderIsNoEvidence)
{
    fs::create_directories(host("c:\\other"));
    writeHost(host("c:\\other") + "/other.txt", "other");
    // Same task, but for c:\other; its backup copy lands at the same path as this folder's. An
    // ASSERT failure inside the lambda returns only from the lambda.
    const auto encryptOther = [&](KeyTexts keys) {
        FolderTask other = task(keys);
        other.folder = *platform::DrivePath::Parse("c:\\other");
        ASSERT_EQ(EncryptFolder(other, m_observer).outcome, FolderOutcome::Done);
    };
    // A container made before containers carried a check, and the other folder's copy.
    ASSERT_EQ(EncryptFolder(task(), m_observer).outcome, FolderOutcome::Done);
    Shorten(inFolder(), TrailerLength(m_files.size()));
    encryptOther({"1", "1", "1"});
    // The other folder's backup copy must come through this folder's decrypt byte for byte.
    const std::string others = readHost(inBackup());
    FolderVerification verification = verified();
    EXPECT_EQ(verification.inFolder.state, CopyState::Unchecked);
    EXPECT_EQ(verification.backup.state, CopyState::OtherFolder);
    FolderResult decrypted = DecryptFolder(task(), m_observer);
    ASSERT_EQ(decrypted.outcome, FolderOutcome::Done) << decrypted.failure.text;
    EXPECT_TRUE(decrypted.unchecked);
    EXPECT_EQ(contents(), m_files);
    EXPECT_EQ(readHost(inBackup()), others);

    // Keys that fit the other folder's copy but not this container: the keys are wrong.
    ASSERT_EQ(EncryptFolder(task(), m_observer).outcome, FolderOutcome::Done);
    // Rewrites the other folder's plain file and drops its container so it can be encrypted again,
    // this time under the keys 1, 2, 1.
    writeHost(host("c:\\other") + "/other.txt", "other");
    fs::remove(host("c:\\other") + "/brisel1.enc");
    encryptOther({"1", "2", "1"});
    const auto sealed = contents();
    decrypted = DecryptFolder(task({"1", "2", "1"}), m_observer);
    EXPECT_EQ(decrypted.outcome, FolderOutcome::Rejected);
    // Refused as wrong keys, under the title "Cannot Decrypt", not as a damaged container, even
    // though the backup copy reads under these keys.
    EXPECT_EQ(decrypted.failure.title, "Cannot Decrypt") << decrypted.failure.text;
    EXPECT_EQ(contents(), sealed);
    const auto before = contents();
    // Verifying under these keys calls the folder copy NotReadable, not Damaged, and changes
    // nothing.
    verification = VerifyFolder(task({"1", "2", "1"}), m_observer);
    EXPECT_EQ(verification.inFolder.state, CopyState::NotReadable);
    EXPECT_EQ(contents(), before);
}

} // namespace
} // namespace morvane::test
