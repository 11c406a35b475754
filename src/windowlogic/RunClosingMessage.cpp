#include "windowlogic/RunClosingMessage.h"

#include "selection/RunReportText.h"
#include "windowlogic/MessageLines.h"

#include <algorithm>

namespace morvane
{

namespace
{

// What the done folders left beside their containers: files left unencrypted, files kept
// because they changed, containers made elsewhere.
std::vector<std::string> DoneFolderNotes(const RunReport& report)
{
    std::vector<std::string> lines;
    for (const auto& folder : report.folders) {
        const FolderResult& result = folder.result;
        if (result.outcome != FolderOutcome::Done)
            continue;
        const std::string prefix = folder.folder + ": ";
        if (const std::string left = LeftPlainText(result.leftPlain); !left.empty())
            lines.push_back(prefix + left);
        for (const auto& file : result.changedFiles)
            lines.push_back(prefix + file +
                            " changed while it was being encrypted and was kept as it is.");
        for (const auto& file : result.notWipedFiles)
            lines.push_back(prefix + file +
                            " could not be written, so it was not wiped, and was kept as it is.");
        for (const auto& file : result.linkedFiles)
            lines.push_back(prefix + file +
                            " has other names elsewhere (hard links): only this name was "
                            "deleted, and its data stays under the others.");
        if (!result.containerFrom.empty())
            lines.push_back(prefix + "Its container was made in " + result.containerFrom + ".");
        if (result.fromBackup)
            lines.push_back(prefix +
                            "Its container was damaged; its files came from its backup copy.");
        if (result.unchecked)
            lines.push_back(prefix + "Its container carries no check (an earlier version made "
                                     "it), so damage to it could not be seen.");
    }
    return lines;
}

// The first sentence: how many of the selected folders were done.
std::string Outcome(std::size_t done, std::size_t selected, bool encrypt)
{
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
    if (report.startFailed())
        return {report.stopped->text, report.stopped->title, ui::Icon::Critical};
    const std::size_t done = report.doneCount();
    const bool encrypt = direction == CipherDirection::Encipher;
    const std::size_t selected = report.folders.size() + report.notReached.size();
    std::string text = Outcome(done, selected, encrypt);
    if (report.stoppedByUser)
        text += "\n\nStopped as asked: the entries still selected were not reached.";
    std::vector<std::string> lines = NotDoneLines(report, direction);
    const std::vector<std::string> notes = DoneFolderNotes(report);
    lines.insert(lines.end(), notes.begin(), notes.end());
    if (!lines.empty())
        text += "\n\n" + ListedLines(lines);

    const bool failed = std::any_of(report.folders.begin(), report.folders.end(), FolderFailed);
    if (done == selected && selected > 0)
        return {text, "Done", ui::Icon::None};
    return {text, done == 0 ? "Nothing Done" : "Partly Done",
            failed ? ui::Icon::Critical : ui::Icon::Information};
}

} // namespace morvane
