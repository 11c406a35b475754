#include "folders/WorkJournal.h"

#include "common/FixedFolders.h"
#include "folders/WorkRecovery.h"
#include "platform/FileOps.h"
#include "platform/OpenFolder.h"
#include "support/TempPrefix.h"
#include "support/UnwritableFile.h"

#include <chrono>
#include <filesystem>
#include <limits>
#include <optional>

namespace morvane::test
{
namespace
{

// The token the run lock's file holds, as the run that wrote the journal left it.
constexpr const char* Token = "0123456789abcdef0123456789abcdef";

class WorkJournalTest : public TempPrefixTest
{
protected:
    void SetUp() override
    {
        TempPrefixTest::SetUp();
        ASSERT_TRUE(EnsureFixedFolders().ok());
        writeHost(host("c:\\data") + "/brisel1.enc", "container");
    }

    // What the next run does with the journal: the last run left Token, and the backup folder
    // in use is the default one.
    static Result<std::string> Finish() { return FinishInterruptedWork(Token, DefaultBackupPath); }

    // The journal, moved out of the way with its bytes untouched, was reported once and blocks
    // nothing after.
    void expectSetAside(const Result<std::string>& finished, const std::string& bytes)
    {
        ASSERT_FALSE(finished.ok());
        EXPECT_NE(finished.failure().text.find("set aside"), std::string::npos)
            << finished.failure().text;
        EXPECT_FALSE(platform::FileExists(JournalPath()));
        EXPECT_EQ(readHost(host(SetAsideJournalPath())), bytes);
        const auto after = Finish();
        ASSERT_TRUE(after.ok()) << after.failure().text;
        EXPECT_EQ(*after, "");
    }

    // A journal's bytes, each field ended as the program ends it.
    static std::string Fields(std::initializer_list<std::string_view> fields)
    {
        std::string bytes;
        for (const auto field : fields) {
            bytes += field;
            bytes += '\0';
        }
        return bytes;
    }

    // Plain files of c:\data, two hours old, beside their complete container and its backup
    // copy: what an encryption stopped while deleting leaves.
    void plainFilesBesideTheirContainer(const std::vector<std::string>& names)
    {
        writeHost(host("c:\\brisel\\hard\\backup") + "/brisel1.enc", "container");
        for (const auto& name : names) {
            writeHost(host("c:\\data") + "/" + name, "as encrypted");
            SetTimeBack(host("c:\\data") + "/" + name, 2);
        }
    }
    static void SetTimeBack(const std::string& file, int hours)
    {
        std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() -
                                                   std::chrono::hours(hours));
    }

    static platform::FileIdentity IdentityInData(const std::string& name)
    {
        const auto folder = platform::OpenFolder::Open("c:\\data\\");
        EXPECT_TRUE(folder.ok());
        const auto identity = folder.ok() ? folder->identityOf(name) : std::nullopt;
        EXPECT_TRUE(identity.has_value()) << name;
        return identity.value_or(platform::FileIdentity{});
    }
};

// Recovery deletes a container only when every file it held stands in place.
TEST_F(WorkJournalTest, InterruptedCommitKeepsTheContainerWhenAFileIsMissing)
{
    const std::string folder = host("c:\\data");
    writeHost(folder + "/.morvane-1", "staged");
    const WorkJournal journal{.step = WorkJournal::Step::DecryptCommitting,
                              .folder = "c:\\data\\",
                              .container = "brisel1.enc",
                              .backupPath = DefaultBackupPath,
                              .token = Token,
                              .staged = {{folder + "/.morvane-1", folder + "/a.txt"},
                                         {folder + "/.morvane-2", folder + "/b.txt"}}};
    ASSERT_TRUE(WriteJournal(journal).ok());
    const auto finished = Finish();
    EXPECT_FALSE(finished.ok());
    EXPECT_EQ(readHost(folder + "/brisel1.enc"), "container");
    EXPECT_TRUE(platform::FileExists(JournalPath()));
    // A folder where the missing file belongs is no file put in place.
    std::filesystem::create_directories(folder + "/b.txt");
    EXPECT_FALSE(Finish().ok());
    EXPECT_EQ(readHost(folder + "/brisel1.enc"), "container");
    std::filesystem::remove(folder + "/b.txt");

    // Once the file is back, the commit is finished and the container goes.
    writeHost(folder + "/.morvane-2", "staged too");
    const auto again = Finish();
    ASSERT_TRUE(again.ok()) << again.failure().text;
    EXPECT_EQ(readHost(folder + "/a.txt"), "staged");
    EXPECT_EQ(readHost(folder + "/b.txt"), "staged too");
    EXPECT_FALSE(std::filesystem::exists(folder + "/brisel1.enc"));
    EXPECT_FALSE(platform::FileExists(JournalPath()));
}

// Undoing an interrupted decryption takes its staged files away, but not a plain file that an
// earlier encryption could not wipe and kept under its wiping name, as it told the user.
TEST_F(WorkJournalTest, UndoingLeavesAFileKeptUnderItsWipingName)
{
    const std::string folder = host("c:\\data");
    writeHost(folder + "/.morvane-k2x9q0w7e3r5t1", "staged");
    writeHost(folder + "/.morvane-wipe-0", "kept plain");
    ASSERT_TRUE(WriteJournal({.step = WorkJournal::Step::DecryptExtracting,
                              .folder = "c:\\data\\",
                              .container = "brisel1.enc",
                              .backupPath = DefaultBackupPath,
                              .token = Token,
                              .folders = {"c:\\data\\"}})
                    .ok());
    const auto finished = Finish();
    ASSERT_TRUE(finished.ok()) << finished.failure().text;
    EXPECT_FALSE(std::filesystem::exists(folder + "/.morvane-k2x9q0w7e3r5t1"));
    EXPECT_EQ(readHost(folder + "/.morvane-wipe-0"), "kept plain");
    EXPECT_EQ(readHost(folder + "/brisel1.enc"), "container");
}

// Decrypt takes a container whose name is in any letter case (a copy that came back as
// "Brisel1.ENC"); the next run settles its journal all the same: the staged files go, or are
// put in place and the container goes.
TEST_F(WorkJournalTest, AContainerNamedInAnyCaseIsSettled)
{
    const std::string folder = host("c:\\data");
    std::filesystem::rename(folder + "/brisel1.enc", folder + "/Brisel1.ENC");
    for (const auto step :
         {WorkJournal::Step::DecryptExtracting, WorkJournal::Step::DecryptCommitting}) {
        const bool committing = step == WorkJournal::Step::DecryptCommitting;
        SCOPED_TRACE(committing ? "committing" : "extracting");
        writeHost(folder + "/.morvane-1", "staged");
        WorkJournal journal{.step = step,
                            .folder = "c:\\data\\",
                            .container = "Brisel1.ENC",
                            .backupPath = DefaultBackupPath,
                            .token = Token};
        if (committing)
            journal.staged = {{folder + "/.morvane-1", folder + "/a.txt"}};
        else
            journal.folders = {"c:\\data\\"};
        ASSERT_TRUE(WriteJournal(journal).ok());
        const auto finished = Finish();
        ASSERT_TRUE(finished.ok()) << finished.failure().text;
        EXPECT_FALSE(std::filesystem::exists(folder + "/.morvane-1"));
        EXPECT_EQ(std::filesystem::exists(folder + "/Brisel1.ENC"), !committing);
        EXPECT_EQ(std::filesystem::exists(folder + "/a.txt"), committing);
        EXPECT_FALSE(platform::FileExists(JournalPath()));
    }
}

TEST_F(WorkJournalTest, AJournalThatCannotBeReadIsSetAside)
{
    writeHost(host(JournalPath()), "no journal of ours");
    expectSetAside(Finish(), "no journal of ours");
    EXPECT_EQ(readHost(host("c:\\data") + "/brisel1.enc"), "container");
}

// A journal of names alone (from before identities were recorded) still reads, but no plain
// file is deleted for it, with or without a token: a file moved in under one of its names keeps
// the old time it had (mv, cp -p, rsync -a) and may well be older than the journal.
TEST_F(WorkJournalTest, AFileMovedInUnderAJournalNameIsNotDeleted)
{
    const std::string folder = host("c:\\data");
    for (const std::string_view token : {std::string_view(), std::string_view(Token)}) {
        SCOPED_TRACE(token.empty() ? "no token" : "the last run's token");
        plainFilesBesideTheirContainer({"a.txt"});
        std::string bytes =
            Fields({"encrypt-deleting", "c:\\data\\", "brisel1.enc", DefaultBackupPath});
        if (!token.empty())
            bytes += Fields({"run " + std::string(token)});
        bytes += Fields({"c:\\data\\a.txt", "c:\\data\\moved.txt"});
        writeHost(host(JournalPath()), bytes);
        writeHost(prefix() + "/moved.txt", "another file");
        SetTimeBack(prefix() + "/moved.txt", 3);
        std::filesystem::rename(prefix() + "/moved.txt", folder + "/moved.txt");
        SetTimeBack(host(JournalPath()), 1);

        const auto journal = ReadJournal();
        ASSERT_TRUE(journal.has_value());
        EXPECT_EQ(journal->files,
                  (std::vector<std::string>{"c:\\data\\a.txt", "c:\\data\\moved.txt"}));
        EXPECT_TRUE(journal->identities.empty());
        expectSetAside(Finish(), bytes);
        EXPECT_EQ(readHost(folder + "/moved.txt"), "another file");
        EXPECT_EQ(readHost(folder + "/a.txt"), "as encrypted");
    }
}

// Every journal the program writes reads back as it was written.
TEST_F(WorkJournalTest, JournalsReadBackAsWritten)
{
    using Step = WorkJournal::Step;
    constexpr auto Most = std::numeric_limits<std::int64_t>::max();
    constexpr auto Least = std::numeric_limits<std::int64_t>::min();
    const std::string data = host("c:\\data");
    const struct {
        const char* what;
        WorkJournal journal;
    } cases[] = {
        {"placing",
         {.step = Step::EncryptPlacing,
          .folder = "c:\\d\\",
          .container = "brisel3.enc",
          .backupPath = "c:\\b\\"}},
        {"deleting, names alone",
         {.step = Step::EncryptDeleting,
          .folder = "c:\\d\\",
          .container = "brisel1.enc",
          .backupPath = DefaultBackupPath,
          .files = {"c:\\d\\a b.txt", "c:\\d\\identity 1 2 3 4 5"}}},
        {"deleting, with identities",
         {.step = Step::EncryptDeleting,
          .folder = "c:\\d\\",
          .container = "brisel1.enc",
          .backupPath = DefaultBackupPath,
          .token = Token,
          .files = {"c:\\d\\a", "c:\\d\\b", "c:\\d\\c"},
          .identities = {{2049, 131, 5, 1'700'000'000'123'456'789, 1'700'000'000'987'654'321},
                         {std::numeric_limits<std::uint64_t>::max(),
                          std::numeric_limits<std::uint64_t>::max(), Most, Most, Most},
                         {0, 0, 0, Least, -1}}}},
        {"wiping, with identities",
         {.step = Step::EncryptWiping,
          .folder = "c:\\d\\",
          .container = "brisel2.enc",
          .backupPath = "c:\\b\\",
          .token = Token,
          .files = {"c:\\d\\x"},
          .identities = {{1, 2, 3, 4, 5}}}},
        {"deleting no file",
         {.step = Step::EncryptDeleting,
          .folder = "c:\\d\\",
          .container = "brisel1.enc",
          .backupPath = DefaultBackupPath}},
        {"extracting",
         {.step = Step::DecryptExtracting,
          .folder = "c:\\d\\",
          .container = "brisel1.enc",
          .backupPath = DefaultBackupPath,
          .token = Token,
          .folders = {"c:\\d\\"}}},
        {"committing",
         {.step = Step::DecryptCommitting,
          .folder = "c:\\d\\",
          .container = "brisel1.enc",
          .backupPath = DefaultBackupPath,
          .token = Token,
          .staged = {{data + "/.morvane-1", data + "/a"}, {data + "/.morvane-2", data + "/b"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteJournal(c.journal).ok());
        EXPECT_EQ(ReadJournal(), c.journal);
    }
}

// Finishing an encryption later keeps every file that is no longer the one the container holds,
// though its time says nothing (an edit that kept it, a file saved anew under the name), and
// says so; the others go, deleted or wiped, also when the volume came back under another number.
TEST_F(WorkJournalTest, FilesWhoseIdentityChangedAreKept)
{
    const std::vector<std::string> names = {"same.txt", "device",  "inode",     "size",
                                            "modified", "changed", "saved anew"};
    constexpr std::size_t firstKept = 2;
    for (const auto step : {WorkJournal::Step::EncryptDeleting, WorkJournal::Step::EncryptWiping}) {
        SCOPED_TRACE(step == WorkJournal::Step::EncryptWiping ? "wiping" : "deleting");
        const std::string folder = host("c:\\data");
        plainFilesBesideTheirContainer(names);
        WorkJournal journal{.step = step,
                            .folder = "c:\\data\\",
                            .container = "brisel1.enc",
                            .backupPath = DefaultBackupPath,
                            .token = Token};
        for (const auto& name : names) {
            journal.files.push_back("c:\\data\\" + name);
            journal.identities.push_back(IdentityInData(name));
        }
        // One field at a time differs from the file as it stands now.
        ++journal.identities[1].device;
        ++journal.identities[2].inode;
        ++journal.identities[3].size;
        ++journal.identities[4].modifiedNs;
        ++journal.identities[5].changedNs;
        ASSERT_TRUE(WriteJournal(journal).ok());
        SetTimeBack(host(JournalPath()), 1);
        // Written to another file and renamed over the name, with the old time put back.
        writeHost(folder + "/.saving", "as encrypted");
        SetTimeBack(folder + "/.saving", 2);
        std::filesystem::rename(folder + "/.saving", folder + "/saved anew");

        const auto finished = Finish();
        ASSERT_TRUE(finished.ok()) << finished.failure().text;
        for (std::size_t i = 0; i < firstKept; ++i) {
            EXPECT_FALSE(std::filesystem::exists(folder + "/" + names[i])) << names[i];
            EXPECT_EQ(finished->find("c:\\data\\" + names[i]), std::string::npos) << *finished;
        }
        for (std::size_t i = firstKept; i < names.size(); ++i) {
            EXPECT_EQ(readHost(folder + "/" + names[i]), "as encrypted") << names[i];
            EXPECT_NE(finished->find("c:\\data\\" + names[i]), std::string::npos) << *finished;
        }
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                                std::filesystem::directory_iterator()),
                  static_cast<std::ptrdiff_t>(names.size() - firstKept + 1)); // and the container
        EXPECT_FALSE(platform::FileExists(JournalPath()));
        std::filesystem::remove_all(folder);
        writeHost(folder + "/brisel1.enc", "container");
    }
}

// A file an earlier run had renamed to its hidden wiping name is finished only when it is still
// the file recorded, and when wiping it harms nothing else: one that cannot be written any more
// goes back under its own name, plain, and is named; one with another name elsewhere loses only
// this name, its bytes untouched; one that is not the file recorded is left alone, and one on a
// volume that came back under another number is wiped all the same.  None of them keeps the
// journal from being settled.
TEST_F(WorkJournalTest, LeftoverWipesHarmNoOtherFileAndBlockNothing)
{
    enum class Leftover { Unwritable, Linked, Foreign, Renumbered };
    const struct {
        const char* trace;
        Leftover kind;
        const char* named;     // in the closing sentence, empty when nothing is said
        bool backUnderItsName; // the plain file stands under its name afterwards
        bool hiddenStays;
    } cases[] = {
        {"cannot be written", Leftover::Unwritable, "could not be written", true, false},
        {"has another name", Leftover::Linked, "other names elsewhere", false, false},
        {"is not the file recorded", Leftover::Foreign, "", false, true},
        {"on a volume numbered anew", Leftover::Renumbered, "", false, false},
    };
    const std::string folder = host("c:\\data");
    const std::string hidden = folder + "/.morvane-wipe-0";
    const std::string copy = prefix() + "/copy";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trace);
        plainFilesBesideTheirContainer({});
        std::optional<UnwritableFile> unwritable;
        if (c.kind == Leftover::Unwritable)
            unwritable.emplace(hidden);
        else
            writeHost(hidden, "as encrypted");
        if (c.kind == Leftover::Linked)
            std::filesystem::create_hard_link(hidden, copy);
        const std::string before = readHost(hidden);
        WorkJournal journal{.step = WorkJournal::Step::EncryptWiping,
                            .folder = "c:\\data\\",
                            .container = "brisel1.enc",
                            .backupPath = DefaultBackupPath,
                            .token = Token,
                            .files = {"c:\\data\\plain"},
                            .identities = {IdentityInData(".morvane-wipe-0")}};
        if (c.kind == Leftover::Foreign)
            ++journal.identities[0].inode;
        if (c.kind == Leftover::Renumbered)
            ++journal.identities[0].device;
        ASSERT_TRUE(WriteJournal(journal).ok());

        const auto finished = Finish();
        ASSERT_TRUE(finished.ok()) << finished.failure().text;
        EXPECT_FALSE(platform::FileExists(JournalPath()));
        if (*c.named != '\0') {
            EXPECT_NE(finished->find(c.named), std::string::npos) << *finished;
            EXPECT_NE(finished->find("c:\\data\\plain"), std::string::npos) << *finished;
        } else {
            EXPECT_EQ(finished->find("c:\\data\\plain"), std::string::npos) << *finished;
        }
        EXPECT_EQ(std::filesystem::exists(folder + "/plain"), c.backUnderItsName);
        if (c.backUnderItsName) {
            EXPECT_TRUE(readHost(folder + "/plain") == before);
        }
        EXPECT_EQ(std::filesystem::exists(hidden), c.hiddenStays);
        if (c.hiddenStays) {
            EXPECT_EQ(readHost(hidden), before);
        }
        if (c.kind == Leftover::Linked) {
            EXPECT_EQ(readHost(copy), before);
        }
        unwritable.reset();
        std::filesystem::remove_all(folder);
        std::filesystem::remove(copy);
        writeHost(folder + "/brisel1.enc", "container");
    }
}

// The journal's fields are read as outside input: anything but what the program writes is no
// journal of ours, set aside, and nothing is deleted.
TEST_F(WorkJournalTest, MalformedIdentitiesAreRefused)
{
    plainFilesBesideTheirContainer({"a.txt"});
    const std::string good = "identity 1 2 3 4 5";
    const auto deleting = [](std::initializer_list<std::string_view> items) {
        std::string bytes = Fields({"encrypt-deleting", "c:\\data\\", "brisel1.enc",
                                    DefaultBackupPath, "run " + std::string(Token)});
        for (const auto item : items)
            bytes += Fields({item});
        return bytes;
    };
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"four numbers", deleting({"c:\\data\\a.txt", "identity 1 2 3 4"})},
        {"six numbers", deleting({"c:\\data\\a.txt", "identity 1 2 3 4 5 6"})},
        {"a size below zero", deleting({"c:\\data\\a.txt", "identity 1 2 -3 4 5"})},
        {"a device below zero", deleting({"c:\\data\\a.txt", "identity -1 2 3 4 5"})},
        {"a number out of range",
         deleting({"c:\\data\\a.txt", "identity 18446744073709551616 2 3 4 5"})},
        {"a time out of range",
         deleting({"c:\\data\\a.txt", "identity 1 2 3 9223372036854775808 5"})},
        {"a letter", deleting({"c:\\data\\a.txt", "identity 1 2 3x 4 5"})},
        {"a plus sign", deleting({"c:\\data\\a.txt", "identity 1 +2 3 4 5"})},
        {"two blanks", deleting({"c:\\data\\a.txt", "identity 1  2 3 4 5"})},
        {"a trailing blank", deleting({"c:\\data\\a.txt", "identity 1 2 3 4 5 "})},
        {"an endless number",
         deleting({"c:\\data\\a.txt", "identity 1 2 3 4 " + std::string(200, '0') + "5"})},
        {"an identity first", deleting({good, "c:\\data\\a.txt"})},
        {"a file without one", deleting({"c:\\data\\a.txt", good, "c:\\data\\b.txt"})},
        {"two in a row", deleting({"c:\\data\\a.txt", good, good})},
        {"a field not ended", deleting({"c:\\data\\a.txt", good}) + "c:\\data\\b.txt"},
        {"items while placing", Fields({"encrypt-placing", "c:\\data\\", "brisel1.enc",
                                        DefaultBackupPath, "c:\\data\\a.txt"})},
        {"more fields than any journal holds", deleting({}) + std::string(2'000'001, '\0')},
        {"a short token", Fields({"encrypt-placing", "c:\\data\\", "brisel1.enc", DefaultBackupPath,
                                  "run " + std::string(Token).substr(1)})},
        {"a token in capitals",
         Fields({"encrypt-placing", "c:\\data\\", "brisel1.enc", DefaultBackupPath,
                 "run 0123456789ABCDEF0123456789ABCDEF"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeHost(host(JournalPath()), c.bytes);
        EXPECT_FALSE(ReadJournal().has_value());
        expectSetAside(Finish(), c.bytes);
        EXPECT_EQ(readHost(host("c:\\data") + "/a.txt"), "as encrypted");
    }
    // Well formed, as the header of WorkJournal.h describes it, the journal is finished.
    const auto id = IdentityInData("a.txt");
    writeHost(host(JournalPath()),
              deleting({"c:\\data\\a.txt",
                        "identity " + std::to_string(id.device) + " " + std::to_string(id.inode) +
                            " " + std::to_string(id.size) + " " + std::to_string(id.modifiedNs) +
                            " " + std::to_string(id.changedNs)}));
    const auto finished = Finish();
    ASSERT_TRUE(finished.ok()) << finished.failure().text;
    EXPECT_FALSE(std::filesystem::exists(host("c:\\data") + "/a.txt"));
}

// Plain files go only while the container stands in the folder and its backup copy in the
// backup folder in use, two files: a journal that names the folder itself as its backup folder
// finds the one container twice, whatever it holds, and is set aside, whichever backup folder is
// in use.
TEST_F(WorkJournalTest, ADeletingJournalWithItsFolderAsBackupDeletesNothing)
{
    const std::string data = host("c:\\data");
    writeHost(data + "/a.txt", "plain");
    const WorkJournal journal{.step = WorkJournal::Step::EncryptDeleting,
                              .folder = "c:\\data\\",
                              .container = "brisel1.enc",
                              .backupPath = "c:\\data",
                              .token = Token,
                              .files = {"c:\\data\\a.txt"},
                              .identities = {IdentityInData("a.txt")}};
    for (const std::string_view inUse :
         {std::string_view(DefaultBackupPath), std::string_view("c:\\data")}) {
        SCOPED_TRACE(inUse);
        ASSERT_TRUE(WriteJournal(journal).ok());
        expectSetAside(FinishInterruptedWork(Token, inUse), readHost(host(JournalPath())));
        EXPECT_EQ(readHost(data + "/a.txt"), "plain");
        EXPECT_EQ(readHost(data + "/brisel1.enc"), "container");
    }
}

// A journal is acted on only when it carries the token that the last run left in the run lock's
// file: one planted beside it, with no token or another, renames nothing over keep.doc.
TEST_F(WorkJournalTest, AJournalOfNoRunOrAnotherRenamesNothing)
{
    const std::string data = host("c:\\data");
    writeHost(data + "/keep.doc", "precious");
    writeHost(data + "/.morvane-1", "planted");
    const struct {
        const char* what;
        std::string_view journalToken;
        std::string_view lastRunToken;
    } cases[] = {
        {"no token, no run before", "", ""},
        {"no token", "", Token},
        {"another run's token", "fedcba9876543210fedcba9876543210", Token},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const WorkJournal journal{.step = WorkJournal::Step::DecryptCommitting,
                                  .folder = "c:\\data\\",
                                  .container = "brisel1.enc",
                                  .backupPath = DefaultBackupPath,
                                  .token = std::string(c.journalToken),
                                  .staged = {{data + "/.morvane-1", data + "/keep.doc"}}};
        ASSERT_TRUE(WriteJournal(journal).ok());
        expectSetAside(FinishInterruptedWork(c.lastRunToken, DefaultBackupPath),
                       readHost(host(JournalPath())));
        EXPECT_EQ(readHost(data + "/keep.doc"), "precious");
        EXPECT_EQ(readHost(data + "/.morvane-1"), "planted");
        EXPECT_EQ(readHost(data + "/brisel1.enc"), "container");
    }
}

// pending.dat comes from the disk: one that names anything but this program's own work in its
// folder is set aside and reported, and nothing is deleted or renamed.
TEST_F(WorkJournalTest, CraftedJournalsAreSetAsideAndNothingIsDone)
{
    const std::string data = host("c:\\data");
    const std::string home = prefix() + "/home";
    writeHost(host("c:\\brisel\\hard\\backup") + "/brisel1.enc", "container");
    writeHost(host("c:\\other") + "/victim.txt", "precious");
    writeHost(data + "/victim.txt", "precious");
    writeHost(data + "/.morvane-x", "planted");
    writeHost(home + "/.bashrc", "precious");
    writeHost(data + "/brisel1.enc.txt", "precious");
    using Step = WorkJournal::Step;
    const struct {
        const char* what;
        WorkJournal journal;
    } cases[] = {
        {"a file of another folder to delete",
         {.step = Step::EncryptDeleting,
          .folder = "c:\\data\\",
          .container = "brisel1.enc",
          .backupPath = DefaultBackupPath,
          .token = Token,
          .files = {"c:\\other\\victim.txt"}}},
        {"deleting with no backup copy",
         {.step = Step::EncryptDeleting,
          .folder = "c:\\data\\",
          .container = "brisel1.enc",
          .backupPath = "c:\\other",
          .token = Token,
          .files = {"c:\\data\\victim.txt"}}},
        {"a container that is no container",
         {.step = Step::EncryptPlacing,
          .folder = "c:\\data\\",
          .container = "victim.txt",
          .backupPath = DefaultBackupPath,
          .token = Token}},
        {"a container named like one, but not as the program names them",
         {.step = Step::EncryptPlacing,
          .folder = "c:\\data\\",
          .container = "brisel1.enc.txt",
          .backupPath = DefaultBackupPath,
          .token = Token}},
        {"a container name with a path",
         {.step = Step::EncryptPlacing,
          .folder = "c:\\data\\",
          .container = "..\\brisel1.enc",
          .backupPath = DefaultBackupPath,
          .token = Token}},
        {"a hidden target",
         {.step = Step::DecryptCommitting,
          .folder = "c:\\data\\",
          .container = "brisel1.enc",
          .backupPath = DefaultBackupPath,
          .token = Token,
          .staged = {{data + "/.morvane-x", data + "/.bashrc"}}}},
        {"a target in another folder",
         {.step = Step::DecryptCommitting,
          .folder = "c:\\data\\",
          .container = "brisel1.enc",
          .backupPath = DefaultBackupPath,
          .token = Token,
          .staged = {{home + "/.morvane-x", home + "/victim.txt"}}}},
        {"a staged file that is none",
         {.step = Step::DecryptCommitting,
          .folder = "c:\\data\\",
          .container = "brisel1.enc",
          .backupPath = DefaultBackupPath,
          .token = Token,
          .staged = {{data + "/victim.txt", data + "/a.txt"}}}},
        {"extracting into another folder",
         {.step = Step::DecryptExtracting,
          .folder = "c:\\data\\",
          .container = "brisel1.enc",
          .backupPath = DefaultBackupPath,
          .token = Token,
          .folders = {"c:\\other\\"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteJournal(c.journal).ok());
        // The backup folder in use is the journal's own: its other fields are what is refused.
        expectSetAside(FinishInterruptedWork(Token, c.journal.backupPath),
                       readHost(host(JournalPath())));
    }
    EXPECT_EQ(readHost(data + "/brisel1.enc.txt"), "precious");
    EXPECT_EQ(readHost(host("c:\\other") + "/victim.txt"), "precious");
    EXPECT_EQ(readHost(data + "/victim.txt"), "precious");
    EXPECT_EQ(readHost(data + "/brisel1.enc"), "container");
    EXPECT_EQ(readHost(data + "/.morvane-x"), "planted");
    EXPECT_EQ(readHost(home + "/.bashrc"), "precious");
}

} // namespace
} // namespace morvane::test
