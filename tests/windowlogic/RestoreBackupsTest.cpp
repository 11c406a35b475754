/*
 * Tests the restore-backups window logic inside a temporary prefix, where host() gives the on-disk
 * place of a drive path. Each test writes records to paths.dat with RecordBackup and, through
 * record(), the backup copies with a fixed modification time. It then drives the logic through
 * load, activate, selectAll and restore. A fake list box and a fake prompter capture the items and
 * messages, and closes counts each call to close. Separate cases check SizeText's wording and how
 * CheckBackupRecord accepts or refuses a single record.
 */
#include "common/FixedFolders.h"
#include "folders/PathsFile.h"
#include "support/FakeControls.h"
#include "support/TempPrefix.h"
#include "support/TestHost.h"
#include "windowlogic/RestoreBackupsLogic.h"

#include <chrono>
#include <ctime>
#include <filesystem>

namespace morvane::test
{
namespace
{

class RestoreBackupsTest : public TempPrefixTest
{
protected:
    void SetUp() override
    {
        // The fixed folders are made only after the base fixture has set up the prefix, so they
        // land inside it; a failing ASSERT here stops the test before its body writes under them.
        TempPrefixTest::SetUp();
        ASSERT_TRUE(EnsureFixedFolders().ok());
    }

    // A record of paths.dat and, unless `copy` is nullptr, its backup copy, last written on
    // 2026-12-13 at 14:02 local time.
    void record(const std::string& name, const std::string& folder, const char* copy)
    {
        ASSERT_TRUE(RecordBackup(DefaultBackupPath, name, folder).ok());
        // With nullptr the record stays in paths.dat but no copy is written, which the tests use
        // for the "copy missing" case.
        if (!copy)
            return;
        const std::string path = host(DefaultBackupPath) + "/" + name;
        writeHost(path, copy);
        // std::tm counts years from 1900 and months from 0, so tm_mon 11 is the twelfth month;
        // tm_isdst -1 lets mktime choose daylight time, so the items show the same local time
        // wherever the test runs.
        std::tm local{};
        local.tm_year = 2026 - 1900;
        local.tm_mon = 11;
        local.tm_mday = 13;
        local.tm_hour = 14;
        local.tm_min = 2;
        local.tm_isdst = -1;
        const auto written = std::chrono::system_clock::from_time_t(std::mktime(&local));
        // file_clock::from_sys converts the system-clock time to the clock last_write_time uses.
        std::filesystem::last_write_time(path, std::chrono::file_clock::from_sys(written));
    }
    std::string closingText() const
    {
        // Empty when nothing was shown; tests that only care about the final message read it here.
        return prompter.shown.empty() ? std::string() : prompter.shown.back().text;
    }

    FakeListBox list;
    FakePrompter prompter;
    int closes = 0;
    // Members are built in declaration order, so list, prompter and closes exist before logic is
    // given references to them; backupPath matches where record() writes copies.
    RestoreBackupsLogic logic{
        list,
        {.prompter = prompter, .close = [this] { ++closes; }, .backupPath = DefaultBackupPath}};
};

TEST_F(RestoreBackupsTest, NothingRecordedSaysSoAndCloses)
{
    // The message appears on activate, after load found no records, and the window closes itself
    // exactly once.
    logic.load();
    logic.activate();
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0],
              (ui::Message{"No Encryptions have been performed.  Please encrypt folders before "
                           "using this option.",
                           "No Encryptions"}));
    EXPECT_EQ(closes, 1);
}

// Below 1024 the count is printed in whole bytes; from 1024 up it is divided into the largest unit
// that fits, up to TB, with one decimal. For example, 1,258,291 / 1024² ≈ 1.19999 gives "1.2 MB",
// and 3 << 50 stays in TB as 3072.0 because no larger unit exists.
TEST(SizeTextTest, BytesThenOneDecimalInTheLargestUnit)
{
    const struct {
        std::int64_t bytes;
        const char* text;
    } cases[] = {
        {0, "0 bytes"},        {1023, "1023 bytes"},  {1024, "1.0 KB"},
        {1'258'291, "1.2 MB"}, {5LL << 30, "5.0 GB"}, {3LL << 50, "3072.0 TB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SizeText(c.bytes), c.text) << c.bytes;
}

// Each item: the name in a column 12 wide, the folder in a column as wide as the longest, then the
// copy's date and size and the folder's state now.
TEST_F(RestoreBackupsTest, ItemsShowTheCopyAndTheFolderInFileOrder)
{
    // c:\data exists without a container and shows "decrypted"; c:\old-data holds brisel10.enc and
    // shows "encrypted"; c:\gone is never made and shows "folder missing".
    std::filesystem::create_directories(host("c:\\data"));
    writeHost(host("c:\\old-data") + "/brisel10.enc", "ten"); // its copy's length: its own
    // This file sits where the name ..\brisel1.enc would lead from the backup folder, yet that
    // item still says "copy missing", so such a name is not followed.
    writeHost(host("c:\\brisel\\hard") + "/brisel1.enc", "beside the backup folder, no copy");
    record("brisel1.enc", "c:\\data\\", "one");
    record("brisel10.enc", "c:\\old-data\\", "ten");
    // 1,258,291 bytes gives the "1.2 MB" of the SizeText case.
    record("brisel100.enc", "c:\\data\\", std::string(1'258'291, 'h').c_str());
    record("brisel7.enc", "c:\\gone\\", nullptr);
    record("..\\brisel1.enc", "c:\\data\\", nullptr); // a name that leads out of the folder
    logic.load();
    logic.activate();
    EXPECT_EQ(list.items(),
              (std::vector<std::string>{
                  "brisel1.enc  - c:\\data\\       (2026-12-13 14:02, 3 bytes, decrypted)",
                  "brisel10.enc - c:\\old-data\\   (2026-12-13 14:02, 3 bytes, encrypted)",
                  "brisel100.enc - c:\\data\\       (2026-12-13 14:02, 1.2 MB, decrypted)",
                  "brisel7.enc  - c:\\gone\\       (copy missing, folder missing)",
                  "..\\brisel1.enc - c:\\data\\       (copy missing, decrypted)"}));
    // Records were found, so the window stays open.
    EXPECT_EQ(closes, 0);
}

TEST_F(RestoreBackupsTest, RestoreCopiesEachSelectedItemAndReportsFailures)
{
    std::filesystem::create_directories(host("c:\\data"));
    std::filesystem::create_directories(host("c:\\old-data"));
    record("brisel1.enc", "c:\\data\\", "one");
    record("brisel2.enc", "c:\\old-data\\", nullptr);            // the copy is missing
    record("brisel3.enc", "c:\\gone\\", "three");                // the folder is missing
    record("brisel4.enc", "c:\\brisel\\hard\\system\\", "four"); // a protected folder
    record("brisel5.enc", "c:\\old-data\\", "five");
    logic.load();
    // Nothing is selected yet, so restore only reports "None Selected".
    logic.restore();
    EXPECT_EQ(prompter.shown.back().title, "None Selected");

    prompter.shown.clear();
    logic.selectAll();
    logic.restore();
    EXPECT_EQ(readHost(host("c:\\data") + "/brisel1.enc"), "one");
    EXPECT_EQ(readHost(host("c:\\old-data") + "/brisel5.enc"), "five");
    // The protected folder is refused before anything is written there.
    EXPECT_FALSE(std::filesystem::exists(host("c:\\brisel\\hard\\system") + "/brisel4.enc"));

    // One closing message: how many were put back, then each one that was not, and why.
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].title, "Some Backups Not Restored");
    EXPECT_EQ(prompter.shown[0].icon, ui::Icon::Critical);
    const std::string text = prompter.shown[0].text;
    EXPECT_TRUE(text.starts_with("2 backup copies were put back.\n\nNot put back:\n")) << text;
    // The failure lines follow record order: brisel2, then brisel3, then brisel4.
    const auto brisel2 = text.find("\nCannot restore brisel2.enc: ");
    const auto brisel3 = text.find("\nCannot restore brisel3.enc: the folder c:\\gone\\ does not "
                                   "exist.");
    const auto brisel4 =
        text.find("\nThe record of brisel4.enc names the folder "
                  "c:\\brisel\\hard\\system\\, which cannot hold encrypted folders.");
    EXPECT_NE(brisel2, std::string::npos) << text;
    EXPECT_LT(brisel2, brisel3) << text;
    EXPECT_LT(brisel3, brisel4) << text;
    EXPECT_NE(brisel4, std::string::npos) << text;
    EXPECT_EQ(text.find("brisel1.enc"), std::string::npos) << "only those not put back are named";

    // The window keeps its items, none selected, each telling its folder's state now.
    ASSERT_EQ(list.count(), 5);
    // Restore clears every selection, so a later restore needs a fresh selection.
    for (int i = 0; i < list.count(); ++i)
        EXPECT_FALSE(list.selected(i)) << i;
    // brisel1.enc and brisel5.enc now lie in their folders, so items 0 and 4 were rebuilt to say
    // "encrypted".
    EXPECT_TRUE(list.item(0).ends_with(", encrypted)")) << list.item(0);
    EXPECT_TRUE(list.item(4).ends_with(", encrypted)")) << list.item(4);

    // All put back: said without an error.
    list.setSelected(0, true);
    prompter.script = {ui::Answer::Yes}; // to replace the container restored just now
    logic.restore();
    EXPECT_EQ(prompter.shown.back(), (ui::Message{"1 backup copy was put back.", "Backups Restored",
                                                  ui::Icon::Information}));
}

TEST_F(RestoreBackupsTest, AFolderWithPlainFilesIsAskedAboutFirst)
{
    // new.txt is a plain file in the record's folder, which triggers the question before
    // restoring.
    writeHost(host("c:\\data") + "/new.txt", "written since");
    record("brisel1.enc", "c:\\data\\", "one");
    logic.load();
    logic.selectAll();
    prompter.script = {ui::Answer::No};
    // The scripted No leaves the item out, and it is reported with the plain-files reason in the
    // second message.
    logic.restore();
    EXPECT_FALSE(std::filesystem::exists(host("c:\\data") + "/brisel1.enc"));
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[0].text,
              "c:\\data holds plain files; decrypting the restored container will replace files "
              "of the same names with the backup's versions. Restore it anyway?");
    // Restoring replaces the container there: Enter alone keeps it.
    EXPECT_EQ(prompter.shown[0].icon, ui::Icon::Question);
    EXPECT_EQ(prompter.shown[0].defaultAnswer, ui::Answer::No);
    EXPECT_EQ(prompter.shown[1],
              (ui::Message{"No backup copy was put back.\n\nNot put back:\nbrisel1.enc was left "
                           "out: c:\\data holds plain files.",
                           "Backups Not Restored", ui::Icon::Critical}));
    EXPECT_FALSE(list.selected(0));
    // The earlier restore cleared the selection, so the item is selected again before the Yes run.
    logic.selectAll();
    prompter.script = {ui::Answer::Yes};
    logic.restore();
    EXPECT_EQ(readHost(host("c:\\data") + "/brisel1.enc"), "one");
    EXPECT_EQ(closingText(), "1 backup copy was put back.");
}

// paths.dat lies in the backup folder, where anything may have been put: a record is taken only
// when it names a container of the program's own name, for a folder that is not hidden.
TEST_F(RestoreBackupsTest, ARecordNamesAContainerForAFolderThatIsNotHidden)
{
    // Cases show the rule: "brisel", digits without a leading zero, then ".enc", all in lower
    // case; three digits pass but ten are refused; a folder need not end in a backslash, and a
    // folder with a component starting with a dot counts as hidden.
    std::filesystem::create_directories(host("c:\\data"));
    std::filesystem::create_directories(host("c:\\.config\\autostart"));
    const struct {
        const char* name;
        const char* folder;
        const char* refusal; // nothing: taken
    } cases[] = {
        {"brisel1.enc", "c:\\data\\", nullptr},
        {"brisel120.enc", "c:\\data", nullptr},
        {"brisel.enc.desktop", "c:\\data\\",
         "The record of brisel.enc.desktop names no backup copy."},
        {"brisel1.enc.desktop", "c:\\data\\",
         "The record of brisel1.enc.desktop names no backup copy."},
        {"mybrisel1.enc", "c:\\data\\", "The record of mybrisel1.enc names no backup copy."},
        {"brisel01.enc", "c:\\data\\", "The record of brisel01.enc names no backup copy."},
        {"brisel.enc", "c:\\data\\", "The record of brisel.enc names no backup copy."},
        {"brisel1x.enc", "c:\\data\\", "The record of brisel1x.enc names no backup copy."},
        {"BRISEL1.ENC", "c:\\data\\", "The record of BRISEL1.ENC names no backup copy."},
        {"brisel1234567890.enc", "c:\\data\\",
         "The record of brisel1234567890.enc names no backup copy."},
        {"brisel1.enc", "c:\\.config\\autostart\\",
         "The record of brisel1.enc names the hidden folder c:\\.config\\autostart\\, which "
         "cannot hold encrypted folders."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " for " + c.folder);
        const auto copy = CheckBackupRecord(PathsRecord{c.name, c.folder}, false);
        if (!c.refusal) {
            // If a record meant to pass is refused, the refusal text is printed.
            ASSERT_TRUE(copy.ok()) << copy.failure().text;
            EXPECT_EQ(copy->name, c.name);
            continue;
        }
        ASSERT_FALSE(copy.ok());
        EXPECT_EQ(copy.failure().text, c.refusal);
        // Every refusal carries the same "Cannot Restore" title.
        EXPECT_EQ(copy.failure().title, "Cannot Restore");
    }
}

// Only a plain file of the backup folder is copied back: a link would bring another file (a key)
// into the folder, or a device's endless bytes.
TEST_F(RestoreBackupsTest, ACopyThatIsNoPlainFileIsNotRead)
{
    // The test needs symbolic links, so it is limited to Linux.
    MORVANE_LINUX_ONLY("symbolic links");
    std::filesystem::create_directories(host("c:\\data"));
    writeHost(host("c:\\home") + "/id_rsa", "secret key");
    // Records go through RecordBackup directly, not record(), because record() would write plain
    // files where the links must go.
    ASSERT_TRUE(RecordBackup(DefaultBackupPath, "brisel1.enc", "c:\\data\\").ok());
    ASSERT_TRUE(RecordBackup(DefaultBackupPath, "brisel2.enc", "c:\\data\\").ok());
    const std::string backup = host(DefaultBackupPath);
    // One copy is a link to a key file outside the backup folder, and the other is a link to a
    // device that never ends.
    std::filesystem::create_symlink(host("c:\\home") + "/id_rsa", backup + "/brisel1.enc");
    std::filesystem::create_symlink("/dev/zero", backup + "/brisel2.enc");
    logic.load();
    logic.selectAll();
    logic.restore();
    EXPECT_FALSE(std::filesystem::exists(host("c:\\data") + "/brisel1.enc"));
    EXPECT_FALSE(std::filesystem::exists(host("c:\\data") + "/brisel2.enc"));
    const std::string text = closingText();
    EXPECT_TRUE(text.starts_with("No backup copy was put back.")) << text;
    EXPECT_NE(text.find("\nCannot restore brisel1.enc: "), std::string::npos) << text;
    EXPECT_NE(text.find("\nCannot restore brisel2.enc: "), std::string::npos) << text;
}

TEST_F(RestoreBackupsTest, AContainerInTheFolderIsReplacedOnlyWhenTheUserSaysSo)
{
    // The folder already holds its own container, which differs from the backup copy.
    writeHost(host("c:\\data") + "/brisel1.enc", "the folder's own");
    record("brisel1.enc", "c:\\data\\", "the backup copy");
    logic.load();
    logic.selectAll();
    // prompter.script is empty, so the replacement question gets no Yes and the folder's own file
    // stays.
    logic.restore();
    EXPECT_EQ(readHost(host("c:\\data") + "/brisel1.enc"), "the folder's own");
    ASSERT_EQ(prompter.shown.size(), 2u);
    // The question defaults to No, so Enter alone keeps the existing container.
    EXPECT_EQ(
        prompter.shown[0],
        (ui::Message{"c:\\data already holds brisel1.enc, which the backup copy would "
                     "replace.  Replace it?",
                     "Restore Backup", ui::Icon::Question, ui::Buttons::YesNo, ui::Answer::No}));
    EXPECT_EQ(prompter.shown[1],
              (ui::Message{"No backup copy was put back.\n\nNot put back:\nbrisel1.enc was left "
                           "out: c:\\data already holds it.",
                           "Backups Not Restored", ui::Icon::Critical}));
    logic.selectAll();
    prompter.script = {ui::Answer::Yes};
    logic.restore();
    EXPECT_EQ(readHost(host("c:\\data") + "/brisel1.enc"), "the backup copy");
    EXPECT_EQ(closingText(), "1 backup copy was put back.");
}

} // namespace
} // namespace morvane::test
