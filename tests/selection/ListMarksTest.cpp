/*
 * Checks the two helpers for the state mark that a selection list adds to a folder entry.
 * EntryFolder takes off at most one trailing " (encrypted)" or " (decrypted)" and returns
 * everything else unchanged. MarkEntry puts the requested mark on an entry in place of whichever
 * mark it had. The tests also pin the exact mark texts, so changing either constant breaks them.
 */
#include "selection/ListMarks.h"

#include <gtest/gtest.h>
#include <string>

namespace morvane
{
namespace
{

TEST(EntryFolderTest, DropsOnlyATrailingStateMark)
{
    // Each case pairs an entry as listed with the folder EntryFolder must return. Only the exact
    // suffix counts as a mark, and only with its leading blank and at the very end of the entry.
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
    // These folders already end in a mark or a backslash, which shows that adding one mark and
    // taking it off gives the folder back: "c:\\x (encrypted)" plus " (decrypted)" returns "c:\\x
    // (encrypted)", not "c:\\x".
    for (std::string folder : {"c:\\data", "d:\\a b\\c d", "c:\\x (encrypted)", "c:\\"}) {
        for (std::string_view mark : {EncryptedMark, DecryptedMark}) {
            SCOPED_TRACE(folder + std::string(mark));
            EXPECT_EQ(EntryFolder(folder + std::string(mark)), folder);
        }
    }
    EXPECT_EQ(EncryptedMark, " (encrypted)");
    EXPECT_EQ(DecryptedMark, " (decrypted)");
}

TEST(MarkEntryTest, ReplacesTheOtherMark)
{
    // True asks for the encrypted mark. An entry that already has it comes back unchanged rather
    // than getting a second mark.
    EXPECT_EQ(MarkEntry("c:\\my files (decrypted)", true), "c:\\my files (encrypted)");
    EXPECT_EQ(MarkEntry("c:\\my files", true), "c:\\my files (encrypted)");
    EXPECT_EQ(MarkEntry("c:\\my files (encrypted)", true), "c:\\my files (encrypted)");
    EXPECT_EQ(MarkEntry("c:\\x (encrypted)", false), "c:\\x (decrypted)");
    EXPECT_EQ(MarkEntry("c:\\x", false), "c:\\x (decrypted)");
}

} // namespace
} // namespace morvane
