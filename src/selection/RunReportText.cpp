/*
 * Words a RunReport's folders that were not done. NotDoneLine gives one line for each outcome,
 * NotReachedLine one for each entry never reached, and NotDoneLines puts them in list order.
 * FolderFailed sorts outcomes into failures and deliberate skips.
 */
#include "selection/RunReportText.h"

namespace morvane
{

std::string NotDoneLine(const FolderReport& folder, CipherDirection direction)
{
    const FolderResult& result = folder.result;
    // Failed breaks out to the shared return below, which also covers any value outside these
    // cases.
    switch (result.outcome) {
    case FolderOutcome::Done:
        return {};
    case FolderOutcome::PassedOver:
        // The direction picks the reason: Encrypt passes over a folder already holding an
        // encrypted file, Decrypt one without a container.
        return "Passed over " + folder.folder +
               (direction == CipherDirection::Encipher ? ": it already holds an encrypted file"
                                                       : ": it holds no encrypted container");
    case FolderOutcome::FilesKept:
        return "Kept the files in " + folder.folder + ": " + result.failure.text;
    case FolderOutcome::Rejected:
        return "Refused " + folder.folder + ": " + result.failure.text;
    case FolderOutcome::Failed:
        break;
    }
    return "Failed " + folder.folder + ": " + result.failure.text;
}

std::string NotReachedLine(const UnreachedFolder& folder)
{
    return "Not reached " + folder.folder + ": the run ended before it";
}

std::vector<std::string> NotDoneLines(const RunReport& report, CipherDirection direction)
{
    std::vector<std::string> lines;
    for (const auto& folder : report.folders) {
        // Folders that were done give empty lines, which are dropped.
        if (std::string line = NotDoneLine(folder, direction); !line.empty())
            lines.push_back(std::move(line));
    }
    for (const auto& folder : report.notReached)
        lines.push_back(NotReachedLine(folder));
    return lines;
}

bool FolderFailed(const FolderReport& folder)
{
    // Only Rejected and Failed count; kept files, pass-overs and any other value give false.
    switch (folder.result.outcome) {
    case FolderOutcome::Rejected:
    case FolderOutcome::Failed:
        return true;
    case FolderOutcome::Done:
    case FolderOutcome::PassedOver:
    case FolderOutcome::FilesKept:
        break;
    }
    return false;
}

} // namespace morvane
