/*
 * Builds the closing message of a Verify run from its report. A folder counts as whole only when
 * it was done and both its container and its backup copy are whole. Every other folder contributes
 * its verification lines, and every folder not reached contributes a line. The title turns to
 * "Damage Found" when any listed folder shows damage.
 */
#include "windowlogic/VerifyClosingMessage.h"

#include "selection/RunReportText.h"
#include "windowlogic/MessageLines.h"

#include <algorithm>

namespace morvane
{

namespace
{

bool BothWhole(const FolderVerification& verification)
{
    return verification.outcome == FolderOutcome::Done &&
           verification.inFolder.state == CopyState::Whole &&
           verification.backup.state == CopyState::Whole;
}

// A copy that is there to be read and is not whole, or a folder that could not be looked at.
bool DamageFound(const FolderVerification& verification)
{
    if (verification.outcome == FolderOutcome::PassedOver)
        return false;
    // Any outcome other than Done or PassedOver, such as a folder that could not be looked at,
    // counts as damage.
    if (verification.outcome != FolderOutcome::Done)
        return true;
    const auto damaged = [](const CopyVerdict& copy) {
        // An Unchecked copy is not damage. Any state other than Whole or Unchecked is.
        return copy.state != CopyState::Whole && copy.state != CopyState::Unchecked;
    };
    return damaged(verification.inFolder) || damaged(verification.backup);
}

} // namespace

ui::Message VerifyClosingMessage(const VerifyReport& report)
{
    if (report.startFailed())
        return {report.stopped->text, report.stopped->title, ui::Icon::Critical};

    // Folders not reached count as selected. With three folders verified, two of them whole, and
    // one not reached, the text reads "2 of 4 selected folders have ...".
    const std::size_t selected = report.folders.size() + report.notReached.size();
    const auto whole = static_cast<std::size_t>(
        std::count_if(report.folders.begin(), report.folders.end(),
                      [](const auto& folder) { return BothWhole(folder.result); }));
    // With nothing selected, the count line "0 of 0" is written instead of the all-whole message.
    if (whole == selected && selected > 0)
        return {"Every container and its backup copy is whole.", "Verified", ui::Icon::Information};

    std::string text = std::to_string(whole) + " of " + std::to_string(selected) +
                       " selected folders " + (whole == 1 ? "has" : "have") +
                       " a whole container and backup copy.";
    if (report.stoppedByUser)
        text += "\n\nStopped as asked: the entries still selected were not reached.";
    std::vector<std::string> lines;
    bool damage = false;
    for (const auto& folder : report.folders) {
        if (BothWhole(folder.result))
            continue;
        // One damaged folder is enough to make the whole message critical.
        damage = damage || DamageFound(folder.result);
        for (auto& line : VerificationLines(folder))
            lines.push_back(std::move(line));
    }
    for (const auto& folder : report.notReached)
        lines.push_back(NotReachedLine(folder));
    text += "\n\n" + ListedLines(lines);
    if (damage)
        return {text, "Damage Found", ui::Icon::Critical};
    return {text, "Verified", ui::Icon::Information};
}

} // namespace morvane
