#include "folders/FolderEncryption.h"

#include "common/FixedFolders.h"
#include "container/ContainerTrailer.h"
#include "folders/FolderNotes.h"
#include "folders/PathsFile.h"
#include "folders/WorkJournal.h"
#include "platform/FileOps.h"
#include "support/HeldOpen.h"
#include "support/RunFoldersTest.h"
#include "support/TestHost.h"
#include "support/TestSystem.h"
#include "support/UnwritableFile.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <utility>

namespace morvane::test
{
namespace
{

namespace fs = std::filesystem;

class FolderEncryptionTest : public RunFoldersTest
{
protected:
    void SetUp() override
    {
        RunFoldersTest::SetUp();
        WriteTestSystem({20, 1, 3, 3, 50, 50, 77});
        fs::create_directories(host("c:\\data"));
    }

    FolderTask taskFor(const std::string& folder, std::size_t position,
                       KeyTexts keys = {"1", "1", "1"},
                       const std::string& backupPath = DefaultBackupPath)
    {
        return {*platform::DrivePath::Parse(folder), position, LoadedKeyMaterial(keys, 20),
                runFolders(backupPath)};
    }

    // Every file directly in a host folder, hidden ones included, with its contents.
    std::map<std::string, std::string> contents(const std::string& drivePath)
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(host(drivePath))) {
            if (entry.is_regular_file())
                files[entry.path().filename().string()] = readHost(entry.path().string());
        }
        return files;
    }

    std::map<std::string, std::string> writeSampleFiles()
    {
        std::map<std::string, std::string> files = {{"a.txt", "hello"},
                                                    {"empty", ""},
                                                    {"big.bin", std::string(250'001, 'q')},
                                                    {"name with blanks, and commas", "x"}};
        for (auto& [name, bytes] : files) {
            for (std::size_t i = 0; i < bytes.size(); i += 7)
                bytes[i] = static_cast<char>(i);
            writeHost(host("c:\\data") + "/" + name, bytes);
        }
        return files;
    }

    std::vector<std::string> m_statuses;
    FolderObserver m_observer{[this](const std::string& text) { m_statuses.push_back(text); }, {}};
};

TEST_F(FolderEncryptionTest, EncryptThenDecryptGivesEveryFileBack)
{
    const auto files = writeSampleFiles();
    writeHost(host("c:\\data") + "/.hidden", "stays");
    writeHost(host("c:\\data") + "/sub/inner.txt", "stays too");

    const FolderResult encrypted = EncryptFolder(taskFor("c:\\data", 2), m_observer);
    ASSERT_EQ(encrypted.outcome, FolderOutcome::Done) << encrypted.failure.text;
    auto after = contents("c:\\data");
    ASSERT_EQ(after.size(), 2u); // the container and the hidden file
    const std::string container = after.at("brisel3.enc");
    EXPECT_EQ(after.at(".hidden"), "stays");
    EXPECT_EQ(readHost(host("c:\\data") + "/sub/inner.txt"), "stays too");
    EXPECT_EQ(readHost(host("c:\\brisel\\hard\\backup\\brisel3.enc")), container);
    EXPECT_EQ(readHost(host("c:\\brisel\\hard\\backup\\paths.dat")),
              "brisel3.enc" + std::string(9, ' ') + "c:\\data\\" + std::string(292, ' '));
    EXPECT_FALSE(platform::FileExists(JournalPath()));
    EXPECT_EQ(m_statuses,
              (std::vector<std::string>{"Processing c:\\data ...", "Encrypting Data ...",
                                        "Merging c:\\data ...", "Encrypting c:\\data ..."}));

    m_statuses.clear();
    const FolderResult decrypted = DecryptFolder(taskFor("c:\\data", 0), m_observer);
    ASSERT_EQ(decrypted.outcome, FolderOutcome::Done) << decrypted.failure.text;
    auto back = contents("c:\\data");
    back.erase(".hidden");
    EXPECT_EQ(back, files);
    EXPECT_FALSE(platform::FileExists(JournalPath()));
    EXPECT_EQ(m_statuses,
              (std::vector<std::string>{"Processing c:\\data ...", "Decrypting c:\\data ...",
                                        "Extracting c:\\data ..."}));
}

// Wiping overwrites each plain file with zeros before it is deleted: a descriptor opened
// beforehand still reaches the file's bytes and shows what the delete left of them (on POSIX
// hosts, where an open file may be deleted).  A file with another name elsewhere (a hard link,
// as backups made with `cp -al` have) is never overwritten: that would zero the other copy too.
// Only its name here goes, and the result says so.  A large folder's files go on several
// threads, the same way.
TEST_F(FolderEncryptionTest, WipingOverwritesThePlainFilesButNoCopyElsewhere)
{
    const struct {
        bool wipe;
        int others;
    } cases[] = {{false, 0}, {true, 0}, {false, 600}, {true, 600}};
    for (const auto& [wipe, others] : cases) {
        SCOPED_TRACE((wipe ? "wiping, " : "deleting, ") + std::to_string(others + 1) + " others");
        fs::remove_all(host("c:\\data"));
        const auto linked = writeSampleFiles();
        const std::string links = prefix() + "/links";
        fs::remove_all(links);
        fs::create_directories(links);
        std::vector<std::string> linkedPaths;
        for (const auto& [name, bytes] : linked) {
            fs::create_hard_link(host("c:\\data") + "/" + name, links + "/" + name);
            linkedPaths.push_back("c:\\data\\" + name);
        }
        auto files = linked;
        std::vector<HeldOpen> held;
        for (int i = 0; i <= others; ++i) {
            const std::string name = "f" + std::to_string(i);
            files[name] = "other " + std::to_string(i);
            writeHost(host("c:\\data") + "/" + name, files[name]);
            held.emplace_back(host("c:\\data") + "/" + name, files[name].size());
        }

        FolderTask task = taskFor("c:\\data", 0);
        task.wipe = wipe;
        const FolderResult encrypted = EncryptFolder(task, m_observer);
        ASSERT_EQ(encrypted.outcome, FolderOutcome::Done) << encrypted.failure.text;
        EXPECT_EQ(contents("c:\\data").size(), 1u) << "the container alone, nothing hidden";
        EXPECT_FALSE(platform::FileExists(JournalPath()));
        for (const auto& [name, bytes] : linked)
            EXPECT_EQ(readHost(links + "/" + name), bytes) << name;
        auto named = encrypted.kept.linked;
        std::sort(named.begin(), named.end());
        EXPECT_EQ(named, wipe ? linkedPaths : std::vector<std::string>{});
        for (auto& file : held) {
            if (const auto now = file.bytes()) {
                EXPECT_EQ(*now, wipe ? std::string(now->size(), '\0') : files[file.name()]);
            }
        }

        const FolderResult decrypted = DecryptFolder(taskFor("c:\\data", 0), m_observer);
        ASSERT_EQ(decrypted.outcome, FolderOutcome::Done) << decrypted.failure.text;
        EXPECT_EQ(contents("c:\\data"), files);
    }
}

// A plain file that cannot be opened for writing (read-only, or a program running) cannot be
// wiped: it stays plain under its own name, the result names it, and nothing is left for a later
// run to stumble over.  The others are wiped and go as ever.
TEST_F(FolderEncryptionTest, AFileThatCannotBeWrittenIsKeptUnwipedAndBlocksNothing)
{
    writeHost(host("c:\\data") + "/a.txt", "plain");
    const std::string stuck = host("c:\\data") + "/stuck";
    const UnwritableFile unwritable(stuck);
    ASSERT_FALSE(std::fstream(stuck, std::ios::in | std::ios::out).is_open());
    const std::string before = readHost(stuck);

    FolderTask task = taskFor("c:\\data", 0);
    task.wipe = true;
    const FolderResult encrypted = EncryptFolder(task, m_observer);
    ASSERT_EQ(encrypted.outcome, FolderOutcome::Done) << encrypted.failure.text;
    EXPECT_EQ(encrypted.kept.notWiped, std::vector<std::string>{"c:\\data\\stuck"});
    const auto left = contents("c:\\data");
    EXPECT_EQ(left.size(), 2u) << "the container and the file kept, nothing hidden";
    EXPECT_EQ(left.count("brisel1.enc"), 1u);
    ASSERT_EQ(left.count("stuck"), 1u);
    EXPECT_TRUE(left.at("stuck") == before);
    EXPECT_FALSE(platform::FileExists(JournalPath()));

    fs::create_directories(host("c:\\more"));
    writeHost(host("c:\\more") + "/b.txt", "more");
    FolderTask more = taskFor("c:\\more", 1);
    more.wipe = true;
    const FolderResult next = EncryptFolder(more, m_observer);
    EXPECT_EQ(next.outcome, FolderOutcome::Done) << next.failure.text;
}

TEST_F(FolderEncryptionTest, SameFolderTwiceAtOnePositionKeepsOneRecord)
{
    writeSampleFiles();
    ASSERT_EQ(EncryptFolder(taskFor("c:\\data", 0), m_observer).outcome, FolderOutcome::Done);
    const std::string first = readHost(host("c:\\data") + "/brisel1.enc");
    ASSERT_EQ(DecryptFolder(taskFor("c:\\data", 0), m_observer).outcome, FolderOutcome::Done);
    ASSERT_EQ(EncryptFolder(taskFor("c:\\data", 0), m_observer).outcome, FolderOutcome::Done);
    // The same container again, times included; only the salt drawn for each container and the
    // check made with it (its last 64 bytes) differ.
    const std::string second = readHost(host("c:\\data") + "/brisel1.enc");
    ASSERT_EQ(second.size(), first.size());
    EXPECT_EQ(second.substr(0, second.size() - 64), first.substr(0, first.size() - 64));
    EXPECT_NE(second.substr(second.size() - 64), first.substr(first.size() - 64));
    EXPECT_EQ(ReadPathsFile(DefaultBackupPath).size(), 1u);

    // Another folder at the same position takes over the backup copy, and its record.
    fs::create_directories(host("c:\\data2"));
    writeHost(host("c:\\data2") + "/f", "f");
    ASSERT_EQ(EncryptFolder(taskFor("c:\\data2", 0), m_observer).outcome, FolderOutcome::Done);
    const auto records = ReadPathsFile(DefaultBackupPath);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(records[0].folder.starts_with("c:\\data2\\"));
}

// A backup copy is recorded for the folder it holds now: records naming it for another folder
// (even one whose path begins the same) go, records of other copies stay.
TEST_F(FolderEncryptionTest, ARecordNamesTheFolderItsCopyHolds)
{
    ASSERT_TRUE(RecordBackup(DefaultBackupPath, "brisel1.enc", "c:\\data\\sub\\").ok());
    ASSERT_TRUE(RecordBackup(DefaultBackupPath, "brisel10.enc", "c:\\data\\").ok());
    ASSERT_TRUE(RecordBackup(DefaultBackupPath, "brisel1.enc", "c:\\data\\").ok());
    ASSERT_TRUE(RecordBackup(DefaultBackupPath, "brisel1.enc", "c:\\data\\").ok());
    const auto records = ReadPathsFile(DefaultBackupPath);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].name, "brisel10.enc" + std::string(8, ' '));
    EXPECT_EQ(records[1].name, "brisel1.enc" + std::string(9, ' '));
    EXPECT_TRUE(records[1].folder.starts_with("c:\\data\\ "));
    EXPECT_EQ(readHost(host("c:\\brisel\\hard\\backup\\paths.dat")).size(), 640u);
}

// " 0#" and a trailer of no files.
TEST_F(FolderEncryptionTest, FolderWithoutPlainFilesGivesAContainerOfNoFiles)
{
    ASSERT_EQ(EncryptFolder(taskFor("c:\\data", 0), m_observer).outcome, FolderOutcome::Done);
    EXPECT_EQ(readHost(host("c:\\data") + "/brisel1.enc").size(), 3u + TrailerTailSize);
    ASSERT_EQ(DecryptFolder(taskFor("c:\\data", 0), m_observer).outcome, FolderOutcome::Done);
    EXPECT_TRUE(contents("c:\\data").empty());
}

TEST_F(FolderEncryptionTest, PassesOverFoldersItMustNotTouch)
{
    struct Case {
        std::vector<std::string> names;
        bool encrypt;
    };
    const Case cases[] = {
        {{"brisel2.enc", "plain.txt"}, true}, // brisel2.enc is its own container (recorded)
        // Named like a container, but no name the program gives one: never deciphered.
        {{"brisel01.enc"}, false},
        {{"brisel.enc", "brisel1.enc.txt", "vault.enc"}, false},
        {{}, false},
        {{"notes.txt"}, false},
    };
    for (const auto& c : cases) {
        fs::remove_all(host("c:\\data"));
        fs::create_directories(host("c:\\data"));
        for (const auto& name : c.names) {
            if (name == "brisel2.enc")
                writeRecordedContainer("c:\\data", name, "content of " + name);
            else
                writeHost(host("c:\\data") + "/" + name, "content of " + name);
        }
        const auto before = contents("c:\\data");
        const FolderResult result = c.encrypt ? EncryptFolder(taskFor("c:\\data", 0), m_observer)
                                              : DecryptFolder(taskFor("c:\\data", 0), m_observer);
        EXPECT_EQ(result.outcome, FolderOutcome::PassedOver) << c.names.size();
        EXPECT_EQ(contents("c:\\data"), before);
    }
}

// Any file may bear a container's name: only the folder's own container (recorded for it in
// paths.dat, its backup copy as long) passes the folder over.  Another file of such a name is
// refused rather than enciphered a second time (it may be a container whose record was lost);
// any other name is a plain file like the rest.
TEST_F(FolderEncryptionTest, FilesNamedLikeContainersAreJudgedByTheirRecord)
{
    const std::string data = host("c:\\data");
    const struct {
        const char* name;
        std::function<void()> arrange;
        FolderOutcome outcome;
    } cases[] = {
        {"a planted line of text", [&] { writeHost(data + "/brisel9.enc", "one line\n"); },
         FolderOutcome::Failed},
        {"the name in capitals", [&] { writeHost(data + "/BRISEL9.ENC", "one line\n"); },
         FolderOutcome::Failed},
        {"recorded, its copy of another length",
         [&] {
             writeRecordedContainer("c:\\data", "brisel2.enc", "copy");
             writeHost(data + "/brisel2.enc", "not the copy's length");
         },
         FolderOutcome::Failed},
        {"recorded for another folder",
         [&] {
             writeRecordedContainer("c:\\other", "brisel2.enc", "same");
             writeHost(data + "/brisel2.enc", "same");
         },
         FolderOutcome::Failed},
        {"another container's extension", [&] { writeHost(data + "/vault.enc", "vault"); },
         FolderOutcome::Done},
        {"the words alone", [&] { writeHost(data + "/Brisel.encoding.txt", "notes"); },
         FolderOutcome::Done},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(data);
        fs::remove_all(host(DefaultBackupPath));
        fs::create_directories(host(DefaultBackupPath));
        writeHost(data + "/a.txt", "plain");
        c.arrange();
        const auto before = contents("c:\\data");
        const FolderResult result = EncryptFolder(taskFor("c:\\data", 0), m_observer);
        ASSERT_EQ(result.outcome, c.outcome) << result.failure.text;
        if (c.outcome == FolderOutcome::Failed) {
            EXPECT_EQ(result.failure.title, "Unrecorded Container");
            EXPECT_EQ(contents("c:\\data"), before);
            continue;
        }
        EXPECT_EQ(contents("c:\\data").size(), 1u);
        ASSERT_EQ(DecryptFolder(taskFor("c:\\data", 0), m_observer).outcome, FolderOutcome::Done);
        EXPECT_EQ(contents("c:\\data"), before);
    }
}

// Encrypting every entry starts the records afresh, but a folder that stays encrypted keeps its
// container's record, without which it would count as plain.
TEST_F(FolderEncryptionTest, ARunOverEveryEntryKeepsTheRecordsOfContainersInPlace)
{
    writeRecordedContainer("c:\\data", "brisel1.enc", "sealed");
    writeRecordedContainer("c:\\other", "brisel2.enc", "sealed");
    fs::remove(host("c:\\other") + "/brisel2.enc"); // decrypted since
    ASSERT_TRUE(StartPathsFile(DefaultBackupPath, true).ok());
    const auto records = ReadPathsFile(DefaultBackupPath);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(TrimmedField(records[0].name), "brisel1.enc");
    EXPECT_EQ(TrimmedField(records[0].folder), "c:\\data\\");

    fs::remove(host("c:\\data") + "/brisel1.enc");
    ASSERT_TRUE(StartPathsFile(DefaultBackupPath, true).ok());
    EXPECT_FALSE(fs::exists(host(DefaultBackupPath) + "/paths.dat"));
}

// A paths.dat that cannot be read (here: larger than any the program writes) is no empty one:
// the run stops before it rewrites or deletes the records.
TEST_F(FolderEncryptionTest, APathsFileThatCannotBeReadIsKept)
{
    writeRecordedContainer("c:\\data", "brisel1.enc", "sealed");
    const std::string paths = host(DefaultBackupPath) + "/paths.dat";
    const auto length = std::uintmax_t{1} << 30; // sparse: takes no room on the disk
    fs::resize_file(paths, length);
    EXPECT_FALSE(StartPathsFile(DefaultBackupPath, true).ok());
    EXPECT_FALSE(RecordBackup(DefaultBackupPath, "brisel2.enc", "c:\\other\\").ok());
    EXPECT_EQ(fs::file_size(paths), length);
}

// The backup folder the user chose holds containers too (the copies), but a container's files
// must never land among them: neither it nor a folder inside it is decrypted, and so neither is
// encrypted, which would leave a container no decryption takes.
TEST_F(FolderEncryptionTest, NoContainerIsDecryptedInTheBackupFolder)
{
    writeSampleFiles();
    fs::create_directories(host("c:\\bk"));
    FolderTask task = taskFor("c:\\data", 0, {"1", "1", "1"}, "c:\\bk");
    ASSERT_EQ(EncryptFolder(task, m_observer).outcome, FolderOutcome::Done);
    writeHost(host("c:\\bk\\inner") + "/brisel1.enc", readHost(host("c:\\bk") + "/brisel1.enc"));
    writeHost(host("c:\\bk\\plain") + "/notes.txt", "notes");
    for (const char* folder : {"c:\\bk", "c:\\bk\\inner"}) {
        SCOPED_TRACE(folder);
        const auto before = contents(folder);
        task.folder = *platform::DrivePath::Parse(folder);
        const FolderResult result = DecryptFolder(task, m_observer);
        EXPECT_EQ(result.outcome, FolderOutcome::Failed);
        EXPECT_EQ(result.failure.title, "Backup Folder");
        EXPECT_EQ(contents(folder), before);
    }
    task.folder = *platform::DrivePath::Parse("c:\\bk\\plain");
    const FolderResult encrypted = EncryptFolder(task, m_observer);
    EXPECT_EQ(encrypted.outcome, FolderOutcome::Failed);
    EXPECT_EQ(encrypted.failure.title, "Backup Folder");
    EXPECT_EQ(readHost(host("c:\\bk\\plain") + "/notes.txt"), "notes");
}

// The container is found among the folder's files, whatever sorts before it: above all a plain
// file kept beside it because it changed while the folder was encrypted.
TEST_F(FolderEncryptionTest, DecryptFindsTheContainerWhateverSortsFirst)
{
    const std::vector<std::string> cases[] = {
        {"Agenda.txt"},
        {"a.enc", "brisel.enc"},
        {"brisel0.enc", "brisel01.enc", "BRISEL-notes.enc"},
    };
    for (const auto& others : cases) {
        SCOPED_TRACE(others.front());
        fs::remove_all(host("c:\\data"));
        writeHost(host("c:\\data") + "/notes.txt", "sealed");
        ASSERT_EQ(EncryptFolder(taskFor("c:\\data", 0), m_observer).outcome, FolderOutcome::Done);
        std::map<std::string, std::string> expected = {{"notes.txt", "sealed"}};
        for (const auto& name : others) {
            writeHost(host("c:\\data") + "/" + name, "kept " + name);
            expected[name] = "kept " + name;
        }
        const FolderResult result = DecryptFolder(taskFor("c:\\data", 0), m_observer);
        ASSERT_EQ(result.outcome, FolderOutcome::Done) << result.failure.text;
        EXPECT_EQ(contents("c:\\data"), expected);
    }
}

TEST_F(FolderEncryptionTest, WrongKeyIsRefusedAndTheContainerStays)
{
    writeSampleFiles();
    ASSERT_EQ(EncryptFolder(taskFor("c:\\data", 0), m_observer).outcome, FolderOutcome::Done);
    const auto sealed = contents("c:\\data");
    for (const KeyTexts& wrong : {KeyTexts{"1", "2", "1"}, KeyTexts{"1", "1", "3"}}) {
        const FolderResult result = DecryptFolder(taskFor("c:\\data", 0, wrong), m_observer);
        EXPECT_EQ(result.outcome, FolderOutcome::Rejected);
        EXPECT_EQ(result.failure.text,
                  "The Key Components do not match the encrypted file brisel1.enc in c:\\data, or "
                  "the file is damaged.  Nothing has been changed.");
        EXPECT_EQ(contents("c:\\data"), sealed); // no staged files left behind either
        EXPECT_FALSE(platform::FileExists(JournalPath()));
    }
}

TEST_F(FolderEncryptionTest, MissingFoldersFailAndChangeNothing)
{
    const auto files = writeSampleFiles();
    FolderTask task = taskFor("c:\\data", 0, {"1", "1", "1"}, "c:\\no such backup");
    const FolderResult result = EncryptFolder(task, m_observer);
    EXPECT_EQ(result.outcome, FolderOutcome::Failed);
    EXPECT_NE(result.failure.text.find("c:\\no such backup"), std::string::npos);
    EXPECT_EQ(contents("c:\\data"), files);

    EXPECT_EQ(EncryptFolder(taskFor("c:\\gone", 0), m_observer).outcome, FolderOutcome::Failed);
}

TEST_F(FolderEncryptionTest, TheBackupFolderMustBeAnotherFolder)
{
    const auto files = writeSampleFiles();
    for (const std::string& backup : {std::string("C:\\DATA"), std::string(TempFolder)}) {
        FolderTask task = taskFor("c:\\data", 0, {"1", "1", "1"}, backup);
        const FolderResult result = EncryptFolder(task, m_observer);
        EXPECT_EQ(result.outcome, FolderOutcome::Failed) << backup;
        EXPECT_EQ(contents("c:\\data"), files) << backup;
    }
}

TEST_F(FolderEncryptionTest, ANameHoldingAHashIsRefusedBeforeAnyFileIsTouched)
{
    const auto files = writeSampleFiles();
    writeHost(host("c:\\data") + "/a#b", "hash");
    auto before = contents("c:\\data");
    const FolderResult result = EncryptFolder(taskFor("c:\\data", 0), m_observer);
    EXPECT_EQ(result.outcome, FolderOutcome::Failed);
    EXPECT_EQ(contents("c:\\data"), before);
    EXPECT_FALSE(platform::FileExists(JournalPath()));
}

// A folder renamed after its encryption, and a new folder of the old name: decrypting the moved
// folder writes into it and leaves the new folder alone.
TEST_F(FolderEncryptionTest, AMovedFolderIsDecryptedIntoItselfAndSaysWhereItWasMade)
{
    writeHost(host("c:\\proj") + "/a.txt", "old work");
    ASSERT_EQ(EncryptFolder(taskFor("c:\\proj", 0), m_observer).outcome, FolderOutcome::Done);
    fs::rename(host("c:\\proj"), host("c:\\data") + "/old");
    writeHost(host("c:\\proj") + "/a.txt", "new work");

    const FolderResult decrypted = DecryptFolder(taskFor("c:\\data\\old", 0), m_observer);
    ASSERT_EQ(decrypted.outcome, FolderOutcome::Done) << decrypted.failure.text;
    EXPECT_EQ(decrypted.containerFrom, "c:\\proj\\");
    EXPECT_EQ(contents("c:\\data\\old"),
              (std::map<std::string, std::string>{{"a.txt", "old work"}}));
    EXPECT_EQ(contents("c:\\proj"), (std::map<std::string, std::string>{{"a.txt", "new work"}}));
    EXPECT_NE(m_statuses.back().find("made in c:\\proj\\"), std::string::npos) << m_statuses.back();

    // Decrypted where it was made, nothing is said.
    writeHost(host("c:\\data") + "/b.txt", "b");
    ASSERT_EQ(EncryptFolder(taskFor("c:\\data", 1), m_observer).outcome, FolderOutcome::Done);
    const FolderResult atHome = DecryptFolder(taskFor("c:\\DATA", 1), m_observer);
    ASSERT_EQ(atHome.outcome, FolderOutcome::Done) << atHome.failure.text;
    EXPECT_EQ(atHome.containerFrom, "");
}

// A file that stands where the container's file goes is replaced only when the user says so.
TEST_F(FolderEncryptionTest, FilesInTheWayAreReplacedOnlyWhenAllowed)
{
    const struct {
        const char* what;
        std::function<bool(const std::vector<std::string>&)> replace;
        bool replaced;
    } cases[] = {
        {"nobody asked", {}, false},
        {"the user says no", [](const auto&) { return false; }, false},
        {"the user says yes", [](const auto&) { return true; }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(host("c:\\data"));
        writeHost(host("c:\\data") + "/notes.txt", "encrypted version");
        writeHost(host("c:\\data") + "/b.txt", "b");
        ASSERT_EQ(EncryptFolder(taskFor("c:\\data", 0), m_observer).outcome, FolderOutcome::Done);
        writeHost(host("c:\\data") + "/notes.txt", "written since");

        std::vector<std::string> asked;
        FolderTask task = taskFor("c:\\data", 0);
        if (c.replace)
            task.replaceFiles = [&](const std::vector<std::string>& names) {
                asked = names;
                return c.replace(names);
            };
        const FolderResult result = DecryptFolder(task, m_observer);
        if (c.replace) {
            EXPECT_EQ(asked, std::vector<std::string>{"c:\\data\\notes.txt"});
        }
        if (c.replaced) {
            ASSERT_EQ(result.outcome, FolderOutcome::Done) << result.failure.text;
            EXPECT_EQ(contents("c:\\data"),
                      (std::map<std::string, std::string>{{"notes.txt", "encrypted version"},
                                                          {"b.txt", "b"}}));
        } else {
            EXPECT_EQ(result.outcome, FolderOutcome::FilesKept);
            EXPECT_EQ(
                result.failure.text,
                "The folder c:\\data already holds notes.txt, which decrypting would replace.  "
                "Nothing has been changed.");
            EXPECT_EQ(contents("c:\\data"),
                      (std::map<std::string, std::string>{
                          {"notes.txt", "written since"},
                          {"brisel1.enc", readHost(host("c:\\data") + "/brisel1.enc")}}));
            EXPECT_FALSE(platform::FileExists(JournalPath()));
        }
    }
}

// Plain files come back for the owner alone, whatever their mode was; so do merge and pass
// outputs.
TEST_F(FolderEncryptionTest, PlainFilesTheProgramWritesAreOwnerOnly)
{
    const std::string file = host("c:\\data") + "/id_rsa";
    writeHost(file, "secret");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
    ASSERT_FALSE(IsOwnerOnly(file));
    ASSERT_EQ(EncryptFolder(taskFor("c:\\data", 0), m_observer).outcome, FolderOutcome::Done);
    ASSERT_EQ(DecryptFolder(taskFor("c:\\data", 0), m_observer).outcome, FolderOutcome::Done);
    EXPECT_TRUE(IsOwnerOnly(file));
}

// A file changed while the pass runs (same size, so the merge cannot see it) is kept as it is
// now and named; the others go and the folder gets its container.
// A file edited after it was read into the container is kept; the others go, whether the
// folder's files are deleted one by one or (a large folder) on several threads.
TEST_F(FolderEncryptionTest, AFileEditedDuringThePassIsKept)
{
    for (const int others : {1, 2000}) {
        SCOPED_TRACE(others);
        fs::remove_all(host("c:\\data"));
        writeHost(host("c:\\data") + "/a.txt", "first");
        for (int i = 0; i < others; ++i)
            writeHost(host("c:\\data") + "/f" + std::to_string(i), "other");
        bool edited = false;
        FolderObserver observer;
        observer.pass.yield = [&] {
            if (edited)
                return;
            edited = true; // a.txt has been read into the container
            const std::string file = host("c:\\data") + "/a.txt";
            writeHost(file, "FIRST");
            fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(1));
        };
        const FolderResult result = EncryptFolder(taskFor("c:\\data", 0), observer);
        ASSERT_EQ(result.outcome, FolderOutcome::Done) << result.failure.text;
        EXPECT_EQ(result.kept.changed, std::vector<std::string>{"c:\\data\\a.txt"});
        const auto left = contents("c:\\data");
        EXPECT_EQ(left.size(), 2u);
        EXPECT_EQ(left.at("a.txt"), "FIRST");
        EXPECT_TRUE(left.count("brisel1.enc"));
        EXPECT_FALSE(platform::FileExists(JournalPath()));
    }
}

// What the listing leaves out stays plain, and the result says how much and why.
TEST_F(FolderEncryptionTest, FilesLeftPlainAreCountedAndNamed)
{
    MORVANE_LINUX_ONLY("symbolic links, which no ordinary user makes on Windows");
    const std::string folder = host("c:\\data");
    writeHost(folder + "/a.txt", "a");
    writeHost(folder + "/.env", "SECRET=1");
    writeHost(folder + "/.netrc", "machine");
    writeHost(folder + "/back\\slash", "x");
    fs::create_symlink(folder + "/a.txt", folder + "/link");
    fs::create_directories(folder + "/.git");
    const FolderResult result = EncryptFolder(taskFor("c:\\data", 0), m_observer);
    ASSERT_EQ(result.outcome, FolderOutcome::Done) << result.failure.text;
    EXPECT_EQ(result.leftPlain, (platform::UnlistedFiles{2, 1, 1}));
    EXPECT_EQ(readHost(folder + "/.env"), "SECRET=1");

    const struct {
        platform::UnlistedFiles left;
        const char* text;
    } texts[] = {
        {{0, 0, 0}, ""},
        {{1, 0, 0}, "1 hidden file was left unencrypted."},
        {{2, 1, 0}, "2 hidden files and 1 link or other special file were left unencrypted."},
        {{2, 1, 3},
         "2 hidden files, 1 link or other special file and 3 files whose names hold a "
         "backslash were left unencrypted."},
    };
    for (const auto& [left, text] : texts)
        EXPECT_EQ(LeftPlainText(left), text);
}

// paths.dat keeps 300 bytes of a folder's path: a longer one is refused before anything is
// touched, rather than recorded cut short.
TEST_F(FolderEncryptionTest, FoldersTooLongForTheirBackupRecordAreRefused)
{
    for (const std::size_t length : {299u, 300u}) {
        // "c:\" + a folder of 150 + "\" + the rest: `length` bytes without the last backslash.
        const std::string folder =
            "c:\\" + std::string(150, 'a') + "\\" + std::string(length - 154, 'b');
        ASSERT_EQ(folder.size(), length);
        writeHost(host(folder) + "/f.txt", "f");
        const FolderResult result = EncryptFolder(taskFor(folder, 0), m_observer);
        SCOPED_TRACE(length);
        if (length < 300) {
            EXPECT_EQ(result.outcome, FolderOutcome::Done) << result.failure.text;
        } else {
            EXPECT_EQ(result.outcome, FolderOutcome::Failed);
            EXPECT_EQ(result.failure.title, "Folder Path Too Long");
            EXPECT_EQ(readHost(host(folder) + "/f.txt"), "f");
        }
    }
}

// The folder is checked once and then written through what was checked: swapped for a link to
// another folder in the middle of the work, it still receives its own files, and the other
// folder nothing.
TEST_F(FolderEncryptionTest, AFolderSwappedForALinkMidwayIsNotFollowed)
{
    MORVANE_LINUX_ONLY(
        "a link in place of the folder; on Windows the open folder cannot even be renamed");
    const std::string data = host("c:\\data");
    const std::string moved = host("c:\\moved");
    const std::string elsewhere = host("c:\\elsewhere");
    fs::create_directories(elsewhere);
    auto swap = [&] {
        fs::rename(data, moved);
        fs::create_directory_symlink(elsewhere, data);
    };
    auto unswap = [&] {
        fs::remove(data);
        fs::rename(moved, data);
    };

    writeHost(data + "/notes.txt", "plain");
    bool swapped = false;
    FolderObserver duringPass;
    duringPass.pass.yield = [&] {
        if (!swapped)
            swap();
        swapped = true;
    };
    const FolderResult encrypted = EncryptFolder(taskFor("c:\\data", 0), duringPass);
    ASSERT_TRUE(swapped);
    ASSERT_EQ(encrypted.outcome, FolderOutcome::Done) << encrypted.failure.text;
    EXPECT_TRUE(fs::is_empty(elsewhere));
    EXPECT_EQ(contents("c:\\moved").count("brisel1.enc"), 1u);
    EXPECT_EQ(contents("c:\\moved").count("notes.txt"), 0u);
    unswap();

    writeHost(data + "/notes.txt", "in the way");
    FolderTask task = taskFor("c:\\data", 0);
    task.replaceFiles = [&](const auto&) {
        swap(); // between the check of the header and the first file written
        return true;
    };
    const FolderResult decrypted = DecryptFolder(task, m_observer);
    ASSERT_EQ(decrypted.outcome, FolderOutcome::Done) << decrypted.failure.text;
    EXPECT_TRUE(fs::is_empty(elsewhere));
    EXPECT_EQ(contents("c:\\moved"), (std::map<std::string, std::string>{{"notes.txt", "plain"}}));
}

} // namespace
} // namespace morvane::test
