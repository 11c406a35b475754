/*
 * Pins the three drive-path helpers. WithTrailingBackslash adds a backslash only where none ends
 * the path. WithoutTrailingBackslash drops every trailing backslash except a drive root's own.
 * JoinPath puts exactly one backslash between a folder and a name.
 */
#include "common/FolderPaths.h"

#include "common/FixedFolders.h"

#include <gtest/gtest.h>
#include <string>

namespace morvane
{
namespace
{

TEST(FolderPathsTest, BackslashAddedOnlyWhenMissing)
{
    // A bare drive such as c: gains a backslash. Trailing blanks, as in "c:\a b ", are part of the
    // name and are kept.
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

TEST(FolderPathsTest, TrailingBackslashesGoButARootKeepsItsOwn)
{
    // "c:\data\\" loses both backslashes, which shows the stripping repeats rather than removing
    // just one.
    const std::pair<const char*, const char*> cases[] = {{"c:\\data\\", "c:\\data"},
                                                         {"c:\\data\\\\", "c:\\data"},
                                                         {"c:\\data", "c:\\data"},
                                                         {"c:\\", "c:\\"},
                                                         {"d:\\", "d:\\"}};
    for (const auto& [folder, without] : cases)
        EXPECT_EQ(WithoutTrailingBackslash(folder), without) << folder;
}

TEST(FolderPathsTest, JoinPathPutsOneBackslashBetween)
{
    EXPECT_EQ(JoinPath("c:\\data", "a.txt"), "c:\\data\\a.txt");
    // A root already ends in a backslash, so JoinPath adds none and gives c:\a.txt.
    EXPECT_EQ(JoinPath("c:\\", "a.txt"), "c:\\a.txt");
    EXPECT_EQ(JoinPath(AppFolder, "dirs.dat"), "c:\\brisel\\hard\\dirs.dat");
    EXPECT_EQ(JoinPath(DefaultBackupPath, "paths.dat"), "c:\\brisel\\hard\\backup\\paths.dat");
    EXPECT_EQ(JoinPath("c:\\my files", "brisel1.enc"), "c:\\my files\\brisel1.enc");
}

} // namespace
} // namespace morvane
