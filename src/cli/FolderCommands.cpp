#include "cli/FolderCommands.h"

#include "cli/KeyInput.h"
#include "cli/ProgressLine.h"
#include "container/ContainerNames.h"
#include "folders/FolderNotes.h"
#include "keysystem/SystemInPlace.h"
#include "platform/DriveMap.h"
#include "platform/DrivePath.h"
#include "selection/BackupPath.h"
#include "selection/DirsFile.h"
#include "selection/FolderRun.h"
#include "selection/ListMarks.h"
#include "selection/RunReportText.h"
#include "selection/VerifyPath.h"
#include "selection/VerifyRun.h"

#include <algorithm>
#include <ostream>

namespace morvane::cli
{

namespace
{

// A folder as the list holds it: a drive path without a trailing backslash, but for a root.
std::optional<std::string> ListedFolder(const std::string& argument)
{
    const auto path = platform::AsDrivePath(argument);
    const auto folder = path ? platform::DrivePath::Parse(*path) : std::nullopt;
    if (!folder)
        return std::nullopt;
    return folder->text();
}

// The lines that tell how a folder went: what was done, then what the user should know of it.
std::vector<std::string> Describe(const FolderReport& folder, CipherDirection direction)
{
    const FolderResult& result = folder.result;
    if (result.outcome != FolderOutcome::Done)
        return {NotDoneLine(folder, direction)};
    std::vector<std::string> lines = {direction == CipherDirection::Encipher
                                          ? "Encrypted " + folder.folder + " into " +
                                                ContainerName(folder.position)
                                          : "Decrypted " + folder.folder};
    for (const auto& note : FolderNotes(result))
        lines.push_back("  " + note);
    return lines;
}

// Failures outweigh folders passed over, which outweigh success.
int FolderRunStatus(const RunReport& report)
{
    if (report.stopped || std::any_of(report.folders.begin(), report.folders.end(), FolderFailed))
        return Refused;
    if (report.doneCount() < report.folders.size() + report.notReached.size())
        return PassedOver;
    return Success;
}

// The folders a command names and what working on them needs, every folder checked before
// anything is done; the key components are asked for, when they are, before the list is touched.
struct FolderArguments {
    std::vector<std::string> named;
    KeyTexts keys;
    SystemInPlace system;
};

Result<FolderArguments> ReadFolderArguments(const Context& context, const Arguments& arguments)
{
    const bool windows = HasWindowsFolder();
    FolderArguments result;
    for (const auto& argument : arguments.operands) {
        const auto folder = ListedFolder(argument);
        if (!folder)
            return Failure{"The folder " + argument + " is on no drive.", "Folder Missing"};
        if (auto refused = RefusedAsEntry(*folder))
            return *refused;
        std::string checked = *folder;
        if (!VerifyPath(checked, windows))
            return Failure{RefusedFolderText, RefusedFolderTitle};
        result.named.push_back(*folder);
    }
    auto keys = GatherKeys(context, arguments);
    if (!keys)
        return keys.failure();
    result.keys = *keys;
    result.system = ReadSystemInPlace();
    if (!result.system.present)
        return Failure{NoSystemText + std::string(".  Create one with create-system or bring a "
                                                  "copy back with restore-system."),
                       "No System"};
    return result;
}

RunSettings SettingsFor(const FolderArguments& folders)
{
    return {.keys = folders.keys,
            .depth = folders.system.depth,
            .backupPath = LoadBackupPath(),
            .keyRecords = KeyRecordCounts{folders.system.key2Records, folders.system.key3Records}};
}

// Whole copies everywhere: 0.  A folder whose copies are all damaged, missing or unreadable, or
// one that could not be looked at: Refused.  A copy damaged or missing while the other is whole
// or carries no check: CopyDamaged.  No container, or copies that carry no check: PassedOver.
int VerifyStatus(const VerifyReport& report)
{
    bool refused = report.stopped.has_value();
    bool oneCopyDamaged = false;
    bool notChecked = false;
    for (const auto& folder : report.folders) {
        const FolderVerification& verification = folder.result;
        const bool bothWhole = verification.inFolder.state == CopyState::Whole &&
                               verification.backup.state == CopyState::Whole;
        if (verification.outcome == FolderOutcome::PassedOver)
            notChecked = true;
        else if (verification.outcome != FolderOutcome::Done)
            refused = true;
        else if (bothWhole)
            continue;
        else if (verification.hasWholeCopy())
            oneCopyDamaged = true;
        else if (verification.inFolder.state != CopyState::Unchecked)
            refused = true;
        else if (verification.backup.state == CopyState::Unchecked)
            notChecked = true;
        else
            oneCopyDamaged = true;
    }
    return refused ? Refused : oneCopyDamaged ? CopyDamaged : notChecked ? PassedOver : Success;
}

} // namespace

int VerifyCommand(const Context& context, const Arguments& arguments)
{
    auto folders = ReadFolderArguments(context, arguments);
    if (!folders)
        return Report(context, folders.failure());
    const std::vector<bool> selected(folders->named.size(), true);
    ProgressLine line(context, "");
    const FolderObserver observer{[&](const std::string& text) { line.setLabel(text); },
                                  line.observer()};
    const VerifyReport report =
        VerifyEntries(folders->named, selected, SettingsFor(*folders), observer);
    line.clear();
    if (report.startFailed())
        return Report(context, *report.stopped);
    for (const auto& folder : report.folders) {
        for (const auto& text : VerificationLines(folder))
            context.out << Printable(text) << "\n";
    }
    for (const auto& folder : report.notReached)
        context.out << Printable(NotReachedLine(folder)) << "\n";
    return VerifyStatus(report);
}

int FolderCommand(const Context& context, const Arguments& arguments, CipherDirection direction)
{
    const bool replace = arguments.has("--replace");
    auto folders = ReadFolderArguments(context, arguments);
    if (!folders)
        return Report(context, folders.failure());
    const std::vector<std::string>& named = folders->named;

    auto list = ReadDirsFile();
    if (!list)
        return Report(context, list.failure());
    std::vector<std::string> entries = std::move(*list);
    const std::size_t saved = entries.size();
    // Each folder named is worked on at its first entry (a folder the list holds twice, once),
    // or at a new one at the end.
    std::vector<std::size_t> positions;
    for (const auto& folder : named) {
        const auto listed = FindEntry(entries, folder);
        if (!listed)
            entries.push_back(folder);
        positions.push_back(listed.value_or(entries.size() - 1));
    }
    if (entries.size() != saved) {
        if (Status written = WriteDirsFile(entries); !written)
            return Report(context, written.failure());
    }
    std::vector<bool> selected(entries.size());
    for (const std::size_t position : positions)
        selected[position] = true;

    RunSettings settings = SettingsFor(*folders);
    settings.replaceFiles = [replace](const auto&) { return replace; };
    settings.wipe = arguments.has("--wipe");
    ProgressLine line(context, "");
    const FolderObserver observer{[&](const std::string& text) { line.setLabel(text); },
                                  line.observer()};
    const RunReport report = direction == CipherDirection::Encipher
                                 ? EncryptEntries(entries, selected, settings, observer)
                                 : DecryptEntries(entries, selected, settings, observer);
    line.clear();

    if (!report.recovered.empty())
        context.out << Printable(report.recovered) << "\n";
    // A run that stopped before its first folder has said nothing yet.
    if (report.startFailed())
        return Report(context, *report.stopped);
    for (const auto& folder : report.folders) {
        for (const auto& line : Describe(folder, direction))
            context.out << Printable(line) << "\n";
        const FolderOutcome outcome = folder.result.outcome;
        if (outcome != FolderOutcome::Done && outcome != FolderOutcome::PassedOver)
            context.err << Printable(folder.result.failure.text) << "\n";
    }
    for (const auto& folder : report.notReached)
        context.out << Printable(NotReachedLine(folder)) << "\n";
    return FolderRunStatus(report);
}

int ListCommand(const Context& context, const Arguments&)
{
    const auto entries = LoadSelectedFolders();
    if (!entries)
        return Report(context, entries.failure());
    for (const auto& entry : *entries)
        context.out << Printable(entry) << "\n";
    return Success;
}

} // namespace morvane::cli
