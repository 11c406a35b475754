#include "keysystem/SystemMaintenance.h"

#include "common/FileHasData.h"
#include "common/FixedFolders.h"
#include "common/FolderPaths.h"
#include "common/Numbers.h"
#include "keysystem/Key1Directory.h"
#include "keysystem/SystemFileCheck.h"
#include "keysystem/SystemFiles.h"
#include "keysystem/SystemWriteMark.h"
#include "platform/FileOps.h"
#include "platform/FolderListing.h"

namespace morvane
{

namespace
{

// Copies every plain file of one folder into another, replacing files of the same names; the
// copies are key files, so they are the owner's alone.
Status CopyPlainFiles(const std::string& from, const std::string& to)
{
    for (const auto& name : platform::ListFiles(from)) {
        if (Status copied =
                platform::CopyFileReplacing(from + name, to + name, platform::Access::OwnerOnly);
            !copied)
            return copied;
    }
    return {};
}

// The plain files of `from` that `to` holds too, under the same names as the host matches them.
std::vector<std::string> FilesAlsoIn(const std::string& from, const std::string& to)
{
    std::vector<std::string> both;
    for (auto& name : platform::ListFiles(from)) {
        if (platform::FileExists(to + name))
            both.push_back(std::move(name));
    }
    return both;
}

// Overwrites a file from its start with `records` copies of `record`, and makes sure the new
// bytes are on the disk before the file is deleted: otherwise the old ones could outlive it.
Status OverwriteAndDelete(std::string_view path, const std::string& record, std::int64_t records)
{
    auto file = platform::File::OpenExisting(path);
    if (!file)
        return file.failure();
    for (std::int64_t r = 0; r < records; ++r) {
        if (Status written = file->writeAll(record.data(), record.size()); !written)
            return written;
    }
    if (Status flushed = file->sync(); !flushed)
        return flushed;
    if (Status closed = file->close(); !closed)
        return closed;
    return platform::DeleteFile(path);
}

void KeepFirstFailure(Status& first, Status next)
{
    if (first && !next)
        first = std::move(next);
}

SystemOutcome FailedWith(const Failure& failure)
{
    return {SystemOutcome::Kind::Failed, {failure.text, failure.title, ui::Icon::Critical}};
}

} // namespace

SystemOutcome CheckCopyAllowed()
{
    const SystemFilesFound found = FindSystemFiles(SystemFolder);
    if (!found.any)
        return {
            SystemOutcome::Kind::Refused,
            {"There is no System to copy.  Create a System or restore one first.", "No System"}};
    // A copy that Restore System would turn down is no copy of the System.
    if (!found.whole())
        return {SystemOutcome::Kind::Refused,
                {"The System in place is not whole: " + std::string(SystemFolder) + " lacks " +
                     NamedList(found.missing) + ".  Nothing was copied.",
                 "System Incomplete"}};
    return {SystemOutcome::Kind::Done, {}};
}

SystemOutcome CopySystemTo(std::string_view folder, const std::vector<std::string>& listedFolders,
                           const std::function<bool(const ui::Message& question)>& mayReplace)
{
    // Never beside a run, which loads the keys once at its start, nor beside another command.
    const auto lock = TakeRunLock();
    if (!lock)
        return SystemOutcome::RefusedFor(lock.failure());
    if (SystemOutcome allowed = CheckCopyAllowed(); !allowed.done())
        return allowed;
    if (platform::SameFolder(folder, SystemFolder))
        return {SystemOutcome::Kind::Refused,
                {"The System cannot be copied into the System folder itself.  Pick another "
                 "folder.",
                 "Same Folder"}};
    const std::string shown = WithoutTrailingBackslash(folder);
    if (IsSameOrInside(folder, TempFolder))
        return {SystemOutcome::Kind::Refused,
                {"The System cannot be copied into " + shown +
                     ": the temp folder's files are deleted by the next encryption or "
                     "decryption.  Pick another folder.",
                 "Temp Folder"}};
    for (const auto& listed : listedFolders) {
        if (platform::SameFolder(folder, listed))
            return {SystemOutcome::Kind::Refused,
                    {"The System cannot be copied into " + shown +
                         ": it is in the Selected Folders list, and encrypting it would lock the "
                         "copy in a container that only this System opens.  Pick another "
                         "folder.",
                     "Listed Folder"}};
    }
    const std::string target = WithTrailingBackslash(folder);
    if (const auto inTheWay = FilesAlsoIn(SystemFolder, target); !inTheWay.empty()) {
        const ui::Message question{
            shown + " already holds System files: " + NamedList(inTheWay) +
                ".  Copying the System replaces them.  If they are a copy of another System, "
                "whatever was encrypted with that System can no longer be decrypted.  Replace "
                "them?",
            "Replace System Files?", ui::Icon::Question, ui::Buttons::YesNo, ui::Answer::No};
        if (!mayReplace(question))
            return {SystemOutcome::Kind::Refused,
                    {"Nothing was copied: " + shown + " keeps the System files it held.",
                     "System Not Copied", ui::Icon::Information}};
    }
    if (Status copied = CopyPlainFiles(SystemFolder, target); !copied)
        return FailedWith(copied.failure());
    if (const SystemFilesFound copy = FindSystemFiles(target); !copy.whole())
        return {SystemOutcome::Kind::Failed,
                {"The System was not copied completely: " + target + " lacks " +
                     NamedList(copy.missing) + ".",
                 "System Not Copied", ui::Icon::Critical}};
    return {SystemOutcome::Kind::Done, {"System has been Copied.", "System Copied"}};
}

SystemOutcome CheckRestoreAllowed()
{
    const auto& paths = SystemPaths();
    // The leftovers of an interrupted Create or Restore are no System; Restore clears them.
    if (!SystemWriteInterrupted() && FileHasData(paths.k1Dat)) {
        const Key1Directory directory = ReadKey1Directory(paths.k1Dat);
        // A k1.dat that cannot be read may stand for a System whose other files are whole.
        if (!directory.problem.empty())
            return {SystemOutcome::Kind::Refused,
                    {directory.problem + "  A System may be in place: nothing was restored over "
                                         "it.",
                     "System in Place", ui::Icon::Critical}};
        if (directory.count != 0)
            return {SystemOutcome::Kind::Refused,
                    {"A System is currently in place.  You should copy it (if you have not "
                     "already) and Delete it before Restoring a System.",
                     "System in Place"}};
    }
    return {SystemOutcome::Kind::Done, {}};
}

SystemOutcome RestoreSystemFrom(std::string_view folder)
{
    // Never beside a run, which loads the keys once at its start, nor beside another command.
    const auto lock = TakeRunLock();
    if (!lock)
        return SystemOutcome::RefusedFor(lock.failure());
    if (SystemOutcome allowed = CheckRestoreAllowed(); !allowed.done())
        return allowed;
    const std::string source = WithTrailingBackslash(folder);
    // Checked before anything is copied: a folder without a whole System would leave the System
    // folder holding a part of one.
    if (const SystemFilesFound found = FindSystemFiles(source); !found.whole())
        return {SystemOutcome::Kind::Refused,
                {WithoutTrailingBackslash(folder) + " does not hold a whole System: it lacks " +
                     NamedList(found.missing) +
                     ".  Pick the folder that the System was copied into.",
                 "System Files Missing"}};
    if (Status begun = BeginSystemWrite("Restore"); !begun)
        return FailedWith(begun.failure());
    if (Status copied = CopyPlainFiles(source, SystemFolder); !copied)
        return FailedWith(copied.failure());
    if (const SystemFilesFound restored = FindSystemFiles(SystemFolder); !restored.whole())
        return {SystemOutcome::Kind::Failed,
                {"The System was not restored completely: " + std::string(SystemFolder) +
                     " lacks " + NamedList(restored.missing) + ".",
                 "System Not Restored", ui::Icon::Critical}};
    if (Status committed = EndSystemWrite(); !committed)
        return FailedWith(committed.failure());
    return {SystemOutcome::Kind::Done, {"System has been Restored.", "System Restored"}};
}

bool DeleteKey1Files(ui::Prompter& prompter, Status& wiped)
{
    const Key1Directory directory = EnsureKey1Directory();
    if (directory.count == 0) {
        prompter.tell("No System Files to Delete", "No Directory", ui::Icon::Critical);
        return false;
    }
    const ui::Answer answer = prompter.ask(
        {"It is vital to use the Copy System option prior to taking this option. Proceeding "
         "with this option without first Copying your system files will render Brisel useless "
         "until your system files are restored.  Continue with Delete Option?",
         "Are You Sure?", ui::Icon::Question, ui::Buttons::YesNo, ui::Answer::No});
    if (answer != ui::Answer::Yes)
        return false;
    // Record 1 onwards becomes a zero byte and 255 blanks; only whole records are overwritten.
    const std::string record = std::string(1, '\0') + std::string(255, ' ');
    for (const auto& entry : directory.entries) {
        // A restored k1.dat comes from outside: only names of files in the system folder count.
        if (!IsBinaryEntry(entry) || !IsPlainFileName(entry.name))
            continue;
        const std::string path = std::string(SystemFolder) + entry.name + ".bin";
        const std::int64_t length = platform::FileLength(path).value_or(0);
        Status done = platform::FileExists(path)
                          ? Status{}
                          : platform::WriteWholeFile(path, "", platform::Access::OwnerOnly);
        if (done)
            done = OverwriteAndDelete(path, record, length / 256);
        KeepFirstFailure(wiped, done);
    }
    return true;
}

Status ForgetKey1Files()
{
    return platform::WriteWholeFile(SystemPaths().k1Dat, " 0\r\n", platform::Access::OwnerOnly);
}

Status WipeFile(std::string_view path)
{
    if (!FileHasData(path))
        return {};
    const auto length = platform::FileLength(path).value_or(0);
    const std::int64_t records = RoundHalfEven(static_cast<double>(length) / 1000 + 1);
    return OverwriteAndDelete(path, std::string(1000, ' '), records);
}

SystemOutcome DeleteSystemFiles(ui::Prompter& prompter)
{
    // Never beside a run, which loads the keys once at its start, nor beside another command.
    const auto lock = TakeRunLock();
    if (!lock)
        return SystemOutcome::RefusedFor(lock.failure());
    const auto& paths = SystemPaths();
    Status wiped;
    if (!DeleteKey1Files(prompter, wiped))
        return {SystemOutcome::Kind::Refused,
                {"System is still present", "Aborted", ui::Icon::Information}};
    KeepFirstFailure(wiped, WipeFile(paths.k2Dat));
    KeepFirstFailure(wiped, WipeFile(paths.k3Bin));
    for (const std::string& file : {paths.sysName, paths.sysDepth}) {
        KeepFirstFailure(wiped,
                         platform::WriteWholeFile(file, " \r\n", platform::Access::OwnerOnly));
        KeepFirstFailure(wiped, platform::DeleteFile(file));
    }
    // Only now, with every key file gone, does k1.dat stop listing the K1 files.  Emptied any
    // earlier, a Delete that failed or was cut short would leave keys on the disk that no Delete
    // could reach again ("No System Files to Delete"); this way it can be repeated.
    if (wiped)
        wiped = ForgetKey1Files();
    // Telling the user the keys are gone while one is left would be worse than no Delete at all.
    if (!wiped)
        return {SystemOutcome::Kind::Failed,
                {"The System could not be deleted completely: " + wiped.failure().text,
                 "System Not Deleted", ui::Icon::Critical}};
    return {SystemOutcome::Kind::Done,
            {"System has been Deleted", "System Deleted", ui::Icon::Information}};
}

} // namespace morvane
