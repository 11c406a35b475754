// setup.exe's window on real Win32 controls (under Wine): its look, Cancel leaving the disk
// untouched, and Install adding the shortcut and telling how it went through the message-box
// seam.  What an installation lays out and copies is tested with the installer (tests/installer),
// the shortcut itself in StartMenuShortcutTest.

#include "winsetup/SetupWindow.h"

#include "installer/Installation.h"
#include "installer/SetupTexts.h"
#include "platform/FileOps.h"
#include "support/FakeControls.h"
#include "support/TempPrefix.h"
#include "wingui/PendingMessages.h"
#include "wingui/WindowQueries.h"
#include "winsetup/StartMenuShortcut.h"

#include <filesystem>

namespace morvane::test
{

// Fixture for the setup window tests: each test gets an empty source folder and an empty
// start-menu folder under the temporary prefix, and a prompter that takes the place of real
// message boxes.
class SetupWindowTest : public TempPrefixTest
{
protected:
    void SetUp() override
    {
        TempPrefixTest::SetUp();
        m_source = prefix() + "/source";
        m_menu = prefix() + "/Programs";
        std::filesystem::create_directories(m_source);
        std::filesystem::create_directories(m_menu);
    }
    void TearDown() override
    {
        // Messages still queued for the window are handled here, before the base fixture's own
        // teardown runs.
        HandlePending();
        TempPrefixTest::TearDown();
    }
    // BM_CLICK makes the button act as if clicked; HandlePending then handles what that queued,
    // such as the window closing, before the test checks the result.
    static void click(HWND button)
    {
        ::SendMessageW(button, BM_CLICK, 0, 0);
        HandlePending();
    }

    std::string m_source;
    std::string m_menu; // where the shortcut goes
    // Records each message the window would show in `shown`, so tests read its title and text
    // without a real dialog.
    FakePrompter prompter;
};

TEST_F(SetupWindowTest, LooksAsItShouldAndCancelTouchesNothing)
{
    installer::SetupWindow window(m_source, std::filesystem::path(m_menu).wstring(), &prompter);
    window.show();
    HandlePending();
    EXPECT_EQ(wingui::WindowText(window.window()), "Brisel Hard Disk Setup");
    // Masking keeps just the two box styles, so 0 means the window has neither a minimize nor a
    // maximize box.
    EXPECT_EQ(::GetWindowLongPtrW(window.window(), GWL_STYLE) & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX),
              0);
    const struct {
        const char* name;
        const char* windowClass;
        const char* contains;
    } controls[] = {
        {"Label1", "Static", "Brisel Hard Disk Encryption"},
        {"Label2", "Static", "Morvane"},
        {"Label3", "Static", "MIT"},
        {"Label4", "Static", "c:\\brisel\\hard\\Morvane.exe"},
        {"Command1", "Button", "&Install"},
        {"Command2", "Button", "&Cancel"},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.name);
        const HWND control = window.control(c.name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(ClassOf(control), c.windowClass);
        EXPECT_TRUE(Shown(control));
        EXPECT_NE(wingui::WindowText(control).find(c.contains), std::string::npos)
            << wingui::WindowText(control);
    }
    // AccessKey lowercases the letter after '&', so "&Install" gives 'i'.
    EXPECT_EQ(AccessKey(wingui::WindowText(window.control("Command1"))), 'i');
    EXPECT_EQ(AccessKey(wingui::WindowText(window.control("Command2"))), 'c');
    // The title label's font is fetched with WM_GETFONT and read into a LOGFONTW; it must be at
    // least bold (weight 700 or more) and italic.
    LOGFONTW title{};
    ::GetObjectW(
        reinterpret_cast<HFONT>(::SendMessageW(window.control("Label1"), WM_GETFONT, 0, 0)),
        sizeof title, &title);
    EXPECT_TRUE(title.lfWeight >= FW_BOLD && title.lfItalic);

    // The source folder is empty here, so nothing could be copied anyway; Cancel must also make no
    // folder, no shortcut and show no message.
    click(window.control("Command2"));
    EXPECT_TRUE(window.closed());
    EXPECT_FALSE(platform::FolderExists("c:\\brisel"));
    EXPECT_TRUE(std::filesystem::is_empty(m_menu));
    EXPECT_TRUE(prompter.shown.empty());
}

// Install closes the window and tells how it went: complete, with the shortcut made, when every
// file stood beside setup.exe, else each thing that was not done.
TEST_F(SetupWindowTest, InstallTellsHowItWent)
{
    // The incomplete pass runs first; files are rewritten each pass because it removes one, and
    // the shared prompter is cleared so each pass counts its own message.
    for (const bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "complete" : "a page missing");
        for (const auto& file : installer::InstalledFiles())
            writeHost(m_source + "/" + file.name, "contents of " + file.name);
        // With only enc.htm missing, the other files are still expected to be copied and the
        // Backup folder made.
        if (!complete)
            std::filesystem::remove(m_source + "/enc.htm");
        prompter.shown.clear();
        installer::SetupWindow window(m_source, std::filesystem::path(m_menu).wstring(), &prompter);
        window.show();
        HandlePending();
        click(window.control("Command1"));
        EXPECT_TRUE(window.closed());
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].title,
                  complete ? installer::InstalledTitle : installer::IncompleteTitle);
        EXPECT_EQ(prompter.shown[0].text == installer::InstalledText, complete)
            << prompter.shown[0].text;
        EXPECT_EQ(readHost(host("c:\\brisel\\hard\\Morvane.exe")), "contents of Morvane.exe");
        EXPECT_EQ(readHost(host("c:\\brisel\\hard\\over.htm")), "contents of over.htm");
        EXPECT_TRUE(platform::FolderExists("c:\\brisel\\hard\\Backup"));
        // The incomplete pass makes no shortcut, so one exists only after the complete pass.
        EXPECT_EQ(
            std::filesystem::exists(std::filesystem::path(m_menu) / installer::ShortcutFileName),
            complete);
    }
}

} // namespace morvane::test
