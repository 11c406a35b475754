/*
 * Drives the System menu's Copy, Restore and Delete through SystemMenuCopy, SystemMenuRestore and
 * SystemMenuDelete, handing each a MaintenanceServices of fakes and, for Restore and Delete, a
 * SystemDisplay over fake controls. Each test checks the messages shown, the busy pointer's
 * changes, the status line, the files on the host disk and, where given, the display left behind.
 * WatchingPrompter notes whether the pointer was busy at each message, and services() records
 * every folder pick and returns the path the test chose. CopySystemTo, RestoreSystemFrom,
 * DeleteSystemFiles, CreateNewSystem, WipeFile and TakeRunLock are called directly where a case is
 * plainer that way.
 */
#include "keysystem/SystemMaintenance.h"

#include "common/FixedFolders.h"
#include "keysystem/CreateSystem.h"
#include "keysystem/SystemFiles.h"
#include "support/FakeControls.h"
#include "support/TempPrefix.h"
#include "support/TestHost.h"
#include "support/TestSystem.h"
#include "windowlogic/CreateSystemLogic.h"
#include "windowlogic/SystemMenu.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace morvane::test
{
namespace
{

using Strings = std::vector<std::string>;
using Files = std::map<std::string, std::string>; // name -> bytes

// The expected messages are compared whole, every field given here included, so a change to any
// wording, title, icon or button set fails each test that uses them.
const ui::Message Copied{"System has been Copied.", "System Copied", ui::Icon::None,
                         ui::Buttons::Ok};
const ui::Message Restored{"System has been Restored.", "System Restored", ui::Icon::None,
                           ui::Buttons::Ok};
// Shown when the System folder's k1.dat still lists key files, before any folder is picked.
const ui::Message RestoreRefused{"A System is currently in place.  You should copy it (if you "
                                 "have not already) and Delete it before Restoring a System.",
                                 "System in Place", ui::Icon::None, ui::Buttons::Ok};
const ui::Message AreYouSure{
    "It is vital to use the Copy System option prior to taking this option. Proceeding with this "
    "option without first Copying your system files will render Brisel useless until your "
    "system files are restored.  Continue with Delete Option?",
    "Are You Sure?", ui::Icon::Question, ui::Buttons::YesNo, ui::Answer::No};
// Shown when k1.dat lists nothing, in place of AreYouSure; StillPresent follows it just as it
// follows a No.
const ui::Message NothingToDelete{"No System Files to Delete", "No Directory", ui::Icon::Critical,
                                  ui::Buttons::Ok};
const ui::Message StillPresent{"System is still present", "Aborted", ui::Icon::Information,
                               ui::Buttons::Ok};
const ui::Message Deleted{"System has been Deleted", "System Deleted", ui::Icon::Information,
                          ui::Buttons::Ok};

// What the main window puts back on the status line once a command is done with it.
const char* const Resting = "resting text";

// Notes with every message whether the busy pointer was showing.
class WatchingPrompter : public FakePrompter
{
public:
    explicit WatchingPrompter(const FakeWindow& window) : m_window(window) {}
    // Records the pointer state before passing on, so each entry says whether the pointer was busy
    // while that message was up; the message itself is still handled as by any FakePrompter.
    ui::Answer ask(const ui::Message& message) override
    {
        busyAtMessage.push_back(m_window.busy());
        return FakePrompter::ask(message);
    }
    // One entry per message, in the same order as the shown list.
    std::vector<bool> busyAtMessage;

private:
    const FakeWindow& m_window;
};

class SystemMaintenanceTest : public TempPrefixTest
{
protected:
    void SetUp() override
    {
        TempPrefixTest::SetUp();
        ASSERT_TRUE(EnsureFixedFolders().ok());
    }

    // showRestingStatus sets the Resting text, so a status line ending on it shows that the
    // command handed the line back; pickPath notes the mode it was asked for and returns pick,
    // where an empty pick stands for a cancelled choice.
    MaintenanceServices services()
    {
        return {.prompter = prompter,
                .window = window,
                .statusLine = statusLine,
                .showRestingStatus = [this] { statusLine.setText(Resting); },
                .pickPath =
                    [this](PickMode mode) {
                        picked.push_back(mode);
                        return pick;
                    }};
    }
    SystemDisplay display()
    {
        return {.systemNameLine = systemNameLine,
                .key1Box = key1Box,
                .key2Box = key2Box,
                .key3Box = key3Box};
    }

    std::filesystem::path systemFolder() const { return host(SystemFolder); }
    // The plain files of a host folder with their bytes (hidden and sub folders left out).
    static Files FilesIn(const std::filesystem::path& folder)
    {
        Files files;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            // Keyed by name in a std::map, so two folders compare equal whatever order the listing
            // gave; names starting with '.' and anything that is not a regular file are left out.
            if (entry.is_regular_file() && name[0] != '.')
                files[name] = readHost(entry.path().string());
        }
        return files;
    }
    // Names come in the map's byte order, in which uppercase letters sort before lowercase, as the
    // list checked after createSystem shows.
    static Strings Names(const Files& files)
    {
        Strings names;
        for (const auto& [name, bytes] : files)
            names.push_back(name);
        return names;
    }
    void writeSystemFile(const std::string& name, std::string_view bytes) const
    {
        writeHost((systemFolder() / name).string(), bytes);
    }
    // A small created System with some other files beside it.
    void createSystem()
    {
        // Runs CreateSystemLogic with three key-1 files, depth 5, seven key-2 and nine key-3
        // records and the name "Kept, with a comma", expecting it to end with the single "New
        // System in Place" message.
        FakeTextBox name("Kept, with a comma"), key1("3"), depth("5"), key2("7"), key3("9");
        FakeLabel label;
        FakeProgressBar bar;
        FakeButton low, medium, high, createButton, exitButton;
        FakePrompter quiet;
        FakeWindow busy;
        SecureRandomSource random;
        CreateSystemLogic create({.nameBox = name,
                                  .key1FilesBox = key1,
                                  .depthBox = depth,
                                  .key2RecordsBox = key2,
                                  .key3RecordsBox = key3,
                                  .phaseLabel = label,
                                  .progressBar = bar,
                                  .lowOption = low,
                                  .mediumOption = medium,
                                  .highOption = high,
                                  .createButton = createButton,
                                  .exitButton = exitButton},
                                 {.prompter = quiet,
                                  .window = busy,
                                  .close = [] {},
                                  .systemCreated = [] {},
                                  .random = random});
        create.createSystem();
        ASSERT_EQ(quiet.shown.size(), 1u);
        ASSERT_EQ(quiet.shown[0].title, "New System in Place");
    }
    // Unlike the LoadSystem tests' check, only the last paint must be the no-System text, since an
    // earlier load in the same test may have painted before it.
    void expectDisplayShowsNoSystem()
    {
        EXPECT_EQ(systemNameLine.text(), "No System Present");
        ASSERT_FALSE(systemNameLine.painted.empty());
        EXPECT_EQ(systemNameLine.painted.back(), "No System Present");
        for (FakeComboBox* box : {&key1Box, &key2Box, &key3Box}) {
            EXPECT_TRUE(box->items().empty());
            EXPECT_EQ(box->text(), "");
            EXPECT_FALSE(box->enabled());
        }
    }

    // window must stay declared before prompter: members are initialised in declaration order and
    // prompter keeps a reference to window.
    FakeWindow window;
    WatchingPrompter prompter{window};
    FakeLabel statusLine, systemNameLine;
    FakeComboBox key1Box, key2Box, key3Box;
    // What pickPath returns; an empty string ends Copy and Restore without a word.
    std::string pick;
    std::vector<PickMode> picked;
};

TEST_F(SystemMaintenanceTest, CopyPutsEveryPlainFileIntoThePickedFolder)
{
    WriteTestSystem({.depth = 4, .key1Files = 2, .k2Records = 3, .k3Records = 3});
    writeSystemFile("notes.txt", "not a System file");
    writeSystemFile(".hidden", "never copied");
    std::filesystem::create_directories(systemFolder() / "sub");
    const Files system = FilesIn(systemFolder());
    // Seven files from a System with two key-1 files, plus notes.txt; .hidden and the sub folder
    // are left out by FilesIn.
    ASSERT_EQ(system.size(), 8u);

    // A folder without a trailing backslash gets one; a drive root keeps its only one.
    const struct {
        const char* picked;
        std::string hostFolder;
    } cases[] = {{"c:\\Keys", prefix() + "/drive_c/Keys"}, {"h:\\", prefix() + "/home"}};
    // c: maps to the prefix's drive_c folder and h: to its home folder; each host folder is made
    // before its pick.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picked);
        std::filesystem::create_directories(c.hostFolder);
        prompter.shown.clear();
        window.pointer.clear();
        statusLine.painted.clear();
        pick = c.picked;
        picked.clear();
        SystemMenuCopy(services());

        EXPECT_EQ(picked, std::vector<PickMode>{PickMode::CopySystem});
        EXPECT_EQ(prompter.shown, std::vector<ui::Message>{Copied});
        // The message appears only once the busy pointer is gone, which window.pointer shows was
        // set once and cleared once.
        EXPECT_EQ(prompter.busyAtMessage.back(), false);
        EXPECT_EQ(window.pointer, (std::vector<bool>{true, false}));
        // Only the progress text is painted; the Resting text set afterwards through
        // showRestingStatus is not among the paints.
        EXPECT_EQ(statusLine.painted, (Strings{"Copying System Data..."}));
        EXPECT_EQ(statusLine.text(), Resting);
        EXPECT_EQ(FilesIn(c.hostFolder), system);
        EXPECT_FALSE(std::filesystem::exists(c.hostFolder + "/.hidden"));
        for (const auto& [name, bytes] : system)
            EXPECT_TRUE(IsOwnerOnly(c.hostFolder + "/" + name)) << name;
        // The source folder is left as it was, and Copy never paints the System name line.
        EXPECT_EQ(FilesIn(systemFolder()), system);
    }
    EXPECT_TRUE(systemNameLine.painted.empty());
}

// A folder that already holds System files may hold the only copy of another System: Copy asks,
// naming them and the risk, before anything is copied, and copies nothing unless told Yes.
TEST_F(SystemMaintenanceTest, CopyOverSystemFilesAsksFirst)
{
    WriteTestSystem({.depth = 3, .key1Files = 1, .k2Records = 1, .k3Records = 1});
    const Files system = FilesIn(systemFolder());
    const std::string keys = prefix() + "/drive_c/Keys";
    // Only K101.bin and k2.dat are named: notes.txt is no System file.
    const ui::Message question{
        "c:\\Keys already holds System files: K101.bin and k2.dat.  Copying the System replaces "
        "them.  If they are a copy of another System, whatever was encrypted with that System can "
        "no longer be decrypted.  Replace them?",
        "Replace System Files?", ui::Icon::Question, ui::Buttons::YesNo, ui::Answer::No};
    const ui::Message notCopied{"Nothing was copied: c:\\Keys keeps the System files it held.",
                                "System Not Copied", ui::Icon::Information};
    // On No the pointer shows busy once and is then set normal twice; on Yes it goes busy a second
    // time after the answer.
    const struct {
        ui::Answer answer;
        ui::Message told;
        std::vector<bool> pointer;
    } cases[] = {
        {ui::Answer::No, notCopied, {true, false, false}},
        {ui::Answer::Yes, Copied, {true, false, true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.told.title);
        std::filesystem::remove_all(keys);
        const Files earlier = {{"K101.bin", "of another System"},
                               {"k2.dat", "of another System"},
                               {"notes.txt", "not a System file"}};
        for (const auto& [name, bytes] : earlier)
            writeHost(keys + "/" + name, bytes);
        prompter.shown.clear();
        prompter.busyAtMessage.clear();
        prompter.script = {c.answer};
        window.pointer.clear();
        pick = "c:\\Keys";
        SystemMenuCopy(services());

        EXPECT_EQ(prompter.shown, (std::vector<ui::Message>{question, c.told}));
        // Both the question and the outcome are shown while the pointer is normal.
        EXPECT_EQ(prompter.busyAtMessage, (std::vector<bool>{false, false}));
        EXPECT_EQ(window.pointer, c.pointer);
        EXPECT_EQ(statusLine.text(), Resting);
        Files expected = earlier;
        // On Yes the System's files replace and join the earlier ones, and notes.txt, which the
        // System lacks, remains.
        if (c.answer == ui::Answer::Yes) {
            for (const auto& [name, bytes] : system)
                expected[name] = bytes;
        }
        EXPECT_EQ(FilesIn(keys), expected);
    }
}

// Without a whole System there is nothing to copy: refused before a folder is picked.
TEST_F(SystemMaintenanceTest, CopyWithoutAWholeSystemIsRefusedBeforeThePick)
{
    const ui::Message noSystem{"There is no System to copy.  Create a System or restore one "
                               "first.",
                               "No System"};
    // k1.dat holding 0 beside an unrelated file is what Delete leaves, and counts as no System,
    // the same as an empty folder.
    const struct {
        const char* what;
        Files files; // the system folder's
        ui::Message told;
    } cases[] = {
        {"an empty system folder", {}, noSystem},
        {"what Delete leaves", {{"k1.dat", " 0\r\n"}, {"notes.txt", "no key"}}, noSystem},
        {"a System without k2.dat",
         {}, // filled below
         {"The System in place is not whole: c:\\brisel\\hard\\system\\ lacks k2.dat.  "
          "Nothing was copied.",
          "System Incomplete"}},
    };
    const std::string keys = prefix() + "/drive_c/Keys";
    std::filesystem::create_directories(keys);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(systemFolder());
        std::filesystem::create_directories(systemFolder());
        // The third case is a whole test System less its k2.dat; its message names the System
        // folder with a trailing backslash.
        if (c.told.title == "System Incomplete") {
            WriteTestSystem({.depth = 3, .key1Files = 1, .k2Records = 1, .k3Records = 1});
            std::filesystem::remove(systemFolder() / "k2.dat");
        }
        for (const auto& [name, bytes] : c.files)
            writeSystemFile(name, bytes);
        const Files before = FilesIn(systemFolder());
        prompter.shown.clear();
        picked.clear();
        pick = "c:\\Keys";
        SystemMenuCopy(services());
        EXPECT_EQ(prompter.shown, std::vector<ui::Message>{c.told});
        // No pick was asked for, the pointer never changed and nothing was painted.
        EXPECT_TRUE(picked.empty());
        EXPECT_TRUE(FilesIn(keys).empty());
        EXPECT_EQ(FilesIn(systemFolder()), before);
        EXPECT_TRUE(window.pointer.empty());
        EXPECT_TRUE(statusLine.painted.empty());
    }
}

// The copy is checked for every System file: here a K1 file that k1.dat lists under a hidden
// name, which no listing of the folder returns, is left behind.
TEST_F(SystemMaintenanceTest, CopyIsReportedOnlyWhenEveryFileArrived)
{
    WriteTestSystem({.depth = 3, .key1Files = 1, .k2Records = 1, .k3Records = 1});
    // The second entry names ".K102", whose file ".K102.bin" starts with a dot like the names
    // FilesIn skips; it holds K101.bin's bytes, so only its name sets it apart.
    writeSystemFile("k1.dat", " 2 \r\nK101\r\nBinary\r\nn1\r\n.K102\r\nBinary\r\nn2\r\n");
    writeSystemFile(".K102.bin", readHost((systemFolder() / "K101.bin").string()));
    const std::string keys = prefix() + "/drive_c/Keys";
    std::filesystem::create_directories(keys);
    pick = "c:\\Keys";
    SystemMenuCopy(services());
    // The report names the destination with a trailing backslash and the one missing file, and
    // carries the Critical icon.
    EXPECT_EQ(prompter.shown,
              (std::vector<ui::Message>{{"The System was not copied completely: c:\\Keys\\ lacks "
                                         ".K102.bin.",
                                         "System Not Copied", ui::Icon::Critical}}));
    EXPECT_TRUE(FilesIn(keys).count("K101.bin")) << "what could be copied was";
    EXPECT_EQ(statusLine.text(), Resting);
}

// No copy goes where it would not last: the system folder itself, however it is spelt; the temp
// folder, which the next run empties; a listed folder, which the next run encrypts.
TEST_F(SystemMaintenanceTest, CopyWhereItWouldNotLastIsRefused)
{
    WriteTestSystem({.depth = 3, .key1Files = 1, .k2Records = 1, .k3Records = 1});
    const Files before = FilesIn(systemFolder());
    std::filesystem::create_directories(host("c:\\data"));
    std::filesystem::create_directories(host("c:\\brisel\\hard\\temp\\sub"));
    const struct {
        const char* folder;
        const char* title;
        const char* text;
    } cases[] = {
        {"c:\\brisel\\hard\\system", "Same Folder",
         "The System cannot be copied into the System folder itself.  Pick another folder."},
        {"C:\\Brisel\\HARD\\System\\", "Same Folder",
         "The System cannot be copied into the System folder itself.  Pick another folder."},
        {"c:\\brisel\\hard\\temp", "Temp Folder",
         "The System cannot be copied into c:\\brisel\\hard\\temp: the temp folder's files are "
         "deleted by the next encryption or decryption.  Pick another folder."},
        {"c:\\brisel\\hard\\temp\\sub", "Temp Folder", nullptr},
        {"C:\\Data\\", "Listed Folder",
         "The System cannot be copied into C:\\Data: it is in the Selected Folders list, and "
         "encrypting it would lock the copy in a container that only this System opens.  Pick "
         "another folder."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        prompter.shown.clear();
        pick = c.folder;
        MaintenanceServices withList = services();
        // listedFolders is set on a copy of the services, as the Selected Folders list would
        // supply it.
        withList.listedFolders = {"c:\\elsewhere", "c:\\data"};
        SystemMenuCopy(withList);
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].title, c.title);
        if (c.text) {
            EXPECT_EQ(prompter.shown[0].text, c.text);
        }
        // No case writes anything: the System folder, the listed folder and both temp folders stay
        // as they were.
        EXPECT_EQ(FilesIn(systemFolder()), before);
        EXPECT_TRUE(FilesIn(host("c:\\data")).empty());
        EXPECT_TRUE(FilesIn(host("c:\\brisel\\hard\\temp")).empty());
        EXPECT_TRUE(FilesIn(host("c:\\brisel\\hard\\temp\\sub")).empty());
    }
}

TEST_F(SystemMaintenanceTest, CancelledPickEndsCopyAndRestoreSilently)
{
    WriteTestSystem({.depth = 3, .key1Files = 1, .k2Records = 1, .k3Records = 1});
    pick = "";
    SystemMenuCopy(services());
    // With k1.dat holding 0 Restore gets as far as the pick; while k1.dat lists files Restore is
    // refused before picking.
    writeSystemFile("k1.dat", " 0\r\n"); // Restore goes ahead only then
    const Files before = FilesIn(systemFolder());
    SystemMenuRestore(services(), display());
    // Both commands asked for a folder, each with its own mode, and then stopped with no message,
    // pointer change or paint.
    EXPECT_EQ(picked, (std::vector<PickMode>{PickMode::CopySystem, PickMode::RestoreSystem}));
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_TRUE(window.pointer.empty());
    EXPECT_TRUE(statusLine.painted.empty());
    EXPECT_TRUE(systemNameLine.painted.empty());
    EXPECT_EQ(FilesIn(systemFolder()), before);
}

// A folder without a whole System is turned down, naming what it lacks, before anything is
// copied: the System folder and the display stay as they were.
TEST_F(SystemMaintenanceTest, RestoreFromAFolderWithoutAWholeSystemNamesWhatIsMissing)
{
    WriteTestSystem({.depth = 3, .key1Files = 2, .k2Records = 1, .k3Records = 1});
    const Files whole = FilesIn(systemFolder());
    // The System folder is emptied of its plain files and given a k1.dat holding 0, so Restore is
    // not refused for a System in place.
    for (const auto& [name, bytes] : whole)
        std::filesystem::remove(systemFolder() / name);
    writeSystemFile("k1.dat", " 0\r\n");
    writeSystemFile("notes.txt", "stays");
    const Files before = FilesIn(systemFolder());
    const std::string saved = prefix() + "/drive_c/Saved";
    const struct {
        const char* what;
        Strings left; // of the whole System's files
        Files extra;
        // Names are joined by commas with "and" before the last. K102.bin is missing in the third
        // case because the copied k1.dat lists two key-1 files; in the fourth, a sysdepth.dat of
        // 70000 lies outside 3 to 65535, and the message names that range instead of a file.
        const char* lacks;
    } cases[] = {
        {"an empty folder", {}, {}, "sysname.dat, sysdepth.dat, k1.dat, k2.dat and k3.bin"},
        {"other files only",
         {},
         {{"photo.jpg", "x"}},
         "sysname.dat, sysdepth.dat, k1.dat, k2.dat and k3.bin"},
        {"a K1 file and k3.bin missing",
         {"sysname.dat", "sysdepth.dat", "k1.dat", "K101.bin", "k2.dat"},
         {},
         "K102.bin and k3.bin"},
        {"a depth out of range",
         {"sysname.dat", "k1.dat", "K101.bin", "K102.bin", "k2.dat", "k3.bin"},
         {{"sysdepth.dat", " 70000 \r\n"}},
         "a depth from 3 to 65535 in sysdepth.dat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(saved);
        std::filesystem::create_directories(saved);
        for (const auto& name : c.left)
            writeHost(saved + "/" + name, whole.at(name));
        for (const auto& [name, bytes] : c.extra)
            writeHost(saved + "/" + name, bytes);
        prompter.shown.clear();
        pick = "c:\\Saved";
        // false: the display was not reloaded, and nothing was painted on the name line.
        EXPECT_FALSE(SystemMenuRestore(services(), display()));
        EXPECT_EQ(prompter.shown,
                  (std::vector<ui::Message>{
                      {std::string("c:\\Saved does not hold a whole System: it lacks ") + c.lacks +
                           ".  Pick the folder that the System was copied into.",
                       "System Files Missing"}}));
        EXPECT_EQ(FilesIn(systemFolder()), before);
        EXPECT_TRUE(systemNameLine.painted.empty());
        // The refusal comes after the pick, so the status line is still handed back.
        EXPECT_EQ(statusLine.text(), Resting);
    }
}

TEST_F(SystemMaintenanceTest, RestoreIsRefusedWhileK1DatListsFiles)
{
    WriteTestSystem({.depth = 3, .key1Files = 1, .k2Records = 1, .k3Records = 1});
    const Files before = FilesIn(systemFolder());
    std::filesystem::create_directories(prefix() + "/drive_c/Keys");
    // The picked folder holds only a k1.dat listing nothing; the refusal rests on the System
    // folder's k1.dat, which lists one file, and comes before any pick.
    writeHost(prefix() + "/drive_c/Keys/k1.dat", " 0\r\n");
    pick = "c:\\Keys";
    EXPECT_FALSE(SystemMenuRestore(services(), display()));
    EXPECT_EQ(prompter.shown, std::vector<ui::Message>{RestoreRefused});
    EXPECT_TRUE(picked.empty()); // refused before the dialog opens
    EXPECT_TRUE(window.pointer.empty());
    EXPECT_EQ(FilesIn(systemFolder()), before);
    EXPECT_TRUE(systemNameLine.painted.empty());
}

// A k1.dat that is there but cannot be read (here: larger than any the program writes) says
// nothing about the System in place, whose other files may be whole: nothing is restored over it.
TEST_F(SystemMaintenanceTest, RestoreIsRefusedWhileK1DatCannotBeRead)
{
    WriteTestSystem({.depth = 3, .key1Files = 1, .k2Records = 1, .k3Records = 1});
    // Grown to 1 MiB plus one byte; the refusal names the System in place and says nothing was
    // restored, and no pick is asked for.
    std::filesystem::resize_file(systemFolder() / "k1.dat", (std::uintmax_t{1} << 20) + 1);
    const Files before = FilesIn(systemFolder());
    pick = "c:\\Keys";
    EXPECT_FALSE(SystemMenuRestore(services(), display()));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].title, "System in Place");
    EXPECT_NE(prompter.shown[0].text.find("nothing was restored"), std::string::npos)
        << prompter.shown[0].text;
    EXPECT_TRUE(picked.empty());
    EXPECT_EQ(FilesIn(systemFolder()), before);
}

TEST_F(SystemMaintenanceTest, RestoreCopiesEveryFileOfThePickedFolderAndShowsTheSystem)
{
    // The saved System, and other files beside it that come along.
    WriteTestSystem({.depth = 3, .key1Files = 2, .k2Records = 4, .k3Records = 5});
    writeSystemFile("readme.txt", "comes along");
    const std::string saved = prefix() + "/drive_c/Saved";
    std::filesystem::create_directories(saved);
    // readme.txt is copied into Saved along with the System, so it must arrive in the System
    // folder too.
    for (const auto& [name, bytes] : FilesIn(systemFolder()))
        writeHost(saved + "/" + name, bytes);
    const Files copy = FilesIn(saved);

    // With k1.dat missing, empty or holding 0 Restore goes ahead, over the k2.dat and k3.bin
    // that stand there.
    const struct {
        const char* what;
        const char* k1; // nullptr: none
    } cases[] = {{"no k1.dat", nullptr},
                 {"empty k1.dat", ""},
                 {"count 0", "0\r\n"},
                 {"count  0", " 0\r\n"},
                 {"printed 0", " 0 \r\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The plain files of the System folder are removed before each case; the stale k2.dat and
        // k3.bin written next must be replaced, while other.dat, absent from Saved, must survive.
        for (const auto& [name, bytes] : FilesIn(systemFolder()))
            std::filesystem::remove(systemFolder() / name);
        if (c.k1)
            writeSystemFile("k1.dat", c.k1);
        writeSystemFile("k2.dat", "stale k2\r\n");
        writeSystemFile("k3.bin", "stale k3\r\n");
        writeSystemFile("other.dat", "stays");
        prompter.shown.clear();
        window.pointer.clear();
        statusLine.painted.clear();
        systemNameLine.painted.clear();
        picked.clear();
        pick = "c:\\Saved";
        // When it holds a value, it carries the key-1 count and depth of the System just shown.
        const auto shown = SystemMenuRestore(services(), display());

        EXPECT_EQ(picked, std::vector<PickMode>{PickMode::RestoreSystem});
        EXPECT_EQ(prompter.shown, std::vector<ui::Message>{Restored});
        EXPECT_EQ(prompter.busyAtMessage.back(), false);
        EXPECT_EQ(window.pointer, (std::vector<bool>{true, false}));
        EXPECT_EQ(statusLine.painted, (Strings{"Restoring System Data..."}));
        EXPECT_EQ(statusLine.text(), Resting);
        Files expected = copy;
        expected["other.dat"] = "stays";
        EXPECT_EQ(FilesIn(systemFolder()), expected);
        // Every restored file must be owner-only, checked through its generic path.
        for (const auto& [name, bytes] : copy)
            EXPECT_TRUE(IsOwnerOnly((systemFolder() / name).generic_string())) << name;
        // The display shows the restored System at once.
        EXPECT_EQ(systemNameLine.text(), "System Test");
        EXPECT_EQ(key1Box.items(), (Strings{"1", "2"}));
        EXPECT_EQ(key2Box.count(), 4);
        EXPECT_EQ(key3Box.count(), 5);
        EXPECT_EQ(key1Box.text(), "1");
        EXPECT_TRUE(key3Box.enabled());
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->key1Count, 2);
        EXPECT_EQ(shown->depth, 3);
    }
}

// A Restore that fails midway says so; what it wrote is no System (the display says so, not what
// it showed before), and it stops no later Restore, which clears it and brings the System back.
TEST_F(SystemMaintenanceTest, RestoreThatFailsMidwayLeavesNoSystemAndCanBeRepeated)
{
    WriteTestSystem({.depth = 3, .key1Files = 2, .k2Records = 4, .k3Records = 5});
    const std::string saved = prefix() + "/drive_c/Saved";
    std::filesystem::create_directories(saved);
    for (const auto& [name, bytes] : FilesIn(systemFolder())) {
        writeHost(saved + "/" + name, bytes);
        std::filesystem::remove(systemFolder() / name);
    }
    // Left from an older System: its name, a k1.dat listing nothing, and a folder where k3.bin
    // belongs, which no copy can replace.
    writeSystemFile("sysname.dat", "Old\r\n");
    writeSystemFile("k1.dat", " 0\r\n");
    // A folder named k3.bin: the copy of k3.bin cannot replace it, so Restore fails after writing
    // some files, k1.dat among them.
    std::filesystem::create_directories(systemFolder() / "k3.bin");
    pick = "c:\\Saved";

    const auto shown = SystemMenuRestore(services(), display());

    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].icon, ui::Icon::Critical);
    EXPECT_NE(prompter.shown[0].text, Restored.text);
    EXPECT_NE(prompter.shown[0].text.find("k3.bin"), std::string::npos) << prompter.shown[0].text;
    // A value is still returned, since the display was reloaded and now shows no System.
    ASSERT_TRUE(shown);
    EXPECT_EQ(systemNameLine.text(), "No System Present");
    EXPECT_EQ(key1Box.count(), 0) << "the restored k1.dat is part of no System";
    EXPECT_EQ(statusLine.text(), Resting);

    std::filesystem::remove(systemFolder() / "k3.bin");
    // The k1.dat left by the failed Restore lists two key-1 files, yet this Restore goes ahead and
    // leaves exactly the saved folder's files.
    ASSERT_TRUE(SystemMenuRestore(services(), display()));
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[1].text, Restored.text);
    EXPECT_EQ(FilesIn(systemFolder()), FilesIn(saved));
    EXPECT_EQ(key1Box.items(), (Strings{"1", "2"}));
    EXPECT_EQ(key3Box.count(), 5);
}

TEST_F(SystemMaintenanceTest, DeleteThatDeletesNothingLeavesFilesAndDisplay)
{
    const struct {
        const char* what;
        const char* k1;      // nullptr: none
        bool answeredNo;     // else k1.dat lists nothing
        const char* k1After; // what k1.dat holds afterwards
    } cases[] = {
        {"answered No", nullptr, true, nullptr},    {"no k1.dat", nullptr, false, "0\r\n"},
        {"empty k1.dat", "", false, "0\r\n"},       {"count 0", " 0\r\n", false, " 0\r\n"},
        {"printed 0", " 0 \r\n", false, " 0 \r\n"},
    };
    // Only the first case keeps the test System's k1.dat and meets the question; the others lose
    // k1.dat first, never see it, and leave the scripted No unused. A missing or empty k1.dat is
    // rewritten as "0\r\n"; one holding 0 is left as written.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& entry : std::filesystem::directory_iterator(systemFolder()))
            std::filesystem::remove(entry.path());
        WriteTestSystem({.depth = 3, .key1Files = 2, .k2Records = 2, .k3Records = 2});
        if (!c.answeredNo)
            std::filesystem::remove(systemFolder() / "k1.dat");
        if (c.k1)
            writeSystemFile("k1.dat", c.k1);
        const Files before = FilesIn(systemFolder());
        // The display is set up by hand as a loaded System would leave it, so any change Delete
        // made to it would show.
        systemNameLine.setText("System Test");
        systemNameLine.painted.clear();
        key2Box.clear();
        key2Box.addItem("1");
        key2Box.setText("1");
        prompter.shown.clear();
        prompter.script = {ui::Answer::No};
        window.pointer.clear();

        EXPECT_FALSE(SystemMenuDelete(services(), display())) << "the display is not changed";

        if (c.answeredNo)
            EXPECT_EQ(prompter.shown, (std::vector<ui::Message>{AreYouSure, StillPresent}));
        else
            EXPECT_EQ(prompter.shown, (std::vector<ui::Message>{NothingToDelete, StillPresent}));
        EXPECT_FALSE(prompter.busyAtMessage.back());
        EXPECT_FALSE(window.busy());
        Files expected = before;
        if (c.k1After)
            expected["k1.dat"] = c.k1After;
        EXPECT_EQ(FilesIn(systemFolder()), expected);
        EXPECT_EQ(systemNameLine.text(), "System Test");
        EXPECT_TRUE(systemNameLine.painted.empty());
        EXPECT_EQ(key2Box.items(), Strings{"1"});
        EXPECT_TRUE(key2Box.enabled());
    }
}

TEST_F(SystemMaintenanceTest, DeleteAnsweredYesLeavesOnlyK1DatAndWhatIsNoKey)
{
    WriteTestSystem({.depth = 3, .key1Files = 3, .k2Records = 4, .k3Records = 4});
    // Entry 2 is of another type: neither its file nor k3.txt nor other files are touched.
    // Entry 3's file is missing: it is made and deleted again without a word.
    writeSystemFile("k1.dat", " 3 \r\nK101\r\nBinary\r\nn1\r\nK102\r\nText\r\nn2\r\n"
                              "K103\r\nLargeBinary\r\nn3\r\n");
    // Entry 2's type "Text" lacks "Binary" while entry 3's "LargeBinary" contains it, so K103.bin
    // counts as a key even though it is removed here.
    std::filesystem::remove(systemFolder() / "K103.bin");
    writeSystemFile("k3.txt", "reserved");
    writeSystemFile("notes.txt", "not a key");
    const Files before = FilesIn(systemFolder());
    // Loaded first, so the no-System display checked later is Delete's doing.
    LoadSystem(display());
    ASSERT_EQ(systemNameLine.text(), "System Test");
    systemNameLine.painted.clear();
    prompter.script = {ui::Answer::Yes};

    const auto shown = SystemMenuDelete(services(), display());

    EXPECT_EQ(prompter.shown, (std::vector<ui::Message>{AreYouSure, Deleted}));
    EXPECT_FALSE(prompter.busyAtMessage.back());
    EXPECT_EQ(window.pointer, (std::vector<bool>{true, false}));
    // Only k1.dat, now holding 0, K102.bin of the other type, k3.txt and notes.txt remain.
    EXPECT_EQ(FilesIn(systemFolder()), (Files{{"K102.bin", before.at("K102.bin")},
                                              {"k1.dat", " 0\r\n"},
                                              {"k3.txt", "reserved"},
                                              {"notes.txt", "not a key"}}));
    ASSERT_TRUE(shown);
    // present is false in the returned value, matching the display.
    EXPECT_FALSE(shown->present);
    expectDisplayShowsNoSystem();

    // No System is in place any more unless k3.txt holds data.
    EXPECT_FALSE(CheckNoSystem());
    std::filesystem::remove(systemFolder() / "k3.txt");
    EXPECT_TRUE(CheckNoSystem());
}

// k1.dat may come from a restored copy: a name that leads out of the system folder is no key.
TEST_F(SystemMaintenanceTest, DeleteWipesNothingOutsideTheSystemFolder)
{
    WriteTestSystem({.depth = 3, .key1Files = 1, .k2Records = 1, .k3Records = 1});
    // The second entry's name leads up out of the system folder; taken as a key it would name
    // brisel\hard\outside.bin, which is written next.
    writeSystemFile("k1.dat", " 2 \r\nK101\r\nBinary\r\nn1\r\n..\\outside\r\nBinary\r\nn2\r\n");
    const std::string outside = host("c:\\brisel\\hard\\outside.bin");
    writeHost(outside, "not a key of this System");
    prompter.script = {ui::Answer::Yes};
    SystemMenuDelete(services(), display());
    EXPECT_EQ(readHost(outside), "not a key of this System");
    // K101.bin, a name inside the folder, is still wiped, and Delete reports success.
    EXPECT_FALSE(std::filesystem::exists(systemFolder() / "K101.bin"));
    ASSERT_FALSE(prompter.shown.empty());
    EXPECT_EQ(prompter.shown.back().text, "System has been Deleted");
}

TEST_F(SystemMaintenanceTest, DeleteOverwritesEveryKeyFileBeforeDeletingIt)
{
    // Links made beforehand keep the deleted files' contents reachable: they show what was left
    // on the disk.  K1 files: every record becomes a zero byte and 255 blanks; k2.dat and k3.bin:
    // blanks in 1000-byte records.
    WriteTestSystem({.depth = 3, .key1Files = 2, .k2Records = 40, .k3Records = 30});
    const std::filesystem::path links = prefix() + "/links";
    std::filesystem::create_directories(links);
    for (const char* name : {"K101.bin", "K102.bin", "k2.dat", "k3.bin"})
        std::filesystem::create_hard_link(systemFolder() / name, links / name);
    // k2.dat holds 40 records of 32 bytes, 1280 in all, and k3.bin 30 of 71, 2130 in all, which
    // give the two and three records of blanks checked below.
    ASSERT_EQ(std::filesystem::file_size(links / "k2.dat"), 40u * 32);
    ASSERT_EQ(std::filesystem::file_size(links / "k3.bin"), 30u * 71);
    prompter.script = {ui::Answer::Yes};

    SystemMenuDelete(services(), display());

    ASSERT_EQ(prompter.shown.back(), Deleted);
    // A K1 record as wiped: one zero byte then 255 blanks, 256 bytes; each K1 file is expected to
    // hold three of them.
    const std::string record = std::string(1, '\0') + std::string(255, ' ');
    EXPECT_EQ(readHost((links / "K101.bin").string()), record + record + record);
    EXPECT_EQ(readHost((links / "K102.bin").string()), record + record + record);
    // round(1.28 + 1) = 2 and round(2.13 + 1) = 3 records of 1000 blanks.
    EXPECT_EQ(readHost((links / "k2.dat").string()), std::string(2000, ' '));
    EXPECT_EQ(readHost((links / "k3.bin").string()), std::string(3000, ' '));
    // The names themselves are gone from the System folder; only the links keep the wiped bytes.
    for (const char* name : {"K101.bin", "K102.bin", "k2.dat", "k3.bin"})
        EXPECT_FALSE(std::filesystem::exists(systemFolder() / name)) << name;
}

TEST_F(SystemMaintenanceTest, DeleteThatCannotWipeAKeyFileSaysSoAndCanBeRepeated)
{
    // K101.bin cannot be written (a folder stands in its place).  The other keys go; k1.dat
    // keeps listing the K1 files, so that the Delete can be made again once the cause is gone.
    WriteTestSystem({.depth = 3, .key1Files = 2, .k2Records = 2, .k3Records = 2});
    const std::string k1 = readHost((systemFolder() / "k1.dat").string());
    std::filesystem::remove(systemFolder() / "K101.bin");
    // A directory under the key file's name cannot be written as a file.
    std::filesystem::create_directories(systemFolder() / "K101.bin");
    prompter.script = {ui::Answer::Yes};

    SystemMenuDelete(services(), display());

    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[1].title, "System Not Deleted");
    EXPECT_EQ(prompter.shown[1].icon, ui::Icon::Critical);
    EXPECT_NE(prompter.shown[1].text.find("K101.bin"), std::string::npos) << prompter.shown[1].text;
    // Every other key file is gone, but k1.dat is unchanged and still lists K101.bin and K102.bin.
    EXPECT_EQ(FilesIn(systemFolder()), (Files{{"k1.dat", k1}}));
    EXPECT_FALSE(CheckNoSystem()); // Create still refuses

    std::filesystem::remove(systemFolder() / "K101.bin");
    prompter.shown.clear();
    prompter.script = {ui::Answer::Yes};
    // Both listed K1 files are now missing, so each is made and deleted without a word, and Delete
    // ends with k1.dat holding 0.
    SystemMenuDelete(services(), display());
    EXPECT_EQ(prompter.shown, (std::vector<ui::Message>{AreYouSure, Deleted}));
    EXPECT_EQ(FilesIn(systemFolder()), (Files{{"k1.dat", " 0\r\n"}}));
}

// A run reads the key files once, at its start: while one holds the lock of the runs, no System
// command makes, replaces, copies or deletes them, and each says why.
TEST_F(SystemMaintenanceTest, SystemCommandsAreRefusedWhileARunHoldsItsLock)
{
    WriteTestSystem({.depth = 3, .key1Files = 1, .k2Records = 1, .k3Records = 1});
    const Files before = FilesIn(systemFolder());
    std::filesystem::create_directories(host("c:\\copy"));
    // The lock is held through run for the rest of the test, so every command below is called
    // while it is held.
    const auto run = TakeRunLock();
    ASSERT_TRUE(run);

    FakePrompter yes;
    yes.script = {ui::Answer::Yes, ui::Answer::Yes};
    SecureRandomSource random;
    const auto clock = [] { return platform::LocalTime{2026, 12, 14, 9, 0, 0}; };
    // Each command is called directly, Copy's confirmations all answered true and two Yes answers
    // scripted for Delete, so only the lock can stop them.
    const std::vector<std::pair<const char*, SystemOutcome>> outcomes = {
        {"copy", CopySystemTo("c:\\copy", {}, [](const ui::Message&) { return true; })},
        {"restore", RestoreSystemFrom("c:\\copy")},
        {"delete", DeleteSystemFiles(yes)},
        {"create", CreateNewSystem({.name = "New"}, random, clock, {})}};
    for (const auto& [command, outcome] : outcomes) {
        SCOPED_TRACE(command);
        EXPECT_EQ(outcome.kind, SystemOutcome::Kind::Refused);
        EXPECT_EQ(outcome.message.title, "Busy");
    }
    // Delete was refused before asking anything, and nothing was written in the System folder or
    // in c:\copy.
    EXPECT_TRUE(yes.shown.empty());
    EXPECT_EQ(FilesIn(systemFolder()), before);
    EXPECT_TRUE(FilesIn(host("c:\\copy")).empty());
}

TEST_F(SystemMaintenanceTest, WipeFileCoversTheWholeFileInThousandByteRecords)
{
    // Traced: 499 gives 0.499 + 1 = 1.499, rounded to 1 record; 500 gives 1.5, rounded to 2; 1500
    // gives 2.5, rounded down to the even 2; 2500 gives 3.5, rounded up to the even 4.
    const struct {
        std::size_t length;
        std::size_t wiped; // round(length / 1000 + 1), halves to even, times 1000
    } cases[] = {{1, 1000},    {499, 1000},  {500, 2000},  {1000, 2000},
                 {1500, 2000}, {2500, 4000}, {2501, 4000}, {3500, 4000}};
    const std::filesystem::path link = prefix() + "/link";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        writeSystemFile("k2.dat", std::string(c.length, 'k'));
        // The link is made afresh for each case, since create_hard_link fails where the link
        // already exists; remove does not fail when it is missing.
        std::filesystem::remove(link);
        std::filesystem::create_hard_link(systemFolder() / "k2.dat", link);
        // The link keeps the file's contents reachable after WipeFile deletes the name, so it
        // shows the bytes written over them.
        ASSERT_TRUE(WipeFile(SystemPaths().k2Dat).ok());
        EXPECT_EQ(readHost(link.string()), std::string(c.wiped, ' '));
        EXPECT_FALSE(std::filesystem::exists(systemFolder() / "k2.dat"));
    }

    // An empty file is only removed; a missing one is no failure.
    writeSystemFile("k3.bin", "");
    EXPECT_TRUE(WipeFile(SystemPaths().k3Bin).ok());
    EXPECT_FALSE(std::filesystem::exists(systemFolder() / "k3.bin"));
    EXPECT_TRUE(WipeFile(SystemPaths().k3Bin).ok());
}

TEST_F(SystemMaintenanceTest, CopyDeleteRestoreGivesBackTheSameKeyFiles)
{
    createSystem();
    const Files made = FilesIn(systemFolder());
    // Names sort uppercase first, so the K1 files lead.
    ASSERT_EQ(Names(made), (Strings{"K101.bin", "K102.bin", "K103.bin", "k1.dat", "k2.dat",
                                    "k3.bin", "sysdepth.dat", "sysname.dat"}));
    const std::string away = prefix() + "/home/Away";
    std::filesystem::create_directories(away);
    // h:\Away maps to the prefix's home/Away, made empty above, so Copy asks nothing.
    pick = "h:\\Away";

    SystemMenuCopy(services());
    // The one scripted Yes answers Delete's question; Copy and Restore ask nothing here.
    prompter.script = {ui::Answer::Yes};
    SystemMenuDelete(services(), display());
    // Delete leaves only k1.dat holding 0, which lets Restore go ahead.
    ASSERT_EQ(FilesIn(systemFolder()), (Files{{"k1.dat", " 0\r\n"}}));
    const auto shown = SystemMenuRestore(services(), display());

    EXPECT_EQ(prompter.shown, (std::vector<ui::Message>{Copied, AreYouSure, Deleted, Restored}));
    // Restore brings back exactly the created files, and the display shows what createSystem gave:
    // the name, three key-1 files, seven and nine records, and depth 5.
    EXPECT_EQ(FilesIn(systemFolder()), made);
    EXPECT_EQ(systemNameLine.text(), "System Kept, with a comma");
    EXPECT_EQ(key1Box.items(), (Strings{"1", "2", "3"}));
    EXPECT_EQ(key2Box.count(), 7);
    EXPECT_EQ(key3Box.count(), 9);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->depth, 5);
}

} // namespace
} // namespace morvane::test
