#include "selection/VerifyRun.h"

#include "common/FixedFolders.h"
#include "folders/WorkJournal.h"
#include "keysystem/KeyLoader.h"
#include "selection/ListMarks.h"
#include "selection/RunReportText.h"
#include "selection/VerifyPath.h"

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
    return "could not be read: " + copy.reason;
}

} // namespace

VerifyReport VerifyEntries(const std::vector<std::string>& entries,
                           const std::vector<bool>& selected, const RunSettings& settings,
                           const FolderObserver& observer)
{
    VerifyReport report;
    if (settings.keyRecords) {
        if (Status keys = CheckKeysAgainstSystem(settings.keys, *settings.keyRecords,
                                                 CipherDirection::Decipher);
            !keys) {
            report.stopped = keys.failure();
            return report;
        }
    }
    const auto lock = TakeRunLock();
    if (!lock) {
        report.stopped = lock.failure();
        return report;
    }
    if (ReadJournal()) {
        report.stopped = Failure{"An encryption or decryption was interrupted, and the next "
                                 "Encrypt or Decrypt finishes it; until then its folder's "
                                 "container may be incomplete.  Nothing has been verified.",
                                 "Interrupted Work"};
        return report;
    }
    const auto material =
        LoadCheckedKeyMaterial(settings.keys, settings.depth, CipherDirection::Decipher);
    if (!material) {
        report.stopped = material.failure();
        return report;
    }
    const bool windows = HasWindowsFolder();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!selected[i])
            continue;
        if (settings.stopRequested && settings.stopRequested()) {
            report.stoppedByUser = true;
            report.notReached = SelectedFrom(entries, selected, i);
            return report;
        }
        const std::string folder = EntryFolder(entries[i]);
        FolderVerification verification;
        if (std::string checked = folder; !VerifyPath(checked, windows))
            verification = {FolderOutcome::Failed, {RefusedFolderText, RefusedFolderTitle}};
        else
            verification = VerifyFolder({.folder = folder,
                                         .position = i,
                                         .material = *material,
                                         .backupPath = settings.backupPath},
                                        observer);
        report.folders.push_back({i, folder, verification});
    }
    return report;
}

std::vector<std::string> VerificationLines(const VerifiedFolder& folder)
{
    const FolderVerification& verification = folder.verification;
    if (verification.outcome != FolderOutcome::Done)
        return {NotDoneLine(
            {folder.position, folder.folder, {verification.outcome, verification.failure}},
            CipherDirection::Decipher)};
    return {"Verified " + folder.folder + " (" + verification.container + ")",
            "  in the folder: " + CopyText(verification.inFolder),
            "  its backup copy: " + CopyText(verification.backup)};
}

} // namespace morvane
