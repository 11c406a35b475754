/*
 * Tests FolderTree by driving it against fake tree, label and text box controls over a temporary
 * prefix whose drives and folders SetUp builds on disk. The fixture is parameterised on whether
 * names fold case, so each test runs once with names as held and once in proper case. SetUp must
 * finish creating folders and installing the drive map before any test calls listDrives, because
 * the tree reads the prefix through that map. Some tests pass their own typeOf and labelOf probes
 * to imitate drives this machine lacks. ProperCase is also tested on its own.
 */
#include "windowlogic/FolderTree.h"

#include "platform/DriveInfo.h"
#include "platform/DriveMap.h"
#include "support/FakeControls.h"
#include "support/TempPrefix.h"
#include "support/TestHost.h"

#include <filesystem>

namespace morvane::test
{
namespace
{

namespace fs = std::filesystem;

// Collects the shown text of each node in the order given, so a comparison checks both the names
// and their order.
std::vector<std::string> TextsOf(const ui::TreeView& tree,
                                 const std::vector<ui::TreeView::Node>& nodes)
{
    std::vector<std::string> texts;
    for (const auto node : nodes)
        texts.push_back(tree.nodes().text(node));
    return texts;
}

// Looks only at direct children of parent and matches the shown text exactly, case included. On no
// match it records a non-fatal failure and returns parent, so the test goes on and later checks on
// that node fail instead.
ui::TreeView::Node ChildNamed(const ui::TreeView& tree, ui::TreeView::Node parent,
                              const std::string& text)
{
    for (const auto node : tree.nodes().children(parent)) {
        if (tree.nodes().text(node) == text)
            return node;
    }
    ADD_FAILURE() << "no child " << text;
    return parent;
}

// A prefix whose drives are c: and d: only (d: labelled), with a few folders; the tree shows
// names as a host that folds case does (in proper case) or as one that keeps it (as held), by
// the parameter.
class FolderTreeTest : public TempPrefixTest, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        TempPrefixTest::SetUp();
        const std::string devices = prefix() + "/dosdevices";
        // Taking away h: and z: leaves c: and the d: added below as the only drives.
        RemoveDrive(prefix(), 'h');
        RemoveDrive(prefix(), 'z');
        fs::create_directories(prefix() + "/drive_d");
        AddDrive(prefix(), 'd', "../drive_d");
        // The label file's name takes a colon after the letter except on Windows; its text carries
        // a trailing newline that the listed label drops.
        writeHost(devices + (OnWindows ? "/d.label" : "/d:.label"), "DATA disk\n");
        // c: has no label (its default one taken away); its folders, in the file system's own
        // order and case.
        fs::remove(devices + (OnWindows ? "/c.label" : "/c:.label"));
        // Created in mixed case and in no sorted order, so the tests can check the tree's own
        // sorting and casing rather than the creation order.
        for (const char* folder : {"windows", "my documents", "Program Files", "WINNT", "apps"})
            fs::create_directories(host("c:\\") + "/" + folder);
        fs::create_directories(host("c:\\") + "/Program Files/Common Files");
        // A dot folder and a plain file exist only so the listing can be shown to leave them out.
        fs::create_directories(host("c:\\") + "/.hidden");
        writeHost(host("c:\\") + "/file.txt", "not a folder");
        if (!OnWindows) // links are not listed (Windows lets no ordinary user make one)
            fs::create_directory_symlink(host("c:\\") + "/apps", host("c:\\") + "/link");
        fs::create_directories(prefix() + "/drive_d/zeta/inner");
        // The map is opened last so that it sees d:, both label changes and every folder; a failed
        // open stops SetUp before UseDrives is reached.
        auto map = platform::DriveMap::Open(prefix());
        ASSERT_TRUE(map.ok());
        platform::UseDrives(std::move(*map));
    }

    std::vector<std::string> textsOf(const std::vector<ui::TreeView::Node>& nodes) const
    {
        return TextsOf(tree, nodes);
    }

    ui::TreeView::Node childNamed(ui::TreeView::Node parent, const std::string& text) const
    {
        return ChildNamed(tree, parent, text);
    }

    // A name as this test's tree shows it.
    std::string shown(const char* held, const char* proper) const
    {
        // For example, shown("apps", "Apps") gives "Apps" in the Proper run and "apps" in the
        // AsHeld run.
        return GetParam() ? proper : held;
    }

    FakeTreeView tree;
    FakeLabel statusLine{"Label1"};
    FakeTextBox currentPath;
    // Declared after the three fakes, so by the language's member order they are built before the
    // FolderTree is given them.
    FolderTree logic{{.folderTree = tree, .statusLine = statusLine, .currentPath = currentPath},
                     {.namesFoldCase = GetParam()}};
};

// Names the two runs of each test AsHeld (false) and Proper (true).
INSTANTIATE_TEST_SUITE_P(NameCase, FolderTreeTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Proper" : "AsHeld"; });

TEST_P(FolderTreeTest, ListsTheMappedDrivesWithTheirFirstLevelInOrder)
{
    logic.listDrives();
    const auto drives = tree.nodes().topLevel();
    ASSERT_EQ(textsOf(drives),
              (std::vector<std::string>{" (C:)", shown("DATA disk", "Data Disk") + " (D:)"}));
    EXPECT_EQ(tree.nodes().driveOf(drives[0]), 'C');
    EXPECT_EQ(tree.nodes().driveOf(drives[1]), 'D');
    // Folders only, hidden ones and links left out, sorted ignoring case.
    EXPECT_EQ(textsOf(tree.nodes().children(drives[0])),
              (std::vector<std::string>{shown("apps", "Apps"),
                                        shown("my documents", "My Documents"), "Program Files",
                                        shown("windows", "Windows"), shown("WINNT", "Winnt")}));
    // Index 0 is apps because sorting ignores case: apps, my documents, Program Files, windows,
    // WINNT.
    const auto apps = tree.nodes().children(drives[0])[0];
    EXPECT_EQ(tree.nodes().picture(apps, false), ui::TreePicture::Folder);
    EXPECT_EQ(tree.nodes().picture(apps, true), ui::TreePicture::OpenFolder);
    EXPECT_EQ(tree.nodes().driveOf(apps), 'C');
    EXPECT_EQ(textsOf(tree.nodes().children(drives[1])),
              std::vector<std::string>{shown("zeta", "Zeta")});
    // Not a level deeper until asked.
    EXPECT_TRUE(tree.nodes().children(childNamed(drives[0], "Program Files")).empty());
    // text holds only the last message, while painted records every one, one per drive in letter
    // order.
    EXPECT_EQ(statusLine.text(), "Examining D: Drive ....");
    EXPECT_EQ(statusLine.painted,
              (std::vector<std::string>{"Examining C: Drive ....", "Examining D: Drive ...."}));
    // The expected picture follows the host's real type for C:: RamDrive for a RAM disk, otherwise
    // FixedDrive.
    const auto type = platform::TypeOfDrive('C');
    EXPECT_EQ(tree.nodes().picture(drives[0], false), type == platform::DriveType::RamDisk
                                                          ? ui::TreePicture::RamDrive
                                                          : ui::TreePicture::FixedDrive);
}

TEST_P(FolderTreeTest, ClicksReadSubFoldersOnceAndSetTheCurrentPath)
{
    logic.listDrives();
    const auto c = tree.nodes().topLevel()[0];
    EXPECT_EQ(currentPath.text(), "") << "nothing is current before the first click";
    logic.nodeClick(c);
    EXPECT_EQ(currentPath.text(), "C:\\");
    // A node's subfolders are read when it is clicked, so Program Files gets its Common Files
    // child here.
    const auto programs = childNamed(c, "Program Files");
    logic.nodeClick(programs);
    EXPECT_EQ(currentPath.text(), "C:\\Program Files");
    ASSERT_EQ(textsOf(tree.nodes().children(programs)), std::vector<std::string>{"Common Files"});
    const auto common = tree.nodes().children(programs)[0];
    logic.nodeClick(common);
    EXPECT_EQ(currentPath.text(), "C:\\Program Files\\Common Files");
    EXPECT_EQ(NodePath(tree.nodes(), common), "C:\\Program Files\\Common Files");
    // The current path is built from the shown text, so in the Proper run it reads C:\Winnt.
    logic.nodeClick(childNamed(c, shown("WINNT", "Winnt")));
    EXPECT_EQ(currentPath.text(), shown("C:\\WINNT", "C:\\Winnt"));

    // A folder created under a node that has children shows only after F5.
    fs::create_directories(host("c:\\") + "/Program Files/Added");
    // A node that already has children is not read again, so the new Added folder stays hidden and
    // the count stays at 1.
    logic.nodeClick(programs);
    EXPECT_EQ(tree.nodes().children(programs).size(), 1u);
    // Refresh rebuilds the nodes, so the test looks Program Files up again instead of reusing the
    // old node.
    logic.refresh();
    const auto again = childNamed(tree.nodes().topLevel()[0], "Program Files");
    logic.nodeClick(again);
    // Added now sorts before Common Files.
    EXPECT_EQ(textsOf(tree.nodes().children(again)),
              (std::vector<std::string>{"Added", "Common Files"}));
    EXPECT_EQ(currentPath.text(), "C:\\Program Files") << "F5 leaves the current path";
}

TEST_P(FolderTreeTest, ExpandReadsOneLevelAheadAndSelectsTheNode)
{
    logic.listDrives();
    const auto c = tree.nodes().topLevel()[0];
    // Expanding C: reads its children's children too: Program Files gets Common Files, while apps,
    // empty on disk, gets none.
    logic.expand(c);
    EXPECT_EQ(currentPath.text(), "C:\\");
    EXPECT_EQ(tree.selectedNode(), c);
    EXPECT_EQ(tree.nodes().children(childNamed(c, "Program Files")).size(), 1u);
    EXPECT_TRUE(tree.nodes().children(childNamed(c, shown("apps", "Apps"))).empty());
}

TEST_P(FolderTreeTest, RefreshRebuildsTheTree)
{
    logic.listDrives();
    logic.nodeClick(childNamed(tree.nodes().topLevel()[0], "Program Files"));
    // This count includes Common Files, which the click above read.
    const int nodes = tree.nodes().count();
    logic.refresh();
    // Refresh returns the tree to what listDrives alone builds, one node fewer here.
    EXPECT_EQ(tree.nodes().count(), nodes - 1) << "the folders read since are dropped";
    EXPECT_EQ(statusLine.text(), "Examining D: Drive ....");
}

// Drives this machine lacks, through the probe: a floppy A: shown by its letter and not read
// until clicked, a CD-ROM D: and letters without a drive not listed, the others by their label.
TEST_P(FolderTreeTest, DriveTypesDecideWhatIsListedAndRead)
{
    // A tree of its own keeps the fixture's tree out of this test, while the status line and path
    // box are shared.
    FakeTreeView drives;
    std::vector<char> labelsRead;
    FolderTree probed({.folderTree = drives, .statusLine = statusLine, .currentPath = currentPath},
                      {.typeOf =
                           [](char letter) {
                               // Every letter other than A, C and D reports no root directory, so
                               // it is left out of the list.
                               switch (letter) {
                               case 'A':
                                   return platform::DriveType::Removable;
                               case 'C':
                                   return platform::DriveType::Fixed;
                               case 'D':
                                   return platform::DriveType::CdRom;
                               default:
                                   return platform::DriveType::NoRootDir;
                               }
                           },
                       .labelOf =
                           [&labelsRead](char letter) {
                               // Records each letter whose label is asked for, so the test can
                               // show which drives were touched.
                               labelsRead.push_back(letter);
                               return std::string(letter == 'C' ? "SYSTEM" : "");
                           },
                       .namesFoldCase = GetParam()});
    probed.listDrives();
    const auto top = drives.nodes().topLevel();
    // Only A: and C: are listed: D: is a CD-ROM and every other letter has no root directory.
    ASSERT_EQ(top.size(), 2u);
    // A removable drive is shown by its letter alone, with no leading space, unlike the unlabelled
    // C: in the first test.
    EXPECT_EQ(drives.nodes().text(top[0]), "(A:)");
    EXPECT_EQ(drives.nodes().driveOf(top[0]), 'A');
    EXPECT_EQ(drives.nodes().picture(top[0], false), ui::TreePicture::RemovableDrive);
    EXPECT_EQ(drives.nodes().text(top[1]), shown("SYSTEM", "System") + " (C:)");
    EXPECT_EQ(drives.nodes().picture(top[1], false), ui::TreePicture::FixedDrive);
    EXPECT_EQ(labelsRead, std::vector<char>{'C'}) << "a removable drive is not touched";
    EXPECT_TRUE(drives.nodes().children(top[0]).empty());
    // C:'s first level comes from the prefix's real c: folders, which the probes do not replace.
    EXPECT_FALSE(drives.nodes().children(top[1]).empty());
    EXPECT_EQ(statusLine.painted, std::vector<std::string>{"Examining C: Drive ...."});
    // A click on the floppy with no disk: no children, and its root becomes current.
    probed.nodeClick(top[0]);
    EXPECT_TRUE(drives.nodes().children(top[0]).empty());
    EXPECT_EQ(currentPath.text(), "A:\\");
}

// A label is read from a file and may hold anything; the path of a node is its drive's all the
// same.
TEST_P(FolderTreeTest, ALabelDoesNotChangeThePathOfItsDrive)
{
    // The labels hold a colon, a drive-like path with its own "(D:)", an opening parenthesis and
    // nothing at all; each must still give C: as the drive's path.
    for (const char* label : {"a:b", "C:\\x (D:)", "(", ""}) {
        SCOPED_TRACE(label);
        FakeTreeView drives;
        FolderTree probed(
            {.folderTree = drives, .statusLine = statusLine, .currentPath = currentPath},
            {.typeOf =
                 [](char letter) {
                     return letter == 'C' ? platform::DriveType::Fixed
                                          : platform::DriveType::NoRootDir;
                 },
             .labelOf = [label](char) { return std::string(label); },
             .namesFoldCase = GetParam()});
        probed.listDrives();
        ASSERT_EQ(drives.nodes().topLevel().size(), 1u);
        const auto c = drives.nodes().topLevel()[0];
        // A drive node's path has no trailing backslash, while clicking the drive makes "C:\"
        // current.
        EXPECT_EQ(NodePath(drives.nodes(), c), "C:");
        const auto programs = ChildNamed(drives, c, "Program Files");
        probed.nodeClick(programs);
        EXPECT_EQ(currentPath.text(), "C:\\Program Files");
        EXPECT_EQ(TextsOf(drives, drives.nodes().children(programs)),
                  std::vector<std::string>{"Common Files"});
    }
}

// The tree as this host's file system has it: where `notes` and `NOTES` are two folders, it
// shows both as the disk holds them, each leading to its own folder, and the current path names
// it so; where they are one, in proper case.
using FolderTreeHostTest = TempPrefixTest;

TEST_F(FolderTreeHostTest, TheHostDecidesHowNamesAreShown)
{
    const bool folds = platform::HostNamesFoldCase();
    // Only Windows is expected to fold case among the hosts these tests run on.
    EXPECT_EQ(folds, OnWindows);
    fs::create_directories(host("c:\\") + "/pair/notes/lower inside");
    // NOTES is made only where case is kept; on a folding host it would name the same folder as
    // notes.
    if (!folds)
        fs::create_directories(host("c:\\") + "/pair/NOTES/UPPER INSIDE");
    fs::create_directories(host("c:\\") + "/pair/sub folder/deeper \xc3\xb1");

    FakeTreeView tree;
    FakeLabel statusLine{"Label1"};
    FakeTextBox currentPath;
    FolderTree logic{{.folderTree = tree, .statusLine = statusLine, .currentPath = currentPath}};
    logic.listDrives();
    const auto c = tree.nodes().topLevel().at(0);
    // This label is the one the new prefix's label file holds, unlike the fixture prefix, whose c:
    // label is removed.
    EXPECT_EQ(tree.nodes().text(c), "Morvane (C:)") << "a new prefix's label, as its file says";
    logic.expand(c);
    // Expanded level by level so that pair's children and their own subfolders are read before the
    // clicks below.
    const auto pair = ChildNamed(tree, c, folds ? "Pair" : "pair");
    logic.expand(pair);
    const struct {
        const char* shown;
        const char* path;
        const char* inside;
    } cases[] = {{"NOTES", "C:\\pair\\NOTES", "UPPER INSIDE"},
                 {"notes", "C:\\pair\\notes", "lower inside"},
                 {"Notes", "C:\\Pair\\Notes", "Lower Inside"}};
    std::vector<std::string> expected;
    for (const auto& [shown, path, inside] : cases) {
        // A folding host runs only the Notes case; a host that keeps case runs NOTES and notes and
        // skips Notes.
        if (folds != (shown == std::string("Notes")))
            continue;
        SCOPED_TRACE(shown);
        expected.push_back(shown);
        const auto node = ChildNamed(tree, pair, shown);
        logic.nodeClick(node);
        EXPECT_EQ(currentPath.text(), path);
        EXPECT_EQ(TextsOf(tree, tree.nodes().children(node)), std::vector<std::string>{inside});
    }
    // The expected children follow the cases' order, NOTES before notes, with sub folder last.
    expected.push_back(folds ? "Sub Folder" : "sub folder");
    EXPECT_EQ(TextsOf(tree, tree.nodes().children(pair)), expected);
    const auto deeper = tree.nodes().children(ChildNamed(tree, pair, expected.back()));
    ASSERT_EQ(deeper.size(), 1u);
    logic.nodeClick(deeper[0]);
    // Every path part is taken from the shown text, so the whole path is proper-cased on a folding
    // host.
    EXPECT_EQ(currentPath.text(), folds ? "C:\\Pair\\Sub Folder\\Deeper \xc3\xb1"
                                        : "C:\\pair\\sub folder\\deeper \xc3\xb1");
}

TEST(ProperCaseTest, EachWordCapitalisedTheRestLower)
{
    // A double space is kept, only the letter after a space starts a new word (not one after a
    // hyphen or dot), empty input stays empty, and the last case's bytes come back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"my documents", "My Documents"},
        {"WINNT", "Winnt"},
        {"a  b", "A  B"},
        {"x-ray.files", "X-ray.files"},
        {"", ""},
        {"\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9"},
    };
    for (const auto& [text, cased] : cases)
        EXPECT_EQ(ProperCase(text), cased);
}

} // namespace
} // namespace morvane::test
