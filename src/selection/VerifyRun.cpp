/*
 * Runs a verification over the listed entries and turns each folder's result into report lines.
 * VerifyEntries starts a run of kind Verify and, when it cannot start, returns the report with the
 * run's failure as the reason it stopped. Otherwise it gives RunSelected the entries, their
 * selection, the stop flag and a work callback that calls VerifyFolder with the run's key material
 * and folders. VerificationLines formats one result as a header line plus one line each for the
 * copy in the folder and the backup copy, with CopyText describing each copy.
 */
#include "selection/VerifyRun.h"

#include "selection/EntryRun.h"
#include "selection/RunReportText.h"

namespace morvane
{

namespace
{

std::string CopyText(const CopyVerdict& copy)
{
    switch (copy.state) {
    case CopyState::Whole:
        return "whole, its check matches";
    case CopyState::Unchecked:
        return "carries no check (an earlier version made it), so damage to it cannot be seen";
    case CopyState::Damaged:
        return "damaged: " + copy.reason;
    case CopyState::NotReadable:
        return "no container under these Key Components: made with others, or damaged";
    case CopyState::OtherFolder:
        return "whole, but made of another folder, so it is no copy of this one";
    case CopyState::Missing:
        return "missing";
    case CopyState::Failed:
        break;
    }
    // Failed breaks out of the switch to reach this line, so a copy that could not be read is
    // shown with its reason.
    return "could not be read: " + copy.reason;
}

} // namespace

VerifyReport VerifyEntries(const std::vector<std::string>& entries,
                           const std::vector<bool>& selected, const RunSettings& settings,
                           const FolderObserver& observer)
{
    VerifyReport report;
    // report.recovered is handed to StartRun before anything else, so whatever it records there
    // stays in the report even when the run does not start.
    const auto run = StartRun(settings, RunKind::Verify, report.recovered);
    if (!run) {
        report.stopped = run.failure();
        return report;
    }
    // The callback captures the run by reference, and each call builds the request from the
    // position and folder that RunSelected passes in.
    const auto work = [&](std::size_t position, const platform::DrivePath& folder) {
        return VerifyFolder({.folder = folder,
                             .position = position,
                             .material = run->material,
                             .runFolders = run->folders},
                            observer);
    };
    RunSelected(entries, selected, settings.stopRequested, report, work,
                [](const VerifiedFolder&) { return true; });
    return report;
}

std::vector<std::string> VerificationLines(const VerifiedFolder& folder)
{
    const FolderVerification& verification = folder.result;
    // A folder that was not verified gets the single not-done line and no copy lines.
    if (verification.outcome != FolderOutcome::Done)
        return {NotDoneLine(
            {folder.position, folder.folder, {verification.outcome, verification.failure}},
            CipherDirection::Decipher)};
    return {"Verified " + folder.folder + " (" + verification.container + ")",
            "  in the folder: " + CopyText(verification.inFolder),
            "  its backup copy: " + CopyText(verification.backup)};
}

} // namespace morvane
