// What setup.exe's Install does beyond the installer's copying, under Wine: the shortcut to
// Morvane, read back through the shell's own link object, and what the user is told when it
// cannot be made.

#include "winsetup/StartMenuShortcut.h"

#include "installer/Installation.h"
#include "installer/SetupTexts.h"
#include "support/TempPrefix.h"
#include "winsetup/SetupInstall.h"

#include <filesystem>
#include <windows.h>
// The shell's and COM's declarations need the system's types first.
#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>

namespace morvane::test
{
namespace
{

namespace fs = std::filesystem;

// A shortcut as the shell reads it.
struct ShortcutRead {
    bool loaded = false;
    std::wstring program, workingFolder, icon;
    int iconIndex = -1;
};

ShortcutRead ReadShortcut(const fs::path& file)
{
    ShortcutRead read;
    IShellLinkW* link = nullptr;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                  reinterpret_cast<void**>(&link))))
        return read;
    IPersistFile* persisted = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persisted)))) {
        read.loaded = SUCCEEDED(persisted->Load(file.wstring().c_str(), STGM_READ));
        persisted->Release();
    }
    wchar_t text[MAX_PATH] = {};
    if (read.loaded && SUCCEEDED(link->GetPath(text, MAX_PATH, nullptr, SLGP_RAWPATH)))
        read.program = text;
    if (read.loaded && SUCCEEDED(link->GetWorkingDirectory(text, MAX_PATH)))
        read.workingFolder = text;
    if (read.loaded && SUCCEEDED(link->GetIconLocation(text, MAX_PATH, &read.iconIndex)))
        read.icon = text;
    link->Release();
    return read;
}

// The same file or folder, however the two paths spell it.
bool SameEntry(const std::wstring& path, const std::string& hostPath)
{
    std::error_code error;
    return !path.empty() && fs::equivalent(fs::path(path), fs::path(hostPath), error);
}

class StartMenuShortcutTest : public TempPrefixTest
{
protected:
    void SetUp() override
    {
        TempPrefixTest::SetUp();
        ASSERT_TRUE(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
        source = prefix() + "/source";
        menu = fs::path(prefix()) / "Start Menu" / "Programs";
        fs::create_directories(menu);
        for (const auto& file : installer::InstalledFiles())
            writeHost(source + "/" + file.name, "contents of " + file.name);
    }
    void TearDown() override
    {
        ::CoUninitialize();
        TempPrefixTest::TearDown();
    }

    std::string source;
    fs::path menu;
};

// After a complete installation the shortcut stands in the folder given and starts the installed
// program (not the one beside setup.exe) in its folder, with its icon; a shortcut left by an
// earlier installation is replaced.  A folder where none can be made leaves the installation
// complete, and the message says so; an incomplete installation makes none.
TEST_F(StartMenuShortcutTest, InstallAddsTheShortcutOrSaysItCouldNot)
{
    const struct {
        const char* name;
        bool pageMissing;
        bool earlierShortcut;
        const char* folder; // under the prefix; null: no folder known
        bool complete;
        bool shortcut;
    } cases[] = {
        {"first installation", false, false, "Start Menu/Programs", true, true},
        {"earlier shortcut replaced", false, true, "Start Menu/Programs", true, true},
        {"folder missing", false, false, "Start Menu/Gone", true, false},
        {"no folder known", false, false, nullptr, true, false},
        {"a page missing", true, false, "Start Menu/Programs", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(menu / installer::ShortcutFileName);
        if (c.earlierShortcut)
            writeHost((menu / installer::ShortcutFileName).string(), "not a shortcut");
        if (c.pageMissing)
            fs::remove(source + "/dec.htm");
        const fs::path folder = c.folder ? fs::path(prefix()) / c.folder : fs::path();

        const auto outcome = installer::InstallWithShortcut(source, folder.wstring());
        EXPECT_EQ(outcome.complete, c.complete);
        EXPECT_EQ(outcome.message.title,
                  c.complete ? installer::InstalledTitle : installer::IncompleteTitle);
        if (c.complete) {
            EXPECT_EQ(outcome.message.text, c.shortcut ? std::string(installer::InstalledText)
                                                       : std::string(installer::InstalledText) +
                                                             "\n" + installer::NoShortcutText);
        } else {
            EXPECT_NE(outcome.message.text.find("dec.htm"), std::string::npos);
        }
        EXPECT_EQ(readHost(host("c:\\brisel\\hard\\Morvane.exe")), "contents of Morvane.exe");

        const fs::path file = folder / installer::ShortcutFileName;
        if (!c.shortcut) {
            EXPECT_FALSE(fs::exists(menu / installer::ShortcutFileName));
            if (c.folder != nullptr) {
                EXPECT_EQ(fs::exists(folder), std::string_view(c.folder) == cases[0].folder)
                    << "a folder was made";
            }
            continue;
        }
        const ShortcutRead read = ReadShortcut(file);
        ASSERT_TRUE(read.loaded);
        EXPECT_TRUE(SameEntry(read.program, host("c:\\brisel\\hard\\Morvane.exe")))
            << fs::path(read.program).string();
        EXPECT_FALSE(SameEntry(read.program, source + "/Morvane.exe"));
        EXPECT_TRUE(SameEntry(read.workingFolder, host("c:\\brisel\\hard")))
            << fs::path(read.workingFolder).string();
        EXPECT_TRUE(SameEntry(read.icon, host("c:\\brisel\\hard\\Morvane.exe")))
            << fs::path(read.icon).string();
        EXPECT_EQ(read.iconIndex, 0);
    }
}

} // namespace
} // namespace morvane::test
