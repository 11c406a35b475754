#include "common/FixedFolders.h"
#include "platform/RegionalFormat.h"
#include "selection/DirsFile.h"
#include "support/FakeControls.h"
#include "support/TempPrefix.h"
#include "support/TestHost.h"
#include "windowlogic/SelectedFoldersLogic.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>

namespace morvane::test
{
namespace
{

TEST(SummaryTextTest, CountsBytesAndMegabytesInTheRegionalFormat)
{
    const platform::NumberFormat english{',', '.'};
    const platform::NumberFormat german{'.', ','};
    const struct {
        std::int64_t files;
        std::int64_t bytes;
        platform::NumberFormat format;
        const char* text;
    } cases[] = {
        {0, 0, english, " 0 Files containing 0 bytes (0.00 meg)"},
        {3, 503'000, english, " 3 Files containing 503,000 bytes (0.49 meg)"},
        {1, 1'024'000, english, " 1 Files containing 1,024,000 bytes (1.00 meg)"},
        {1, 1'048'576, english, " 1 Files containing 1,048,576 bytes (1.02 meg)"},
        // Beyond what a single-precision total could count exactly.
        {2, 16'777'217, english, " 2 Files containing 16,777,217 bytes (16.38 meg)"},
        {7, 5'000'000'000'000, german,
         " 7 Files containing 5.000.000.000.000 bytes (4.882.812,50 meg)"},
        {3, 503'000, german, " 3 Files containing 503.000 bytes (0,49 meg)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SummaryText(c.files, c.bytes, c.format), c.text);
}

// The user's regional settings decide the characters, whatever the process's locale is.
TEST(SummaryTextTest, RegionalFormatFollowsTheEnvironment)
{
    MORVANE_LINUX_ONLY("the regional settings come from LC_ALL there; Windows keeps them per user");
    const char* saved = std::getenv("LC_ALL");
    const std::string before = saved ? saved : "";
    const struct {
        const char* locale;
        platform::NumberFormat format;
    } cases[] = {{"en_US.UTF-8", {',', '.'}}, {"de_DE.UTF-8", {'.', ','}}};
    int checked = 0;
    for (const auto& c : cases) {
        if (std::setlocale(LC_NUMERIC, c.locale) == nullptr)
            continue; // not installed on this machine (tools/install-deps.sh generates both)
        ++checked;
        std::setlocale(LC_NUMERIC, "C");
        SetEnvironment("LC_ALL", c.locale);
        const auto format = platform::RegionalNumberFormat();
        EXPECT_EQ(format.grouping, c.format.grouping) << c.locale;
        EXPECT_EQ(format.decimal, c.format.decimal) << c.locale;
    }
    if (saved)
        SetEnvironment("LC_ALL", before);
    else
        UnsetEnvironment("LC_ALL");
    if (checked == 0)
        GTEST_SKIP() << "neither en_US.UTF-8 nor de_DE.UTF-8 is installed";
}

class SelectedFoldersTest : public TempPrefixTest
{
protected:
    void SetUp() override
    {
        TempPrefixTest::SetUp();
        ASSERT_TRUE(EnsureFixedFolders().ok());
        writeHost(host("c:\\data") + "/a", std::string(1'000, 'a'));
        writeHost(host("c:\\data") + "/b", std::string(2'000, 'b'));
        writeHost(host("c:\\data") + "/c", std::string(500'000, 'c'));
        writeHost(host("c:\\data") + "/.hidden", "not counted");
        writeHost(host("c:\\data") + "/sub/inner", "not counted");
        writeRecordedContainer("c:\\other", "brisel2.enc", std::string(10, 'x'));
        // A System is in place: the list alone decides whether Encrypt and Decrypt are enabled.
        logic.setSystemPresent(true);
    }

    std::string dirsDat() { return readHost(host("c:\\brisel\\hard\\dirs.dat")); }

    FakeListBox list;
    FakeButton encrypt, decrypt;
    FakeLabel statusLine{"Label1"};
    FakeTextBox currentPath;
    FakePrompter prompter;
    SelectedFoldersLogic logic{{.selectedFolders = list,
                                .encryptButton = encrypt,
                                .decryptButton = decrypt,
                                .statusLine = statusLine,
                                .currentPath = currentPath},
                               prompter,
                               {',', '.'}};
};

TEST_F(SelectedFoldersTest, AddCountsSavesAndEnablesTheCipherButtons)
{
    encrypt.setEnabled(false);
    currentPath.setText("C:\\Data");
    logic.addCurrentPath(false);
    EXPECT_EQ(list.items(), std::vector<std::string>{"C:\\Data"});
    EXPECT_TRUE(encrypt.enabled() && decrypt.enabled());
    EXPECT_EQ(dirsDat(), "C:\\Data\r\n");
    EXPECT_EQ(statusLine.painted.back(), " 3 Files containing 503,000 bytes (0.49 meg)");

    // The same text again: nothing at all; refused folders: the message, nothing else.
    logic.addCurrentPath(false);
    for (const char* refused : {"C:\\", "c:\\brisel\\hard\\temp"}) {
        currentPath.setText(refused);
        logic.addCurrentPath(false);
    }
    EXPECT_EQ(list.items(), std::vector<std::string>{"C:\\Data"});
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[0].title, "Cannot Process Folder");
    EXPECT_EQ(prompter.shown[0].icon, ui::Icon::None);
    EXPECT_EQ(dirsDat(), "C:\\Data\r\n");
}

// Picked in the tree or dropped: a path that dirs.dat could not keep as one line is refused, so
// that the saved list never grows an entry (`h:`) out of one folder's name; so is a folder whose
// name ends in a state mark, which the list would take off and act on another folder.
TEST_F(SelectedFoldersTest, FoldersTheListCannotHoldAreRefused)
{
    currentPath.setText("C:\\Data");
    logic.addCurrentPath(false);
    const struct {
        const char* folder;
        bool dropped;
        const char* text;
    } cases[] = {
        {"c:\\inbox\nh:", false, UnlistableFolderText},
        {"c:\\inbox\rh:", true, UnlistableFolderText},
        {"c:\\tab\there", false, UnlistableFolderText},
        {"c:\\bell\a", true, UnlistableFolderText},
        {"c:\\Data\\Photos (decrypted)", false, MarkedFolderText},
        {"c:\\Data\\Photos (encrypted)", true, MarkedFolderText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        prompter.shown.clear();
        if (c.dropped) {
            logic.addFolder(c.folder, false);
        } else {
            currentPath.setText(c.folder);
            logic.addCurrentPath(false);
        }
        EXPECT_EQ(list.items(), std::vector<std::string>{"C:\\Data"});
        EXPECT_EQ(prompter.shown, (std::vector<ui::Message>{{c.text, UnlistableFolderTitle}}));
        EXPECT_EQ(dirsDat(), "C:\\Data\r\n");
    }
}

// A saved list that cannot be read (here: larger than any the program writes) is kept aside,
// never written over; the list starts empty, and says so.
TEST_F(SelectedFoldersTest, AnUnreadableSavedListIsKeptAside)
{
    const std::string saved = host("c:\\brisel\\hard\\dirs.dat");
    writeHost(saved, "c:\\data\r\n");
    const auto length = (std::uintmax_t{16} << 20) + 1;
    std::filesystem::resize_file(saved, length); // sparse
    logic.load();
    EXPECT_TRUE(list.items().empty());
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].title, "Saved List");
    EXPECT_NE(prompter.shown[0].text.find("kept as dirs-unreadable.dat"), std::string::npos)
        << prompter.shown[0].text;
    const std::string aside = host("c:\\brisel\\hard\\dirs-unreadable.dat");
    EXPECT_EQ(std::filesystem::file_size(aside), length);
    logic.addFolder("c:\\data", false);
    EXPECT_EQ(dirsDat(), "c:\\data\r\n");
    EXPECT_EQ(std::filesystem::file_size(aside), length);
}

TEST_F(SelectedFoldersTest, NoCurrentPathAsksForAFolderFirst)
{
    logic.addCurrentPath(false);
    EXPECT_TRUE(list.items().empty());
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].title, NoFolderPickedTitle);
}

TEST_F(SelectedFoldersTest, DeleteUncountsAndDisablesWhenEmpty)
{
    for (const char* folder : {"c:\\data", "c:\\other", "c:\\gone"})
        logic.addFolder(folder, false);
    EXPECT_EQ(statusLine.text(), " 4 Files containing 503,010 bytes (0.49 meg)");
    list.setSelected(0, true);
    list.setSelected(2, true);
    logic.deleteSelected();
    EXPECT_EQ(list.items(), std::vector<std::string>{"c:\\other"});
    EXPECT_EQ(statusLine.text(), " 1 Files containing 10 bytes (0.00 meg)");
    EXPECT_EQ(dirsDat(), "c:\\other\r\n");
    EXPECT_TRUE(encrypt.enabled());

    logic.deleteSelected(); // nothing selected: nothing removed, the list saved as it is
    EXPECT_EQ(list.items(), std::vector<std::string>{"c:\\other"});
    logic.selectAll();
    logic.deleteSelected();
    EXPECT_TRUE(list.items().empty());
    EXPECT_FALSE(encrypt.enabled() || decrypt.enabled());
    EXPECT_EQ(dirsDat(), "");
    EXPECT_EQ(statusLine.text(), " 0 Files containing 0 bytes (0.00 meg)");
}

TEST_F(SelectedFoldersTest, SelectAllAndResetTouchOnlyTheSelection)
{
    logic.addFolder("c:\\data", false);
    logic.addFolder("c:\\other", false);
    const std::string saved = dirsDat();
    logic.selectAll();
    EXPECT_TRUE(list.selected(0) && list.selected(1));
    logic.reset();
    EXPECT_FALSE(list.selected(0) || list.selected(1));
    EXPECT_EQ(dirsDat(), saved);
}

TEST_F(SelectedFoldersTest, LoadMarksCountsAndTreatsMissingDrivesAsEmpty)
{
    writeHost(host("c:\\brisel\\hard\\dirs.dat"), "c:\\data\r\nc:\\other\r\nq:\\away\r\n");
    logic.load();
    EXPECT_EQ(list.items(),
              (std::vector<std::string>{"c:\\data (decrypted)", "c:\\other (encrypted)",
                                        "q:\\away (decrypted)"}));
    EXPECT_EQ(logic.summary().totalFiles(), 4);
    EXPECT_EQ(logic.summary().totalBytes(), 503'010);
    EXPECT_TRUE(encrypt.enabled());
}

// A folder the list holds is not added again: not beside its marked entry after a restart, nor
// spelled another way (another letter case where the disk holds one such folder, slashes, a
// trailing separator).
TEST_F(SelectedFoldersTest, OneFolderIsOneEntryHoweverItIsSpelled)
{
    writeHost(host("c:\\brisel\\hard\\dirs.dat"), "c:\\data\r\nc:\\other\r\n");
    logic.load();
    const std::vector<std::string> loaded = list.items();
    for (const char* again : {"c:\\data", "C:\\DATA", "c:/data/", "c:\\other\\", "C:\\Other"}) {
        SCOPED_TRACE(again);
        logic.addFolder(again, false);
        EXPECT_EQ(list.items(), loaded);
    }
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(dirsDat(), "c:\\data\r\nc:\\other\r\n");
}

// After an encryption the folder is counted as it is then, once.
TEST_F(SelectedFoldersTest, RecountReplacesAFoldersCount)
{
    logic.addFolder("c:\\data", false);
    std::filesystem::remove(host("c:\\data") + "/c");
    logic.recount("c:\\data (encrypted)");
    EXPECT_EQ(logic.summary().totalFiles(), 2);
    EXPECT_EQ(logic.summary().totalBytes(), 3'000);
    list.setItem(0, "c:\\data (encrypted)");
    logic.selectAll();
    logic.deleteSelected();
    EXPECT_EQ(logic.summary().totalFiles(), 0);
    EXPECT_EQ(logic.summary().totalBytes(), 0);
}

} // namespace
} // namespace morvane::test
