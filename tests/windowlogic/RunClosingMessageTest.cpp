/*
 * Tests RunClosingMessage, which turns a RunReport of per-folder outcomes into the one message
 * shown after an encrypt or decrypt run, and ListedLines, which caps a list of lines. The headline
 * counts folders by outcome and wording follows the direction. Failures and folders not reached
 * come next, then the notes each done folder left. Title and icon show whether all, part or none
 * was done.
 */
#include "windowlogic/RunClosingMessage.h"

#include "windowlogic/MessageLines.h"

#include <gtest/gtest.h>

namespace morvane
{
namespace
{

FolderReport Folder(std::size_t position, FolderOutcome outcome, Failure failure = {})
{
    // The path comes from the position, so Folder(3, ...) names c:\f3; the failure stays empty for
    // outcomes that have none.
    return {position, "c:\\f" + std::to_string(position), {outcome, std::move(failure)}};
}

// Reports as the runs make them, down to the closing message: fifty folders stay readable, and
// what the done folders left beside their containers is listed with the rest.
TEST(RunClosingMessageTest, ManyFoldersAreCappedAndDoneFoldersAddTheirNotes)
{
    RunReport fifty;
    for (std::size_t i = 0; i < 50; ++i)
        fifty.folders.push_back(Folder(i, FolderOutcome::PassedOver));
    // The expected text lists only folders 0 to 11; the remaining 38 of the fifty are summed up as
    // "and 38 more."
    std::string twelve;
    for (int i = 0; i < 12; ++i)
        twelve +=
            "\nPassed over c:\\f" + std::to_string(i) + ": it already holds an encrypted file";

    // One done, one failed and one not reached: the headline counts all three as selected ("1 of
    // 3"), and the done folder's notes (two hidden files left plain, one changed file kept) follow
    // the failure and not-reached lines.
    RunReport withNotes;
    withNotes.folders.push_back(Folder(0, FolderOutcome::Done));
    withNotes.folders[0].result.leftPlain.hidden = 2;
    withNotes.folders[0].result.kept.changed = {"c:\\f0\\log.txt"};
    withNotes.folders.push_back(Folder(1, FolderOutcome::Failed, {"The disk is full.", "Full"}));
    withNotes.notReached.push_back({2, "c:\\f2"});

    // Every folder is done, so the title is plain "Done" with no icon, and the kept files are
    // still listed as notes.
    RunReport wiped;
    wiped.folders.push_back(Folder(0, FolderOutcome::Done));
    wiped.folders[0].result.kept.notWiped = {"c:\\f0\\setup.exe"};
    wiped.folders[0].result.kept.linked = {"c:\\f0\\photo.jpg"};

    RunReport decrypted;
    decrypted.folders.push_back(Folder(0, FolderOutcome::Done));
    // The Decipher direction gives "Decryption Completed", followed by the folder's note about
    // where its container was made.
    decrypted.folders[0].result.containerFrom = "c:\\old\\";

    const struct {
        const char* name;
        RunReport report;
        CipherDirection direction;
        ui::Message closing;
    } cases[] = {
        {"fifty passed over",
         fifty,
         CipherDirection::Encipher,
         {"Nothing was encrypted.\n" + twelve + "\nand 38 more.", "Nothing Done",
          ui::Icon::Information}},
        {"a done folder's notes after the failures",
         withNotes,
         CipherDirection::Encipher,
         {"1 of 3 selected folders was encrypted.\n\nFailed c:\\f1: The disk is full.\nNot "
          "reached c:\\f2: the run ended before it\nc:\\f0: 2 hidden files were left "
          "unencrypted.\nc:\\f0: c:\\f0\\log.txt changed after it was read into the container "
          "and was kept as it is.",
          "Partly Done", ui::Icon::Critical}},
        {"a wiped folder's files kept unwiped and files with other names",
         wiped,
         CipherDirection::Encipher,
         {"Encryption Completed\n\nc:\\f0: c:\\f0\\setup.exe could not be written, so it was "
          "not wiped, and was kept as it is.\nc:\\f0: c:\\f0\\photo.jpg has other names "
          "elsewhere (hard links): only this name was deleted, and its data stays under the "
          "others.",
          "Done"}},
        {"all done with a note",
         decrypted,
         CipherDirection::Decipher,
         {"Decryption Completed\n\nc:\\f0: Its container was made in c:\\old\\.", "Done"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case compares the whole Message: text, title and icon.
        EXPECT_EQ(RunClosingMessage(c.report, c.direction), c.closing);
    }
}

TEST(RunClosingMessageTest, ListedLinesSayHowManyMoreThereAre)
{
    const struct {
        std::size_t lines;
        std::string last;
    } cases[] = {{1, "line 1"}, {12, "line 12"}, {13, "and 1 more."}, {50, "and 38 more."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        std::vector<std::string> lines;
        for (std::size_t i = 1; i <= c.lines; ++i)
            lines.push_back("line " + std::to_string(i));
        const std::string text = ListedLines(lines);
        // A single line has no newline before it, so the text equals that line.
        EXPECT_TRUE(text.ends_with("\n" + c.last) || text == c.last) << text;
        EXPECT_EQ(text.find("line 13"), std::string::npos);
    }
}

} // namespace
} // namespace morvane
