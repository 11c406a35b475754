/*
 * Drives CreateSystemLogic through fake controls, a fake window and a watching prompter inside a
 * temporary prefix, then checks what Create leaves in the system folder. Each test opens the logic
 * with openWindow, calls open to reset the boxes, fills them and calls createSystem. The close and
 * systemCreated callbacks log into the same events list as every message title, so their relative
 * order can be checked. ScriptedRandom makes key files predictable, while the secure source with
 * CheckSystemFormat checks formats and value ranges. The folder helpers read, write, list and
 * clear the system folder between cases.
 */
#include "cipher/KeySchedule.h"
#include "common/FixedFolders.h"
#include "keysystem/KeyLoader.h"
#include "keysystem/SystemFiles.h"
#include "keysystem/SystemInPlace.h"
#include "support/FakeControls.h"
#include "support/ScriptedRandom.h"
#include "support/SystemFormatCheck.h"
#include "support/TempPrefix.h"
#include "windowlogic/CreateSystemDesign.h"
#include "windowlogic/CreateSystemLogic.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace morvane::test
{
namespace
{

using Strings = std::vector<std::string>;

// Keeps every percentage set, and counts those beyond 0 set while the bar was hidden.
class RecordingProgressBar : public FakeProgressBar
{
public:
    // Forwards first, so visible() and value match the base state when recorded. A 0 set while
    // hidden is not counted, so resetting the bar before showing it passes.
    void setValue(int percent) override
    {
        FakeProgressBar::setValue(percent);
        values.push_back(percent);
        if (!visible() && percent != 0)
            ++setWhileHidden;
    }
    std::vector<int> values;
    int setWhileHidden = 0;
};

// Notes with every message whether the busy pointer was showing, and logs the message's title
// among the window's other events.
class WatchingPrompter : public FakePrompter
{
public:
    WatchingPrompter(const FakeWindow& window, Strings& events) : m_window(window), m_events(events)
    {
    }
    // Reads the busy state before forwarding, so the record shows the pointer as it stood when the
    // box appeared. The tests expect false, meaning the pointer is restored before any message.
    ui::Answer ask(const ui::Message& message) override
    {
        busyAtMessage.push_back(m_window.busy());
        m_events.push_back("message " + message.title);
        return FakePrompter::ask(message);
    }
    std::vector<bool> busyAtMessage;

private:
    // Both refer to fixture members declared before the prompter, so they are built before it
    // binds to them and outlive it.
    const FakeWindow& m_window;
    Strings& m_events;
};

class CreateSystemTest : public TempPrefixTest
{
protected:
    void SetUp() override
    {
        TempPrefixTest::SetUp();
        // The folders the logic writes into must exist under the prefix before any window is
        // opened.
        ASSERT_TRUE(EnsureFixedFolders().ok());
    }

    CreateSystemLogic openWindow(RandomSource& source) { return openWindow(source, window); }
    // The logic holds references to the fixture's controls, window, source and clock. shownIn lets
    // a test pass a window subclass that watches the locking; the one-argument overload uses the
    // fixture window.
    CreateSystemLogic openWindow(RandomSource& source, ui::Window& shownIn)
    {
        return CreateSystemLogic({.nameBox = nameBox,
                                  .key1FilesBox = key1FilesBox,
                                  .depthBox = depthBox,
                                  .key2RecordsBox = key2RecordsBox,
                                  .key3RecordsBox = key3RecordsBox,
                                  .phaseLabel = phaseLabel,
                                  .progressBar = progressBar,
                                  .lowOption = lowOption,
                                  .mediumOption = mediumOption,
                                  .highOption = highOption,
                                  .createButton = createButton,
                                  .exitButton = exitButton},
                                 {.prompter = prompter,
                                  .window = shownIn,
                                  .close = [this] { events.push_back("close"); },
                                  .systemCreated = [this] { events.push_back("systemCreated"); },
                                  .random = source,
                                  .clock = clock});
    }
    // The boxes as the user leaves them.
    void fill(const std::string& name, const std::string& key1, const std::string& depth,
              const std::string& key2, const std::string& key3)
    {
        nameBox.setText(name);
        key1FilesBox.setText(key1);
        depthBox.setText(depth);
        key2RecordsBox.setText(key2);
        key3RecordsBox.setText(key3);
    }

    // host gives the real path of SystemFolder, and every helper below works on that path.
    std::filesystem::path systemFolder() const { return host(SystemFolder); }
    std::string systemFile(const std::string& name) const
    {
        return readHost((systemFolder() / name).string());
    }
    void writeSystemFile(const std::string& name, std::string_view bytes) const
    {
        writeHost((systemFolder() / name).string(), bytes);
    }
    // The names in the system folder, hidden ones included, sorted.
    Strings systemFiles() const
    {
        Strings names;
        for (const auto& entry : std::filesystem::directory_iterator(systemFolder()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Cases within one test share the folder, so each case clears it to start empty.
    void clearSystemFolder() const
    {
        for (const auto& name : systemFiles())
            std::filesystem::remove(systemFolder() / name);
    }

    FakeTextBox nameBox, key1FilesBox, depthBox, key2RecordsBox, key3RecordsBox;
    FakeButton lowOption, mediumOption, highOption, createButton, exitButton;
    // The label holds its caption of the design until the logic writes it.
    FakeLabel phaseLabel{DesignOf(CreateSystemRole::PhaseLabel).caption};
    RecordingProgressBar progressBar;
    FakeWindow window;
    Strings events;
    WatchingPrompter prompter{window, events};
    SecureRandomSource secure;
    // A fixed clock makes the "Generated on" stamps predictable. The time of day also changes the
    // K1 records, which the scripted and style tests rely on. Tests needing real time replace it.
    std::function<platform::LocalTime()> clock = [] {
        return platform::LocalTime{2001, 12, 11, 1, 2, 3};
    };
};

TEST_F(CreateSystemTest, OpenPutsTheDefaultsBack)
{
    auto create = openWindow(secure);
    // Every box, the style and the bar are changed first, so open is seen to reset each of them.
    fill("typed", "1", "2", "3", "4");
    create.setStyle(KeyStyle::High);
    progressBar.setVisible(true);
    create.open();
    EXPECT_EQ(nameBox.text(), "");
    EXPECT_EQ(key1FilesBox.text(), "10");
    EXPECT_EQ(depthBox.text(), "20");
    EXPECT_EQ(key2RecordsBox.text(), "1000");
    EXPECT_EQ(key3RecordsBox.text(), "1000");
    EXPECT_FALSE(progressBar.visible());
    EXPECT_EQ(create.style(), KeyStyle::Low);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_TRUE(systemFiles().empty());
}

TEST_F(CreateSystemTest, ClickEmptiesABoxAndLeavingItEmptyPutsItsDefault)
{
    auto create = openWindow(secure);
    create.open();
    // The defaults put back on leaving an empty box differ from those open sets: depth becomes
    // "Omra" rather than 20, and the record counts become 100 rather than 1000.
    const struct {
        FakeTextBox* box;
        const char* afterLeaving;
    } cases[] = {{&nameBox, ""},
                 {&key1FilesBox, "10"},
                 {&depthBox, "Omra"},
                 {&key2RecordsBox, "100"},
                 {&key3RecordsBox, "100"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.afterLeaving);
        c.box->setText("typed 42");
        // A click clears the box whatever it held.
        c.box->click();
        EXPECT_EQ(c.box->text(), "");
        c.box->leave();
        EXPECT_EQ(c.box->text(), c.afterLeaving);
        // A box that is not empty keeps what it holds.
        c.box->setFocus();
        c.box->setText("7");
        c.box->leave();
        EXPECT_EQ(c.box->text(), "7");
    }
}

// While Create runs the window takes no input; the box that had the focus loses it then (it is
// disabled), which is no leaving of the box, and gets it back afterwards.
TEST_F(CreateSystemTest, WhileCreateRunsTheWindowTakesNoInputAndTheFocusComesBack)
{
    // At the moment the busy pointer turns on, records whether each input is still enabled. All
    // must already be disabled, so locking precedes the pointer.
    struct LockWatchingWindow : FakeWindow {
        std::vector<ui::Control*> inputs;
        std::vector<bool> enabledWhenBusy;
        void setBusyPointer(bool busy) override
        {
            FakeWindow::setBusyPointer(busy);
            if (busy)
                for (ui::Control* input : inputs)
                    enabledWhenBusy.push_back(input->enabled());
        }
    } watching;
    watching.inputs = {&nameBox,   &key1FilesBox, &depthBox,   &key2RecordsBox, &key3RecordsBox,
                       &lowOption, &mediumOption, &highOption, &createButton,   &exitButton};
    auto create = openWindow(secure, watching);
    create.open();
    // An empty depth is refused ("Missing Depth"), after the name is written: the run is short,
    // and a leave that counted would have put the depth's default into the box.
    fill("Alpha", "1", "", "1", "1");
    // The depth box holds the focus when Create starts, so the test can see whether losing and
    // regaining it ran the leave handler.
    depthBox.setFocus();
    create.createSystem();

    // All ten inputs were disabled when the pointer turned busy.
    EXPECT_EQ(watching.enabledWhenBusy, std::vector<bool>(10, false));
    // The pointer turns on and off exactly once.
    EXPECT_EQ(watching.pointer, (std::vector<bool>{true, false}));
    for (ui::Control* input : watching.inputs)
        EXPECT_TRUE(input->enabled());
    EXPECT_EQ(depthBox.text(), "") << "losing the focus while disabled is no leaving";
    EXPECT_TRUE(depthBox.hasFocus());
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].title, "Bad Data");
}

// A refused Create: one message, the pointer back before it, the window still open, and nothing
// written but what the steps before the refusing one write.
struct Refusal {
    const char* what;
    Strings boxes; // name, K1 number, depth, K2 number
    const char* text;
    const char* title;
    ui::Icon icon;
    const char* sysname;  // nullptr: not written
    const char* sysdepth; // nullptr: not written
    // -1 leaves the depth in place unchecked, as for the depth beyond 32 bits.
    std::int32_t systemDepth = -1;
};

TEST_F(CreateSystemTest, ChecksRefuseInTheirOrderLeavingWhatTheEarlierStepsWrote)
{
    const char* noName = "Missing System Name";
    const char* badK1 = "Invalid Number to Generate of Key Component 1.";
    const char* noDepth = "Missing Depth";
    const char* badDepth = "Depth is out of range.  Enter a number between 3 and 65535.";
    const char* badK2 = "Invalid Number to Generate of Key Component 2.";
    const auto info = ui::Icon::Information;
    const auto critical = ui::Icon::Critical;
    // The cases show the checks running in order: name, K1 number, depth presence, depth range, K2
    // number. The name is written as soon as it passes. An unusable depth ("Omra", or 0.5 dropping
    // to 0) writes no sysdepth.dat, but an out-of-range one is written before it is refused.
    // Depths are printed with a leading space that a minus sign replaces: " 2 " but "-20 ".
    const Refusal cases[] = {
        {"no name", {"", "10", "20", "1000"}, noName, "No System Name", info, nullptr, nullptr},
        {"no name, all else wrong too",
         {"", "0", "Omra", "0"},
         noName,
         "No System Name",
         info,
         nullptr,
         nullptr},
        {"K1 number 0",
         {"Alpha, the first", "0", "Omra", "0"},
         badK1,
         "Bad Component Data",
         info,
         "Alpha, the first\r\n",
         nullptr},
        {"K1 number of letters",
         {" Beta", "none", "20", "1000"},
         badK1,
         "Bad Component Data",
         info,
         " Beta\r\n",
         nullptr},
        {"depth Omra",
         {"Gamma", "10", "Omra", "0"},
         noDepth,
         "Bad Data",
         info,
         "Gamma\r\n",
         nullptr,
         0},
        {"depth rounding to 0",
         {"Gamma", "10", "0.5", "1000"},
         noDepth,
         "Bad Data",
         info,
         "Gamma\r\n",
         nullptr,
         0},
        {"depth 2",
         {"Delta", "10", "2", "0"},
         badDepth,
         "Bad Depth",
         critical,
         "Delta\r\n",
         " 2 \r\n",
         2},
        {"depth 65536",
         {"Delta", "10", "65536", "1000"},
         badDepth,
         "Bad Depth",
         critical,
         "Delta\r\n",
         " 65536 \r\n",
         65536},
        {"depth 2.5 rounds to 2",
         {"Delta", "10", "2.5", "1000"},
         badDepth,
         "Bad Depth",
         critical,
         "Delta\r\n",
         " 2 \r\n",
         2},
        {"negative depth",
         {"Delta", "10", "-20", "1000"},
         badDepth,
         "Bad Depth",
         critical,
         "Delta\r\n",
         "-20 \r\n",
         -20},
        {"depth beyond 32 bits",
         {"Delta", "10", "4294967296", "1000"},
         badDepth,
         "Bad Depth",
         critical,
         "Delta\r\n",
         " 4294967296 \r\n"},
        {"K2 number 0",
         {"Eps", "10", "20", "0"},
         badK2,
         "Bad Data",
         info,
         "Eps\r\n",
         " 20 \r\n",
         20},
        {"K2 number 10000",
         {"Eps", "10", "20", "10000"},
         badK2,
         "Bad Data",
         info,
         "Eps\r\n",
         " 20 \r\n",
         20},
        {"K2 number below 1",
         {"Eps", "10", "20.5", "0.5"},
         badK2,
         "Bad Data",
         info,
         "Eps\r\n",
         " 20 \r\n",
         20},
        {"K2 number of letters",
         {"Eps", "10", "20", "Omra"},
         badK2,
         "Bad Data",
         info,
         "Eps\r\n",
         " 20 \r\n",
         20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clearSystemFolder();
        prompter.shown.clear();
        prompter.busyAtMessage.clear();
        window.pointer.clear();
        events.clear();

        auto create = openWindow(secure);
        create.open();
        // K3 is always 1000 here, so it never causes a refusal in these cases.
        fill(c.boxes[0], c.boxes[1], c.boxes[2], c.boxes[3], "1000");
        create.createSystem();

        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0], (ui::Message{c.text, c.title, c.icon, ui::Buttons::Ok}));
        // The pointer was already back when the box appeared.
        EXPECT_EQ(prompter.busyAtMessage, std::vector<bool>{false});
        EXPECT_EQ(window.pointer, (std::vector<bool>{true, false}));
        // A refusal neither closes the window nor reports a system.
        EXPECT_EQ(events, Strings{"message " + std::string(c.title)}); // neither closed nor shown
        // Built with sysdepth.dat first because the listing it is compared with is sorted.
        Strings expected;
        if (c.sysdepth) {
            expected.push_back("sysdepth.dat");
            EXPECT_EQ(systemFile("sysdepth.dat"), c.sysdepth);
        }
        if (c.sysname) {
            expected.push_back("sysname.dat");
            EXPECT_EQ(systemFile("sysname.dat"), c.sysname);
        }
        EXPECT_EQ(systemFiles(), expected);
        if (c.systemDepth != -1) {
            EXPECT_EQ(ReadSystemInPlace().depth, c.systemDepth);
        }
        EXPECT_FALSE(progressBar.visible());
        // No phase caption was painted, so no generation began.
        EXPECT_TRUE(phaseLabel.painted.empty());
        // The entries stay for the user to correct.
        EXPECT_EQ(nameBox.text(), c.boxes[0]);
        EXPECT_EQ(depthBox.text(), c.boxes[2]);
    }
}

TEST_F(CreateSystemTest, CountsBeyondTheLimitsAreRefusedBeforeAnythingIsWritten)
{
    struct Case {
        const char* key1;
        const char* key3;
        const char* limit;
    };
    // Each limit is tested just past its value and far beyond any integer type. The folder stays
    // empty, unlike the refusals above where the name was already written, so these counts are
    // checked before anything is written.
    const Case cases[] = {{"501", "1000", "500"},
                          {"1000", "1000", "500"},
                          {"99999999999999999999999", "1000", "500"},
                          {"10", "32768", "32767"},
                          {"10", "99999999999", "32767"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key1) + " " + c.key3);
        prompter.shown.clear();
        window.pointer.clear();
        auto create = openWindow(secure);
        create.open();
        fill("Alpha", c.key1, "20", "1000", c.key3);
        create.createSystem();
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].buttons, ui::Buttons::Ok);
        // Only the limit has to appear in the text; the rest of the wording is not fixed here.
        EXPECT_NE(prompter.shown[0].text.find(c.limit), std::string::npos)
            << prompter.shown[0].text;
        EXPECT_EQ(prompter.busyAtMessage.back(), false);
        EXPECT_EQ(window.pointer, (std::vector<bool>{true, false}));
        EXPECT_TRUE(systemFiles().empty());
    }
}

TEST_F(CreateSystemTest, CreateShowsTheMessageThenClosesThenHasTheSystemShown)
{
    // 2.7 K1 files make two, a depth of 20.5 is 20, 2.5 K3 records round to 2.
    auto create = openWindow(secure);
    create.open();
    create.activate();
    fill("Alpha", "2.7", "20.5", "3", "2.5");
    // Partial key files that an interrupted Create left behind go.
    writeSystemFile(".morvane-AbC123", "half a key");
    create.createSystem();
    EXPECT_FALSE(std::filesystem::exists(systemFolder() / ".morvane-AbC123"));

    const ui::Message created{"New System has been created.", "New System in Place",
                              ui::Icon::Information, ui::Buttons::Ok};
    EXPECT_EQ(prompter.shown, std::vector<ui::Message>{created});
    // The message comes first, then the window closes, and only then is the new system reported.
    EXPECT_EQ(events, (Strings{"message New System in Place", "close", "systemCreated"}));
    EXPECT_EQ(prompter.busyAtMessage, std::vector<bool>{false});
    EXPECT_EQ(window.pointer, (std::vector<bool>{true, false}));
    EXPECT_EQ(phaseLabel.text(), "");
    // Each phase paints its caption, and the label is emptied at the end.
    EXPECT_EQ(phaseLabel.painted,
              (Strings{"Generating Key Component 1", "Generating Key Component 2",
                       "Generating Key Component 3", ""}));
    EXPECT_FALSE(progressBar.visible());
    // Each phase starts the bar at 0; whole percentages of the records made.
    EXPECT_EQ(progressBar.values, (std::vector<int>{0, 37, 74, 0, 33, 66, 100, 0, 50, 100}));
    // No nonzero value was set while the bar was hidden. For the counts: 3 K2 records give 33, 66,
    // 100 and 2 K3 records give 50, 100, with fractions dropped.
    EXPECT_EQ(progressBar.setWhileHidden, 0);

    const SystemInPlace system = ReadSystemInPlace();
    EXPECT_EQ(system.depth, 20);
    EXPECT_EQ(system.key1Count, 2);
    // CheckSystemFormat verifies every file against the rounded counts: 2 K1 files, depth 20 and 2
    // K3 records.
    CheckSystemFormat(
        systemFolder(),
        {.name = "Alpha", .depth = 20, .key1Files = 2, .key2Records = 3, .key3Records = 2});
    // k1.dat holds the count, then for each file its name, the word Binary and a stamp built from
    // the fixed clock.
    EXPECT_EQ(systemFile("k1.dat"),
              " 2 \r\nK101\r\nBinary\r\nGenerated on 12-11-2001 at 01:02:03\r\n"
              "K102\r\nBinary\r\nGenerated on 12-11-2001 at 01:02:03\r\n");
}

TEST_F(CreateSystemTest, EachPhaseIsSeededOnceAndTheStyleReachesKey3)
{
    // Top draws exchange nothing and draw no start rotation: K1 records are the byte values
    // rotated by 6 + 3 + 1 (01:02:03), k2.dat lines the rows rotated left by 5, and k3.bin
    // lines hold the style's highest runs and steps.
    ScriptedRandom random({}, ScriptedRandom::Top);
    auto create = openWindow(random);
    create.open();
    create.setStyle(KeyStyle::High);
    fill("Scripted", "2", "6", "3", "4");
    create.createSystem();
    ASSERT_EQ(events.back(), "systemCreated");

    // seeds records the draw count at each reseeding, so one seed per phase gives 0, then the K1
    // total, then the K1 plus K2 total. Here 2 files of 6 records each draw 6 × 3000 times per
    // file, and each of the 3 K2 records draws 6 + 1000 times.
    const std::size_t key1Draws = 2 * 6 * 3000;
    const std::size_t key2Draws = 3 * (6 + 1000);
    EXPECT_EQ(random.seeds, (std::vector<std::size_t>{0, key1Draws, key1Draws + key2Draws}));
    // The K3 phase adds 4 records of 4 × 6 + 1 draws each.
    EXPECT_EQ(random.draws, key1Draws + key2Draws + 4 * (4 * 6 + 1));

    std::string record;
    // Byte i is stored as i + 10 wrapped to a byte, so record[0] is 10 and record[246] becomes 0.
    for (int i = 0; i < 256; ++i)
        record += static_cast<char>((i + 10) % 256);
    std::string k1;
    for (int r = 0; r < 6; ++r)
        k1 += record;
    EXPECT_EQ(systemFile("K101.bin"), k1);
    EXPECT_EQ(systemFile("K102.bin"), k1);
    std::string k2;
    // All three lines are identical because every scripted draw is the same.
    for (int n = 0; n < 3; ++n)
        k2 += "000060000100002000030000400005" + std::string(30, '0') + "\r\n";
    EXPECT_EQ(systemFile("k2.dat"), k2);
    // The lines repeat for the same reason, and their runs and steps show that the High style set
    // above reached Key 3.
    std::string k3;
    for (int n = 0; n < 4; ++n)
        k3 += std::string(18, '0') +
              "050050050050050050"
              "050050050050050050" +
              "050050050050050050" + std::string(30, '0') + "060\r\n";
    EXPECT_EQ(systemFile("k3.bin"), k3);
}

TEST_F(CreateSystemTest, Key2NumberOf9999IsAccepted)
{
    // Every draw returns 0.
    ScriptedRandom random({}, 0.0);
    auto create = openWindow(random);
    create.open();
    fill("Many", "1", "3", "9999", "1");
    create.createSystem();
    ASSERT_EQ(events.back(), "systemCreated");
    // Draws of 0: every row gets the start rotation 1; rows (1, 2, 3) rotated left by 2.
    const std::string line = "000030000100002"
                             "000010000100001"
                             "\r\n";
    const std::string k2 = systemFile("k2.dat");
    // Every line has the same length, so the total size alone checks the record count.
    ASSERT_EQ(k2.size(), 9999 * line.size());
    EXPECT_EQ(k2.substr(0, line.size()), line);
    EXPECT_EQ(k2.substr(k2.size() - line.size()), line);
}

TEST_F(CreateSystemTest, Key1DirectoryPastNinetyNineEntriesStandsInCharacterOrder)
{
    ScriptedRandom random({}, ScriptedRandom::Top);
    auto create = openWindow(random);
    create.open();
    create.activate();
    // Depth 3, so each of the 110 files has 3 records of 256 bytes.
    fill("Wide", "110", "3", "1", "1");
    create.createSystem();
    ASSERT_EQ(events.back(), "systemCreated");

    Strings order;
    for (int n = 1; n <= 10; ++n)
        order.push_back((n < 10 ? "K10" : "K1") + std::to_string(n));
    for (int n = 100; n <= 109; ++n)
        order.push_back("K1" + std::to_string(n));
    order.push_back("K111");
    order.push_back("K1110");
    for (int n = 12; n <= 99; ++n)
        order.push_back("K1" + std::to_string(n));
    ASSERT_EQ(order.size(), 110u);

    std::string expected = " 110 \r\n";
    for (const auto& name : order)
        expected += name + "\r\nBinary\r\nGenerated on 12-11-2001 at 01:02:03\r\n";
    EXPECT_EQ(systemFile("k1.dat"), expected);
    for (const auto& name : order)
        EXPECT_EQ(systemFile(name + ".bin").size(), 3u * 256) << name;
    EXPECT_EQ(ReadSystemInPlace().key1Count, 110);
}

TEST_F(CreateSystemTest, CheckNoSystemFindsEachBlockingFileAndDeletesEmptyOnes)
{
    // A k1.dat listing two files counts as a system in place.
    const std::string k1Two = " 2 \r\nK101\r\nBinary\r\nn\r\nK102\r\nBinary\r\nn\r\n";
    const struct {
        const char* what;
        std::vector<std::pair<const char*, const char*>> files;
        bool blocked;
        Strings left; // the files that remain afterwards
    } cases[] = {
        {"nothing", {}, false, {}},
        {"k1.dat listing files", {{"k1.dat", k1Two.c_str()}}, true, {"k1.dat"}},
        {"k1.dat with the count 0", {{"k1.dat", " 0\r\n"}}, false, {"k1.dat"}},
        {"k1.dat with a printed 0", {{"k1.dat", " 0 \r\n"}}, false, {"k1.dat"}},
        {"k1.dat with 0", {{"k1.dat", "0\r\n"}}, false, {"k1.dat"}},
        {"k2.dat", {{"k2.dat", "x"}}, true, {"k2.dat"}},
        {"k3.txt", {{"k3.txt", "x"}}, true, {"k3.txt"}},
        {"k3.bin", {{"k3.bin", "x"}}, true, {"k3.bin"}},
        {"only other files",
         {{"sysname.dat", "A\r\n"}, {"K101.bin", "x"}},
         false,
         {"K101.bin", "sysname.dat"}},
        {"all four empty",
         {{"k1.dat", ""}, {"k2.dat", ""}, {"k3.txt", ""}, {"k3.bin", ""}},
         false,
         {}},
        // Every test runs even after one has found a System: the empty files still go.
        {"listing k1.dat and empty others",
         {{"k1.dat", k1Two.c_str()}, {"k2.dat", ""}, {"k3.txt", ""}, {"k3.bin", ""}},
         true,
         {"k1.dat"}},
        {"empty k1.dat and a k3.bin", {{"k1.dat", ""}, {"k3.bin", "x"}}, true, {"k3.bin"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clearSystemFolder();
        for (const auto& [name, bytes] : c.files)
            writeSystemFile(name, bytes);
        // CheckNoSystem returns true only when nothing blocks. Zero-count k1.dat files stay, while
        // empty ones are deleted.
        EXPECT_EQ(CheckNoSystem(), !c.blocked);
        EXPECT_EQ(systemFiles(), c.left);

        // Opening the window makes the same check.
        for (const auto& [name, bytes] : c.files)
            writeSystemFile(name, bytes);
        prompter.shown.clear();
        events.clear();
        auto create = openWindow(secure);
        create.open();
        create.activate();
        if (c.blocked) {
            const ui::Message inPlace{
                "Some or all System files are currently in place.  You must first Copy and then "
                "Delete the current System files before you can create a new System.",
                "System in Place", ui::Icon::Critical, ui::Buttons::Ok};
            EXPECT_EQ(prompter.shown, std::vector<ui::Message>{inPlace});
            // A blocked window shows the message and then closes, without reporting a system.
            EXPECT_EQ(events, (Strings{"message System in Place", "close"}));
        } else {
            EXPECT_TRUE(prompter.shown.empty());
            EXPECT_TRUE(events.empty());
        }
        EXPECT_EQ(systemFiles(), c.left);
    }
}

// Systems made with the real source.

TEST_F(CreateSystemTest, DefaultSystemHasTheFormatsAndEnciphers)
{
    // The real clock, so the rotations vary as in normal use.
    clock = platform::Now;
    auto create = openWindow(secure);
    create.open();
    nameBox.setText("Default System");
    create.createSystem();
    ASSERT_EQ(events.back(), "systemCreated");

    // Only the name is set, so the counts are the defaults open puts back.
    const SystemTally tally = CheckSystemFormat(systemFolder(), {.name = "Default System"});
    // About half of the 20 000 start rotations are 0, and the others reach every value.
    EXPECT_GT(tally.zeroRotations, tally.rotations * 4 / 10);
    EXPECT_LT(tally.zeroRotations, tally.rotations * 6 / 10);
    EXPECT_EQ(tally.rotationValues, Range(1, 100));
    EXPECT_EQ(tally.directions, Range(0, 1));
    EXPECT_EQ(tally.runs, Range(1, 5));
    EXPECT_EQ(tally.steps, Range(1, 10));

    // An odd length and a byte pattern that drifts every 4096 bytes, so the data is neither
    // uniform nor aligned to a block size.
    std::string plain(70'001, '\0');
    for (std::size_t i = 0; i < plain.size(); ++i)
        plain[i] = static_cast<char>(i % 251 + i / 4096);
    for (const KeyTexts& keys :
         {KeyTexts{"1", "1", "1"}, KeyTexts{"10", "1000", "1000"}, KeyTexts{"7", "512", "3"}}) {
        SCOPED_TRACE(keys.key1 + " " + keys.key2 + " " + keys.key3);
        auto encipher = BuildKeySchedule(keys, 20, CipherDirection::Encipher);
        ASSERT_TRUE(encipher.ok()) << encipher.failure().text;
        std::string data = plain;
        encipher->encipher(reinterpret_cast<std::uint8_t*>(data.data()), data.size());
        // Enciphering must change the data, and deciphering with the same keys must restore it.
        EXPECT_NE(data, plain);
        auto decipher = BuildKeySchedule(keys, 20, CipherDirection::Decipher);
        ASSERT_TRUE(decipher.ok()) << decipher.failure().text;
        decipher->decipher(reinterpret_cast<std::uint8_t*>(data.data()), data.size());
        EXPECT_EQ(data, plain);
    }
}

TEST_F(CreateSystemTest, EveryStyleKeepsToItsRangesAndUsesThemWhole)
{
    const struct {
        KeyStyle style;
        int maxRun;
        int maxStep;
    } cases[] = {{KeyStyle::Low, 5, 10}, {KeyStyle::Medium, 25, 25}, {KeyStyle::High, 50, 50}};
    // Midnight removes the time-based rotation, so position 256 is checked untouched.
    clock = [] { return platform::LocalTime{2001, 12, 11, 0, 0, 0}; };
    std::set<int> shifts;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maxRun);
        clearSystemFolder();
        events.clear();
        auto create = openWindow(secure);
        create.open();
        create.setStyle(c.style);
        fill("Styled", "1", "20", "50", "1000");
        create.createSystem();
        ASSERT_EQ(events.back(), "systemCreated");
        const SystemTally tally = CheckSystemFormat(systemFolder(), {.name = "Styled",
                                                                     .depth = 20,
                                                                     .key1Files = 1,
                                                                     .key2Records = 50,
                                                                     .key3Records = 1000,
                                                                     .maxRun = c.maxRun,
                                                                     .maxStep = c.maxStep});
        EXPECT_EQ(tally.runs, Range(1, c.maxRun));
        EXPECT_EQ(tally.steps, Range(1, c.maxStep));
        // Shifts are collected over all three styles, and only their union must cover 10 to 60.
        shifts.insert(tally.shifts.begin(), tally.shifts.end());

        // At 00:00:00 nothing rotates, and the exchanges never touch position 256: it keeps the
        // byte 255 in every record.
        const std::string k1 = systemFile("K101.bin");
        ASSERT_EQ(k1.size(), 20u * 256);
        for (int r = 0; r < 20; ++r)
            EXPECT_EQ(static_cast<unsigned char>(k1[256 * r + 255]), 255) << "record " << r + 1;
    }
    EXPECT_EQ(shifts, Range(10, 60));
}

TEST_F(CreateSystemTest, TwoSystemsMadeAtTheSameMomentDiffer)
{
    // The clock stands still: whatever differs comes from the draws.
    std::vector<std::map<std::string, std::string>> made;
    for (int n = 0; n < 2; ++n) {
        clearSystemFolder();
        events.clear();
        auto create = openWindow(secure);
        create.open();
        fill("Twin", "2", "8", "20", "20");
        create.createSystem();
        ASSERT_EQ(events.back(), "systemCreated");
        made.emplace_back();
        for (const auto& name : systemFiles())
            made.back()[name] = systemFile(name);
    }
    // Seven files: two K1 files, k1.dat, k2.dat, k3.bin, sysname.dat and sysdepth.dat.
    ASSERT_EQ(made[0].size(), 7u);
    for (const char* name : {"K101.bin", "K102.bin", "k2.dat", "k3.bin"})
        EXPECT_NE(made[0][name], made[1][name]) << name;
    // These files depend only on the boxes and the frozen clock, so both runs match.
    for (const char* name : {"k1.dat", "sysname.dat", "sysdepth.dat"})
        EXPECT_EQ(made[0][name], made[1][name]) << name;
}

} // namespace
} // namespace morvane::test
