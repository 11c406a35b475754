/*
 * Runs the file-level commands: enciphering or deciphering one file with a key schedule, merging a
 * folder's files into one output, and extracting a container after a check on where it would
 * write. Each command draws a ProgressLine while the work runs and clears it before anything else
 * is printed. A failure from any step goes to Report, and its status becomes the command's result.
 */
#include "cli/FileCommands.h"

#include "cli/KeyInput.h"
#include "cli/ProgressLine.h"
#include "common/FolderPaths.h"
#include "container/ContainerSplitter.h"
#include "container/MergeSource.h"
#include "keysystem/KeyLoader.h"
#include "platform/DriveMap.h"
#include "platform/FileOps.h"
#include "platform/FolderListing.h"
#include "selection/BackupPath.h"
#include "selection/VerifyPath.h"
#include "stream/CipherPass.h"

namespace morvane::cli
{

// Operands are taken as input then output, as files[0] and files[1]; key gathering or schedule
// building failing ends the command before any progress is drawn.
int CipherCommand(const Context& context, const Arguments& arguments, CipherDirection direction)
{
    const bool encipher = direction == CipherDirection::Encipher;
    const std::vector<std::string>& files = arguments.operands;
    const auto keys = GatherKeys(context, arguments);
    if (!keys)
        return Report(context, keys.failure());
    // The schedule depends on the keys, the depth of the System on disk and the direction, so the
    // same keys give the encipher and decipher schedules.
    auto schedule = BuildKeySchedule(*keys, SystemDepthOnDisk(), direction);
    if (!schedule)
        return Report(context, schedule.failure());
    ProgressLine line(context, encipher ? "Enciphering" : "Deciphering");
    const Status passed = encipher ? EncryptFile(*schedule, files[0], files[1], line.observer())
                                   : DecryptFile(*schedule, files[0], files[1], line.observer());
    // Cleared before Report so the failure text starts on a clean line, not after the bar.
    line.clear();
    return passed ? Success : Report(context, passed.failure());
}

int MergeCommand(const Context& context, const Arguments& arguments)
{
    const std::vector<std::string>& args = arguments.operands;
    // AsDrivePath yields nothing for a path on no drive; that case and a missing folder both give
    // the same Folder Missing report.
    const auto folder = platform::AsDrivePath(args[0]);
    if (!folder || !platform::FolderExists(*folder))
        return Report(context, {"The folder " + args[0] + " does not exist.", "Folder Missing"});
    std::vector<std::string> files;
    // ListFiles gives bare names; each is joined to the folder so MergeFolder gets full paths, in
    // the order listed.
    for (const auto& name : platform::ListFiles(*folder))
        files.push_back(JoinPath(*folder, name));
    ProgressLine line(context, "Merging");
    const Status merged = MergeFolder(files, args[1], line.observer());
    line.clear();
    return merged ? Success : Report(context, merged.failure());
}

int ExtractCommand(const Context& context, const Arguments& arguments)
{
    const bool replace = arguments.has("--replace");
    ProgressLine line(context, "Extracting");
    // The lambda receives the splitter; a Failure it returns becomes the command's report.
    const Status extracted = ExtractContainer(
        arguments.operands[0], line.observer(),
        [replace](const ContainerSplitter& splitter) -> Status {
            // The stored paths come from the container: none may reach the program's own
            // folders, the backup folder (its copies and paths.dat) or any other folder that is
            // protected from encryption.
            const bool windows = HasWindowsFolder();
            const std::string backupPath = LoadBackupPath();
            for (const auto& name : splitter.targetNames()) {
                // Each target's folder, without its final backslash, is checked against the backup
                // folder and VerifyPath; the first refused name ends the check.
                std::string folder = WithoutTrailingBackslash(platform::FolderOfPath(name));
                if (IsSameOrInside(folder, backupPath) || !VerifyPath(folder, windows))
                    return Failure{"The container would write " + name +
                                       ", in a folder that is protected.  Nothing has been "
                                       "written.",
                                   RefusedFolderTitle};
            }
            const auto& existing = splitter.existingTargets();
            // With no file in the way, or with --replace, the check passes.
            if (existing.empty() || replace)
                return {};
            std::string names;
            // Joined with ", ", so existing targets "a" and "b" give "a, b".
            for (const auto& path : existing)
                names += (names.empty() ? "" : ", ") + path;
            return Failure{"Extracting would replace " + names +
                               ".  Nothing has been written; add --replace to replace them.",
                           "Files in the Way"};
        });
    line.clear();
    return extracted ? Success : Report(context, extracted.failure());
}

} // namespace morvane::cli
