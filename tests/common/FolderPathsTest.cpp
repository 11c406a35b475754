#include "common/FolderPaths.h"

#include "common/FixedFolders.h"

#include <gtest/gtest.h>
#include <string>

namespace morvane
{
namespace
{

TEST(EntryFolderTest, DropsOnlyATrailingStateMark)
{
    const struct {
        const char* entry;
        const char* folder;
    } cases[] = {
        {"c:\\data", "c:\\data"},
        {"c:\\data (encrypted)", "c:\\data"},
        {"c:\\data (decrypted)", "c:\\data"},
        {"c:\\my files\\tax 2001 (encrypted)", "c:\\my files\\tax 2001"},
        {"c:\\my files\\tax 2001", "c:\\my files\\tax 2001"},
        {"c:\\ (decrypted)", "c:\\"},
        // The word without its leading blank is part of the folder's name.
        {"c:\\data(encrypted)", "c:\\data(encrypted)"},
        {"c:\\data\\(decrypted)", "c:\\data\\(decrypted)"},
        // A mark that is not at the end belongs to the path.
        {"c:\\old (encrypted)\\data", "c:\\old (encrypted)\\data"},
        {"c:\\data (encrypted) ", "c:\\data (encrypted) "},
        // Only one mark is taken off.
        {"c:\\data (encrypted) (decrypted)", "c:\\data (encrypted)"},
        {"c:\\data (decrypted) (encrypted)", "c:\\data (decrypted)"},
        // Blanks before the mark belong to the path.
        {"c:\\data  (encrypted)", "c:\\data "},
        {"c:\\data (encrypted", "c:\\data (encrypted"},
        {"", ""},
    };
    for (const auto& [entry, folder] : cases) {
        SCOPED_TRACE(entry);
        EXPECT_EQ(EntryFolder(entry), folder);
    }
}

TEST(EntryFolderTest, MarkedEntriesGiveBackTheirFolder)
{
    for (std::string folder : {"c:\\data", "d:\\a b\\c d", "c:\\x (encrypted)", "c:\\"}) {
        for (std::string_view mark : {EncryptedMark, DecryptedMark}) {
            SCOPED_TRACE(folder + std::string(mark));
            EXPECT_EQ(EntryFolder(folder + std::string(mark)), folder);
        }
    }
    EXPECT_EQ(EncryptedMark, " (encrypted)");
    EXPECT_EQ(DecryptedMark, " (decrypted)");
}

TEST(FolderPathsTest, BackslashAddedOnlyWhenMissing)
{
    const struct {
        const char* folder;
        const char* withBackslash;
    } cases[] = {
        {"c:\\data", "c:\\data\\"}, {"c:\\", "c:\\"}, {"c:\\brisel\\hard\\", "c:\\brisel\\hard\\"},
        {"c:\\a b ", "c:\\a b \\"}, {"c:", "c:\\"},
    };
    for (const auto& [folder, withBackslash] : cases) {
        SCOPED_TRACE(folder);
        EXPECT_EQ(WithTrailingBackslash(folder), withBackslash);
    }
}

TEST(FolderPathsTest, JoinPathPutsOneBackslashBetween)
{
    EXPECT_EQ(JoinPath("c:\\data", "a.txt"), "c:\\data\\a.txt");
    EXPECT_EQ(JoinPath("c:\\", "a.txt"), "c:\\a.txt");
    EXPECT_EQ(JoinPath(AppFolder, "dirs.dat"), "c:\\brisel\\hard\\dirs.dat");
    EXPECT_EQ(JoinPath(DefaultBackupPath, "paths.dat"), "c:\\brisel\\hard\\backup\\paths.dat");
    EXPECT_EQ(JoinPath("c:\\my files", "brisel1.enc"), "c:\\my files\\brisel1.enc");
}

} // namespace
} // namespace morvane
