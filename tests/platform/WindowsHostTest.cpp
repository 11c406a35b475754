// The Windows backend of the host layer, where it differs from Linux's: drives from a prefix's
// drive files (and the labels a new prefix gives them), host paths written with '/', names Windows
// cannot have, names the code page cannot carry, the hidden and system attributes, and an open
// folder's names taken as they stand.  Built and run on Windows only (under Wine in this
// project's tests).
#include "platform/Detail.h"
#include "platform/DriveInfo.h"
#include "platform/DriveMap.h"
#include "platform/FileOps.h"
#include "platform/FolderListing.h"
#include "platform/HostFolders.h"
#include "platform/OpenFolder.h"
#include "platform/windows/WideText.h"
#include "support/TempPrefix.h"
#include "support/TestHost.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <knownfolders.h>
#include <shlobj.h>
#include <windows.h>

namespace morvane::test
{
namespace
{

namespace fs = std::filesystem;
using WindowsHostTest = TempPrefixTest;

// A host path in the program's text, written with '/'.
std::string HostText(std::wstring_view path)
{
    auto text = platform::detail::FromWide(path);
    EXPECT_TRUE(text.has_value());
    std::string host = text.value_or("");
    std::replace(host.begin(), host.end(), '\\', '/');
    return host;
}

// The 8.3 short name the system gives an existing host path.
std::string ShortName(const std::string& hostPath)
{
    const auto wide = platform::detail::ToWide(hostPath);
    wchar_t shortName[MAX_PATH] = {};
    const DWORD length = ::GetShortPathNameW(wide.value_or(L"").c_str(), shortName, MAX_PATH);
    EXPECT_TRUE(length > 0 && length < MAX_PATH) << hostPath;
    return HostText(shortName);
}

// A host path as the system takes it without changing it ("\\?\C:\x\name."): a trailing dot or
// blank of its last component is kept.
std::wstring LiteralPath(const std::string& hostPath)
{
    std::wstring wide = platform::detail::ToWide(hostPath).value_or(L"");
    std::replace(wide.begin(), wide.end(), L'/', L'\\');
    return L"\\\\?\\" + wide;
}

bool LiteralExists(const std::string& hostPath)
{
    return ::GetFileAttributesW(LiteralPath(hostPath).c_str()) != INVALID_FILE_ATTRIBUTES;
}

TEST_F(WindowsHostTest, DrivesComeFromThePrefixFiles)
{
    fs::create_directories(prefix() + "/drive_d/deep");
    AddDrive(prefix(), 'd', "..\\drive_d");
    AddDrive(prefix(), 'e', prefix() + "/drive_d/deep"); // absolute, and inside d:
    auto map = platform::DriveMap::Open(prefix());
    ASSERT_TRUE(map.ok()) << map.failure().text;
    platform::UseDrives(std::move(*map));

    const struct {
        const char* drivePath;
        std::string host;
    } cases[] = {
        {"c:\\data\\a.txt", prefix() + "/drive_c/data/a.txt"},
        {"d:\\x", prefix() + "/drive_d/x"},
        {"e:\\", prefix() + "/drive_d/deep"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drivePath);
        const auto host = platform::HostPath(c.drivePath);
        ASSERT_TRUE(host.has_value());
        EXPECT_TRUE(platform::detail::EqualIgnoringAsciiCase(*host, c.host)) << *host;
    }
    // Back again through the drive whose root is the longest match, whatever the case.
    EXPECT_EQ(platform::AsDrivePath(prefix() + "/drive_c/data/a.txt"), "C:\\data\\a.txt");
    EXPECT_EQ(platform::AsDrivePath(prefix() + "/DRIVE_D/deep/f"), "E:\\f");
    EXPECT_EQ(platform::AsDrivePath(prefix() + "/drive_d/g"), "D:\\g");
    EXPECT_FALSE(platform::HostPath("q:\\x").has_value());
    // Written with '/', a path is the host's own, which no prefix maps.
    EXPECT_EQ(platform::HostPath("C:/data/a.txt"), "C:/data/a.txt");
}

// A new prefix's drive files come with their labels, as on Linux; the tree shows them.
TEST_F(WindowsHostTest, ANewPrefixLabelsItsDefaultDrives)
{
    const struct {
        char letter;
        const char* file;
    } cases[] = {{'c', "Morvane\r\n"}, {'h', "Home\r\n"}, {'z', "Root\r\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letter);
        EXPECT_EQ(readHost(prefix() + "/dosdevices/" + c.letter + ".label"), c.file);
        EXPECT_EQ(platform::VolumeLabel(c.letter) + "\r\n", c.file);
    }
    EXPECT_EQ(platform::VolumeLabel('d'), "");
}

// A ':' would write a stream of another file, a device name a device, "." and ".." another
// folder, and a trailing dot or blank a name nothing else can open.
TEST_F(WindowsHostTest, NamesWindowsCannotHaveAreRefused)
{
    fs::create_directories(host("c:\\data"));
    for (const char* path :
         {"c:\\data\\a.txt:hidden", "c:\\data\\con", "c:\\data\\NUL.txt", "c:\\data\\com1",
          "c:\\data\\a.", "c:\\data\\a ", "c:\\data\\a?b", "c:\\data\\..\\x", "c:\\data\\a<b"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(platform::HostPath(path).has_value());
        const auto written = platform::WriteWholeFile(path, "x");
        ASSERT_FALSE(written.ok());
        EXPECT_EQ(written.failure().text,
                  std::string("Cannot write ") + path + ": The path is not valid.");
    }
    EXPECT_TRUE(fs::is_empty(host("c:\\data")));
    // Names that only look alike are fine.
    EXPECT_TRUE(platform::HostPath("c:\\data\\console.txt").has_value());
    EXPECT_TRUE(platform::HostPath("c:\\data\\com10").has_value());
}

// A path drops a trailing dot or blank from its last component, so that "name." reached by path
// is "name": an open folder reaches its files through its handle, by their names as they stand,
// and never touches the neighbour that a path would have led to.
TEST_F(WindowsHostTest, AnOpenFolderTakesItsNamesAsTheyStand)
{
    const std::string folder = host("c:\\data");
    writeHost(folder + "/name", "plain");
    const auto opened = platform::OpenFolder::Open("c:\\data");
    ASSERT_TRUE(opened.ok()) << opened.failure().text;
    for (const std::string odd : {"name.", "name "}) {
        SCOPED_TRACE("\"" + odd + "\"");
        const HANDLE made = ::CreateFileW(LiteralPath(folder + "/" + odd).c_str(), GENERIC_WRITE, 0,
                                          nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(made, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        EXPECT_TRUE(::WriteFile(made, "odd", 3, &written, nullptr));
        ::CloseHandle(made);

        const auto oddIdentity = opened->identityOf(odd);
        const auto plainIdentity = opened->identityOf("name");
        ASSERT_TRUE(oddIdentity.has_value() && plainIdentity.has_value());
        EXPECT_FALSE(oddIdentity->sameFile(*plainIdentity));
        {
            auto read = opened->openRead(odd);
            ASSERT_TRUE(read.ok()) << read.failure().text;
            std::string bytes(16, '\0');
            const auto got = read->readFull(bytes.data(), bytes.size());
            ASSERT_TRUE(got.ok()) << got.failure().text;
            EXPECT_EQ(bytes.substr(0, *got), "odd");
        }
        ASSERT_TRUE(opened->rename(odd, "renamed").ok());
        EXPECT_FALSE(LiteralExists(folder + "/" + odd));
        EXPECT_EQ(readHost(folder + "/renamed"), "odd");
        ASSERT_TRUE(opened->rename("renamed", odd).ok());
        ASSERT_TRUE(opened->remove(odd).ok());
        EXPECT_FALSE(LiteralExists(folder + "/" + odd));
        EXPECT_EQ(readHost(folder + "/name"), "plain");
    }
}

// The conversions refuse rather than guess: a lone lead byte of a double-byte code page, and a
// character a code page has no place for (no best-fit stand-in).
TEST(WideTextTest, RefusesWhatTheCodePageCannotCarry)
{
    EXPECT_EQ(platform::detail::ToWide("a\x82", 932), std::nullopt);      // Shift JIS
    EXPECT_EQ(platform::detail::ToWide("a\x82\xa0", 932), L"a\u3042");    // a whole character
    EXPECT_EQ(platform::detail::FromWide(L"\u65e5", 1252), std::nullopt); // not in Western
    EXPECT_EQ(platform::detail::FromWide(L"\u0100", 1252), std::nullopt); // no "A" stand-in
    EXPECT_EQ(platform::detail::FromWide(L"caf\u00e9", 1252), "caf\xe9");
    // UTF-8, which a system may take as its ANSI code page, carries every character.
    EXPECT_EQ(platform::detail::FromWide(L"caf\u00e9 \u65e5", CP_UTF8), "caf\xc3\xa9 \xe6\x97\xa5");
    EXPECT_EQ(platform::detail::FromWide(std::wstring(1, L'\xd800'), CP_UTF8), std::nullopt);
}

// The program's texts are the ANSI code page's: a name it cannot carry is never listed under
// another name, but counted.
TEST_F(WindowsHostTest, NamesTheCodePageCannotCarryAreCountedNotListed)
{
    const fs::path folder = fs::path(host("c:\\data"));
    fs::create_directories(folder);
    TempPrefixTest::writeHost((folder / "plain.txt").generic_string(), "a");
    // U+65E5 is in no single-byte code page.
    std::FILE* wide = _wfopen((folder / L"\u65e5.txt").wstring().c_str(), L"wb");
    ASSERT_NE(wide, nullptr);
    std::fclose(wide);
    EXPECT_EQ(platform::ListFiles("c:\\data"), std::vector<std::string>{"plain.txt"});
    EXPECT_EQ(platform::CountUnlistedFiles("c:\\data").unnamable, 1);
}

// Windows marks what is not to be shown with attributes, and the program's own staged files
// are known by their names.  (Wine also marks every name that starts with '.' hidden, which
// Windows does not: such names are left out here.)
TEST_F(WindowsHostTest, HiddenAndSystemAttributesKeepFilesOutOfTheListings)
{
    const std::string folder = host("c:\\data");
    for (const char* name : {"shown.txt", "hidden.txt", "system.txt", ".morvane-staged"})
        writeHost(folder + "/" + name, "x");
    ::SetFileAttributesA((folder + "/hidden.txt").c_str(), FILE_ATTRIBUTE_HIDDEN);
    ::SetFileAttributesA((folder + "/system.txt").c_str(), FILE_ATTRIBUTE_SYSTEM);
    EXPECT_EQ(platform::ListFiles("c:\\data"), std::vector<std::string>{"shown.txt"});
    EXPECT_EQ(platform::CountUnlistedFiles("c:\\data").hidden, 3);
}

// The host's folders are compared as the system finally names them: an 8.3 short name such as
// C:\PROGRA~1 leads into the program folder as its long name does.
TEST_F(WindowsHostTest, ShortNamesOfTheHostFoldersAreProtectedToo)
{
    const wchar_t* programs = _wgetenv(L"ProgramFiles");
    ASSERT_NE(programs, nullptr);
    const std::string programFolder = HostText(programs);
    const std::string programsShort = ShortName(programFolder);
    const std::string own = host("c:\\A Folder With A Long Name");
    fs::create_directories(own);
    const std::string ownShort = ShortName(own);
    if (platform::detail::SameHostName(programsShort, programFolder))
        GTEST_SKIP() << "the volume keeps no short names";
    const struct {
        std::string path;
        bool isProtected;
    } cases[] = {
        {programsShort, true},
        {programsShort + "/Vendor/new.txt", true},
        {ownShort, false},
        {ownShort + "/new.txt", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(platform::IsProtectedHostFolder(c.path), c.isProtected);
    }
}

// What stands in a Startup folder runs when a user logs on: no folder there is a target.
TEST_F(WindowsHostTest, TheStartupFoldersAreProtected)
{
    for (const KNOWNFOLDERID& id : {FOLDERID_Startup, FOLDERID_CommonStartup}) {
        wchar_t* path = nullptr;
        ASSERT_TRUE(SUCCEEDED(::SHGetKnownFolderPath(id, KF_FLAG_DONT_VERIFY, nullptr, &path)));
        const std::string folder = HostText(path);
        ::CoTaskMemFree(path);
        SCOPED_TRACE(folder);
        EXPECT_TRUE(platform::IsProtectedHostFolder(folder + "/run-me.lnk"));
    }
}

// A folder Windows marks hidden or system hides what lies below it, as a leading '.' does.
TEST_F(WindowsHostTest, FoldersMarkedHiddenOrSystemAreHidden)
{
    for (const char* name : {"hidden", "system", "shown"})
        fs::create_directories(host("c:\\data") + "/" + name + "/deeper");
    ::SetFileAttributesA((host("c:\\data") + "/hidden").c_str(), FILE_ATTRIBUTE_HIDDEN);
    ::SetFileAttributesA((host("c:\\data") + "/system").c_str(), FILE_ATTRIBUTE_SYSTEM);
    const struct {
        const char* path;
        bool hidden;
    } cases[] = {
        {"c:\\data\\hidden", true},         {"c:\\data\\hidden\\deeper", true},
        {"c:\\data\\SYSTEM\\deeper", true}, {"c:\\data\\shown\\deeper", false},
        {"c:\\data\\missing\\x", false},    {"c:\\", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(platform::LiesInHiddenFolder(c.path), c.hidden);
    }
}

} // namespace
} // namespace morvane::test
