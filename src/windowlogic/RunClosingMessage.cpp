/*
 * Builds the message shown when a cipher run ends. A failed start gives the report's own text and
 * title; otherwise the text counts the folders done, notes a stop, and lists the lines for folders
 * not done followed by the notes of done folders. The title and icon follow from how many selected
 * folders were done and whether any folder failed.
 */
#include "windowlogic/RunClosingMessage.h"

#include "folders/FolderNotes.h"
#include "selection/RunReportText.h"
#include "windowlogic/MessageLines.h"

#include <algorithm>

namespace morvane
{

namespace
{

// What the done folders leave the user to know, each sentence after its folder.
std::vector<std::string> DoneFolderNotes(const RunReport& report)
{
    std::vector<std::string> lines;
    for (const auto& folder : report.folders) {
        if (folder.result.outcome != FolderOutcome::Done)
            continue;
        for (const auto& note : FolderNotes(folder.result))
            lines.push_back(folder.folder + ": " + note);
    }
    return lines;
}

// The first sentence: how many of the selected folders were done.
std::string Outcome(std::size_t done, std::size_t selected, bool encrypt)
{
    // Zero selected never counts as completed; it falls through to the nothing-done sentence.
    if (done == selected && selected > 0)
        return encrypt ? "Encryption Completed" : "Decryption Completed";
    if (done == 0)
        return encrypt ? "Nothing was encrypted." : "Nothing was decrypted.";
    return std::to_string(done) + " of " + std::to_string(selected) + " selected folders " +
           (done == 1 ? "was " : "were ") + (encrypt ? "encrypted." : "decrypted.");
}

} // namespace

ui::Message RunClosingMessage(const RunReport& report, CipherDirection direction)
{
    // A failed start reads its text and title from report.stopped, so that must hold a value
    // whenever startFailed() is true.
    if (report.startFailed())
        return {report.stopped->text, report.stopped->title, ui::Icon::Critical};
    const std::size_t done = report.doneCount();
    const bool encrypt = direction == CipherDirection::Encipher;
    // Folders the run reached plus those it never reached: 3 reached and 2 not, with 2 done, gives
    // "2 of 5 selected folders were encrypted."
    const std::size_t selected = report.folders.size() + report.notReached.size();
    std::string text = Outcome(done, selected, encrypt);
    if (report.stoppedByUser)
        text += "\n\nStopped as asked: the entries still selected were not reached.";
    std::vector<std::string> lines = NotDoneLines(report, direction);
    const std::vector<std::string> notes = DoneFolderNotes(report);
    // Done-folder notes go after the not-done lines, and both share one MaxListedLines cut.
    lines.insert(lines.end(), notes.begin(), notes.end());
    if (!lines.empty())
        text += "\n\n" + ListedLines(lines);

    const bool failed = std::any_of(report.folders.begin(), report.folders.end(), FolderFailed);
    // A full success shows no icon; otherwise the icon is Critical when any reached folder failed,
    // and Information if none did.
    if (done == selected && selected > 0)
        return {text, "Done", ui::Icon::None};
    return {text, done == 0 ? "Nothing Done" : "Partly Done",
            failed ? ui::Icon::Critical : ui::Icon::Information};
}

} // namespace morvane
