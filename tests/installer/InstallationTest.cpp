#include "installer/Installation.h"

#include "common/FixedFolders.h"
#include "common/FolderPaths.h"
#include "support/TempPrefix.h"

#include <algorithm>
#include <filesystem>

namespace morvane::test
{
namespace
{

namespace fs = std::filesystem;

class InstallationTest : public TempPrefixTest
{
protected:
    void SetUp() override
    {
        TempPrefixTest::SetUp();
        source = prefix() + "/source";
        for (const auto& file : installer::InstalledFiles())
            writeHost(source + "/" + file.name, "contents of " + file.name);
    }
    std::string installed(const std::string& name) { return host("c:\\brisel\\hard") + "/" + name; }

    std::string source;
};

// The installer shares no code with the program: the folders it lays out must be the ones the
// program works in (drive paths name a folder whatever the letter case).
TEST(InstalledFoldersTest, AreTheFoldersTheProgramUses)
{
    auto lower = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return text;
    };
    std::vector<std::string> installed;
    for (const auto& folder : installer::InstalledFolders())
        installed.push_back(lower(folder));
    for (const char* folder : {AppFolder, SystemFolder, TempFolder, DefaultBackupPath}) {
        SCOPED_TRACE(folder);
        const std::string used = lower(WithoutTrailingBackslash(folder));
        EXPECT_NE(std::find(installed.begin(), installed.end(), used), installed.end());
    }
}

TEST_F(InstallationTest, LaysOutTheFoldersAndCopiesEveryFile)
{
    const auto report = installer::Install(source);
    EXPECT_TRUE(report.complete()) << report.problems.front();
    for (const auto& folder : installer::InstalledFolders())
        EXPECT_TRUE(fs::is_directory(host(folder))) << folder;
    for (const auto& file : installer::InstalledFiles())
        EXPECT_EQ(readHost(installed(file.name)), "contents of " + file.name);
    EXPECT_NE(fs::status(installed("Morvane")).permissions() & fs::perms::owner_exec,
              fs::perms::none);
    EXPECT_EQ(fs::status(installed("over.htm")).permissions() & fs::perms::owner_exec,
              fs::perms::none);
    // Nothing of the program's own.
    for (const char* own : {"dirs.dat", "backpath.dat", "system/k1.dat"})
        EXPECT_FALSE(fs::exists(installed(own))) << own;
}

TEST_F(InstallationTest, WhatCannotBeCopiedIsListedAndTheRestGoesOn)
{
    fs::remove(source + "/enc.htm");
    fs::create_directories(installed("sys.htm")); // a folder where a file must go
    const auto report = installer::Install(source);
    ASSERT_EQ(report.problems.size(), 2u);
    EXPECT_NE(report.problems[0].find("sys.htm"), std::string::npos) << report.problems[0];
    EXPECT_NE(report.problems[1].find("enc.htm"), std::string::npos) << report.problems[1];
    EXPECT_EQ(readHost(installed("dec.htm")), "contents of dec.htm");
}

TEST_F(InstallationTest, ASecondRunReplacesTheCopiesAndNothingElse)
{
    ASSERT_TRUE(installer::Install(source).complete());
    writeHost(installed("system/k1.dat"), " 1 \r\n");
    writeHost(installed("dirs.dat"), "c:\\data\r\n");
    writeHost(installed("Backup/brisel1.enc"), "backup");
    writeHost(source + "/over.htm", "newer page");
    ASSERT_TRUE(installer::Install(source).complete());
    EXPECT_EQ(readHost(installed("over.htm")), "newer page");
    EXPECT_EQ(readHost(installed("system/k1.dat")), " 1 \r\n");
    EXPECT_EQ(readHost(installed("dirs.dat")), "c:\\data\r\n");
    EXPECT_EQ(readHost(installed("Backup/brisel1.enc")), "backup");
}

// The source is the setup program's own folder, named to Install, whatever the current folder
// holds: an unpacked copy has every file beside the program; a package has its programs in bin/
// and its help pages in share/morvane/help.
TEST_F(InstallationTest, FindsTheFilesBesideTheProgramOrWhereThePackagePutsThem)
{
    const struct {
        const char* layout;
        const char* programs; // the source, below the layout's root
        const char* pages;
    } cases[] = {
        {"unpacked copy", "copy", "copy"},
        {"package", "usr/bin", "usr/share/morvane/help"},
        {"package, named with a trailing separator", "usr/bin/", "usr/share/morvane/help"},
        {"package in a folder of its own", "opt/morvane/bin", "opt/morvane/share/morvane/help"},
    };
    // A complete set where the process stands, which must not be taken.
    const std::string current = prefix() + "/current";
    for (const auto& file : installer::InstalledFiles())
        writeHost(current + "/" + file.name, "from the current folder");
    const fs::path started = fs::current_path();
    fs::current_path(current);
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        const std::string root = prefix() + "/layout" + std::to_string(++n) + "/";
        for (const auto& file : installer::InstalledFiles())
            writeHost(root + (file.program ? c.programs : c.pages) + "/" + file.name,
                      std::string(c.layout) + ": " + file.name);
        const auto report = installer::Install(root + c.programs);
        EXPECT_TRUE(report.complete()) << report.problems.front();
        for (const auto& file : installer::InstalledFiles())
            EXPECT_EQ(readHost(installed(file.name)), std::string(c.layout) + ": " + file.name);
    }
    fs::current_path(started);
}

// A page beside the program is taken before the package's; a file in neither place is named with
// every place it was looked for, and a program is looked for beside the setup program alone.
TEST_F(InstallationTest, APageBesideTheProgramComesFirstAndAMissingFileSaysWhereItWasLookedFor)
{
    const std::string bin = prefix() + "/usr/bin";
    const std::string help = prefix() + "/usr/share/morvane/help";
    for (const auto& file : installer::InstalledFiles())
        writeHost((file.program ? bin : help) + "/" + file.name, "packaged " + file.name);
    writeHost(bin + "/over.htm", "beside the program");
    fs::remove(help + "/enc.htm");
    fs::remove(bin + "/morvane-cli");
    writeHost(help + "/morvane-cli", "not a place for programs");

    const auto report = installer::Install(bin);
    EXPECT_EQ(report.problems,
              (std::vector<std::string>{"Cannot copy morvane-cli: it is not in " + bin + ".",
                                        "Cannot copy enc.htm: it is not in " + bin + " or " +
                                            prefix() + "/usr/share/morvane/help."}));
    EXPECT_EQ(readHost(installed("over.htm")), "beside the program");
    EXPECT_EQ(readHost(installed("sys.htm")), "packaged sys.htm");
    EXPECT_FALSE(fs::exists(installed("morvane-cli")));
    EXPECT_FALSE(fs::exists(installed("enc.htm")));
}

TEST_F(InstallationTest, AnEmptySourceStillLaysOutTheFoldersAndSaysWhatIsMissing)
{
    fs::remove_all(source);
    fs::create_directories(source);
    const auto report = installer::Install(source);
    EXPECT_EQ(report.problems.size(), installer::InstalledFiles().size());
    EXPECT_TRUE(fs::is_directory(host("c:\\brisel\\hard\\temp")));
}

} // namespace
} // namespace morvane::test
