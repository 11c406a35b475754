#include "folders/WorkJournal.h"

#include "common/FixedFolders.h"
#include "common/FolderPaths.h"
#include "container/ContainerNames.h"
#include "container/MergeHeader.h"
#include "folders/PlainFileRemoval.h"
#include "platform/FileOps.h"
#include "platform/OpenFolder.h"
#include "platform/SecureRandom.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>

namespace morvane
{

namespace
{

// Fields are ended by NUL, the one byte no path can hold.
constexpr char Separator = '\0';

// The fields before the step's items: the step, the folder, the container, the backup folder.
constexpr std::size_t HeadFields = 4;
// After them, in a journal written by a run with a token, the token.
constexpr std::string_view TokenTag = "run ";
// A journal's items name at most the files of one folder, each with its identity, or the staged
// files of one container, each with its target.
constexpr std::size_t MaxItems = 2 * static_cast<std::size_t>(MaxMergeFiles);

constexpr std::string_view IdentityTag = "identity ";
// The tag and five numbers of at most 20 characters each (a sign included), parted by blanks.
constexpr std::int64_t MaxIdentityBytes = IdentityTag.size() + 5 * 20 + 4;

// The paths of a folder's files take less room than its container's header does; with their
// identities and separators the journal of the largest folder still stays below this.
constexpr std::int64_t MaxJournalBytes = std::int64_t{256} << 20;
static_assert(MaxMergeHeaderBytes + MaxMergeFiles * (MaxIdentityBytes + 2) + TokenTag.size() +
                  RunTokenLength + 1 <
              MaxJournalBytes);

const char* const StepNames[] = {"encrypt-placing", "encrypt-deleting", "decrypt-extracting",
                                 "decrypt-committing", "encrypt-wiping"};
constexpr int StepCount = static_cast<int>(std::size(StepNames));

// The fields of a journal; nothing when a field is not ended (journals are written whole) or
// there are more than a journal holds.
std::optional<std::vector<std::string>> SplitFields(const std::string& bytes)
{
    if ((!bytes.empty() && !bytes.ends_with(Separator)) ||
        static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), Separator)) >
            HeadFields + 1 + MaxItems)
        return std::nullopt;
    std::vector<std::string> fields;
    for (std::size_t start = 0, end; start < bytes.size(); start = end + 1) {
        end = bytes.find(Separator, start);
        fields.push_back(bytes.substr(start, end - start));
    }
    return fields;
}

std::string FormatIdentity(const platform::FileIdentity& identity)
{
    return std::string(IdentityTag) + std::to_string(identity.device) + ' ' +
           std::to_string(identity.inode) + ' ' + std::to_string(identity.size) + ' ' +
           std::to_string(identity.modifiedNs) + ' ' + std::to_string(identity.changedNs);
}

bool IsIdentityField(std::string_view field)
{
    return field.starts_with(IdentityTag);
}

// The identity a field holds, exactly as FormatIdentity writes it: five whole numbers in range,
// the size not below zero.
std::optional<platform::FileIdentity> ParseIdentity(std::string_view field)
{
    if (!IsIdentityField(field) || static_cast<std::int64_t>(field.size()) > MaxIdentityBytes)
        return std::nullopt;
    const char* at = field.data() + IdentityTag.size();
    const char* const end = field.data() + field.size();
    // Takes a number and the blank after it, or the end of the field after the last one.
    auto number = [&](auto& value, bool last) {
        const auto [next, error] = std::from_chars(at, end, value);
        if (error != std::errc() || next == at)
            return false;
        at = next;
        if (last)
            return at == end;
        return at != end && *at++ == ' ';
    };
    platform::FileIdentity identity;
    if (!number(identity.device, false) || !number(identity.inode, false) ||
        !number(identity.size, false) || !number(identity.modifiedNs, false) ||
        !number(identity.changedNs, true) || identity.size < 0)
        return std::nullopt;
    return identity;
}

bool IsToken(std::string_view text)
{
    return text.size() == RunTokenLength && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// The plain files of a deleting step: paths alone, or each path followed by its identity.
bool ReadPlainFiles(const std::vector<std::string>& items, WorkJournal& journal)
{
    const bool identified = std::any_of(items.begin(), items.end(), IsIdentityField);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (identified && i % 2 == 1) {
            const auto identity = ParseIdentity(items[i]);
            if (!identity)
                return false;
            journal.identities.push_back(*identity);
        } else if (IsIdentityField(items[i])) {
            return false;
        } else {
            journal.files.push_back(items[i]);
        }
    }
    return journal.files.size() <= static_cast<std::size_t>(MaxMergeFiles) &&
           (!identified || journal.identities.size() == journal.files.size());
}

// A sentence naming `files` after `head`; empty when there are none.
std::string FilesNote(std::string_view head, const std::vector<std::string>& files)
{
    if (files.empty())
        return {};
    std::string note(head);
    for (std::size_t i = 0; i < files.size(); ++i)
        note += (i == 0 ? "" : ", ") + files[i];
    return note + ".";
}

Status RemoveStaleTemps(const std::vector<std::string>& folders)
{
    for (const auto& folder : folders) {
        if (Status cleaned = platform::RemoveStaleTemps(folder); !cleaned)
            return cleaned;
    }
    return {};
}

// A name directly in a folder that a journal may name: no separators, not hidden.
bool IsPlainName(std::string_view name)
{
    return !name.empty() && !name.starts_with('.') &&
           name.find_first_of(std::string_view("\\/\0", 3)) == std::string_view::npos;
}

std::string_view NameIn(std::string_view path, char separator)
{
    return path.substr(path.rfind(separator) + 1);
}

// pending.dat is read back from the disk, where anything may have replaced it: it is acted on
// only when it describes work this program could have left in its folder.
bool Plausible(const WorkJournal& journal)
{
    const std::string& folder = journal.folder;
    // Decrypt takes a container named in any letter case, as the folder's listing gives it.
    if (!folder.ends_with('\\') || !platform::FolderExists(folder) ||
        !IsContainerName(journal.container, true))
        return false;
    switch (journal.step) {
    case WorkJournal::Step::EncryptPlacing:
        return true;
    case WorkJournal::Step::EncryptDeleting:
    case WorkJournal::Step::EncryptWiping: {
        // Plain files go only while the container and its backup copy, two files, both stand
        // complete, and only each as the file it was when it was read into the container.
        const auto container = platform::FileLength(folder + journal.container);
        const auto backup =
            platform::FileLength(WithTrailingBackslash(journal.backupPath) + journal.container);
        if (!container || *container == 0 || container != backup ||
            platform::SameFolder(journal.backupPath, folder) ||
            journal.identities.size() != journal.files.size())
            return false;
        return std::all_of(journal.files.begin(), journal.files.end(), [&](const auto& file) {
            return file.starts_with(folder) && IsPlainName(file.substr(folder.size()));
        });
    }
    case WorkJournal::Step::DecryptExtracting:
        return std::all_of(journal.folders.begin(), journal.folders.end(), [&](const auto& f) {
            return f == folder || platform::SameFolder(f, folder);
        });
    case WorkJournal::Step::DecryptCommitting:
        return std::all_of(journal.staged.begin(), journal.staged.end(), [&](const auto& file) {
            const std::string targetFolder = platform::FolderOfPath(file.target);
            return platform::IsStagedFileName(NameIn(file.temp, '/')) &&
                   IsPlainName(NameIn(file.target, '/')) &&
                   platform::FolderOfPath(file.temp) == targetFolder &&
                   platform::SameFolder(targetFolder, folder);
        });
    }
    return false;
}

// A journal that is not acted on is kept, but out of the way: left in place it would stop every
// run after it.
Failure SetAside(const std::string& refused)
{
    const std::string head = "The record of an interrupted operation, " + JournalPath() + ", " +
                             refused + ".  Nothing has been changed for it";
    if (Status moved = platform::RenameReplacing(JournalPath(), SetAsideJournalPath()); !moved)
        return {head + ", and it could not be set aside: " + moved.failure().text,
                moved.failure().title};
    return {head + "; it has been set aside as " + SetAsideJournalPath() +
                ", and the next run goes on without it.",
            "Interrupted Operation"};
}

} // namespace

Status FinishEncryption(const platform::OpenFolder& folder, const WorkJournal& journal,
                        PlainFilesLeft& left)
{
    std::vector<std::string> names;
    names.reserve(journal.files.size());
    for (const auto& file : journal.files)
        names.push_back(file.substr(journal.folder.size()));
    // A volume may come back under another number after a restart: a disk plugged in again as
    // another device, a btrfs or network volume numbered when it is mounted.  The file's number
    // on the volume, its size and its times still tell it, so the volume's number is not compared.
    const auto onRecordedVolume = [&journal](std::size_t index, platform::FileIdentity now) {
        now.device = journal.identities[index].device;
        return now;
    };
    const PlainFileCheck unchanged = [&](std::size_t index, const platform::FileIdentity& now) {
        return onRecordedVolume(index, now) == journal.identities[index];
    };
    // A file renamed to be wiped has new times, but is the same file.
    const PlainFileCheck recorded = [&](std::size_t index, const platform::FileIdentity& now) {
        return onRecordedVolume(index, now).sameFile(journal.identities[index]);
    };
    const Status removed = RemovePlainFiles(
        folder, names, journal.step == WorkJournal::Step::EncryptWiping, unchanged, recorded, left);
    for (auto* paths : {&left.changed, &left.notWiped, &left.linked}) {
        for (auto& path : *paths)
            path.insert(0, journal.folder);
    }
    return removed;
}

Status FinishDecryption(const platform::OpenFolder& folder, const WorkJournal& journal)
{
    std::vector<StagedName> files;
    files.reserve(journal.staged.size());
    for (const auto& file : journal.staged)
        files.push_back(
            {std::string(NameIn(file.temp, '/')), std::string(NameIn(file.target, '/'))});
    if (Status committed = CommitStagedFiles(folder, files); !committed)
        return committed;
    if (Status removed = folder.remove(journal.container); !removed)
        return removed;
    return folder.sync();
}

Status SettleWork(const WorkJournal& journal, std::string& note)
{
    switch (journal.step) {
    case WorkJournal::Step::EncryptPlacing:
        // The plain files are all there: take back the container that may already stand beside
        // them, so that the folder is as it was.
        if (Status removed = platform::DeleteFile(journal.folder + journal.container); !removed)
            return removed;
        return RemoveStaleTemps({journal.folder, journal.backupPath});
    case WorkJournal::Step::DecryptExtracting:
        return RemoveStaleTemps(journal.folders);
    case WorkJournal::Step::EncryptDeleting:
    case WorkJournal::Step::EncryptWiping:
    case WorkJournal::Step::DecryptCommitting:
        break;
    }
    const auto folder = platform::OpenFolder::Open(journal.folder);
    if (!folder)
        return folder.failure();
    if (journal.step == WorkJournal::Step::DecryptCommitting)
        return FinishDecryption(*folder, journal);
    PlainFilesLeft left;
    if (Status finished = FinishEncryption(*folder, journal, left); !finished)
        return finished;
    note = FilesNote("  These files were changed after the container was made and have been kept "
                     "beside it: ",
                     left.changed) +
           FilesNote("  These files could not be written, so they were not wiped, and have been "
                     "kept beside the container as they are: ",
                     left.notWiped) +
           FilesNote("  These files have other names elsewhere (hard links): only their names "
                     "here were deleted, and their data stays under the others: ",
                     left.linked);
    return {};
}

std::string NewRunToken()
{
    std::array<unsigned char, RunTokenLength / 2> bytes{};
    platform::FillSecureRandom(bytes.data(), bytes.size());
    constexpr std::string_view digits = "0123456789abcdef";
    std::string token;
    for (const unsigned char byte : bytes) {
        token += digits[byte >> 4];
        token += digits[byte & 0xF];
    }
    return token;
}

std::string JournalPath()
{
    return std::string(AppFolder) + "pending.dat";
}

std::string SetAsideJournalPath()
{
    return std::string(AppFolder) + "pending-set-aside.dat";
}

bool WorkIsPending()
{
    return platform::FileExists(JournalPath());
}

Status WriteJournal(const WorkJournal& journal)
{
    std::string bytes;
    auto add = [&bytes](std::string_view field) {
        bytes += field;
        bytes += Separator;
    };
    add(StepNames[static_cast<int>(journal.step)]);
    add(journal.folder);
    add(journal.container);
    add(journal.backupPath);
    if (!journal.token.empty())
        add(std::string(TokenTag) + journal.token);
    for (std::size_t i = 0; i < journal.files.size(); ++i) {
        add(journal.files[i]);
        if (!journal.identities.empty())
            add(FormatIdentity(journal.identities.at(i)));
    }
    for (const auto& folder : journal.folders)
        add(folder);
    for (const auto& file : journal.staged) {
        add(file.temp);
        add(file.target);
    }
    return platform::WriteWholeFile(JournalPath(), bytes, platform::Access::OwnerOnly);
}

std::optional<WorkJournal> ReadJournal()
{
    auto bytes = platform::ReadWholeFile(JournalPath(), MaxJournalBytes);
    if (!bytes)
        return std::nullopt;
    const auto fields = SplitFields(*bytes);
    if (!fields || fields->size() < HeadFields)
        return std::nullopt;
    WorkJournal journal;
    int step = 0;
    while (step < StepCount && (*fields)[0] != StepNames[step])
        ++step;
    if (step == StepCount)
        return std::nullopt;
    journal.step = static_cast<WorkJournal::Step>(step);
    journal.folder = (*fields)[1];
    journal.container = (*fields)[2];
    journal.backupPath = (*fields)[3];
    auto itemsFrom = fields->begin() + HeadFields;
    if (itemsFrom != fields->end() && itemsFrom->starts_with(TokenTag)) {
        journal.token = itemsFrom->substr(TokenTag.size());
        if (!IsToken(journal.token))
            return std::nullopt;
        ++itemsFrom;
    }
    const std::vector<std::string> items(itemsFrom, fields->end());
    switch (journal.step) {
    case WorkJournal::Step::EncryptPlacing:
        if (!items.empty())
            return std::nullopt;
        break;
    case WorkJournal::Step::EncryptDeleting:
    case WorkJournal::Step::EncryptWiping:
        if (!ReadPlainFiles(items, journal))
            return std::nullopt;
        break;
    case WorkJournal::Step::DecryptExtracting:
        journal.folders = items;
        break;
    case WorkJournal::Step::DecryptCommitting:
        // Written as pairs; an odd count is no journal of ours.
        if (items.size() % 2 != 0)
            return std::nullopt;
        for (std::size_t i = 0; i < items.size(); i += 2)
            journal.staged.push_back({items[i], items[i + 1]});
        break;
    }
    return journal;
}

Status ClearJournal()
{
    return platform::DeleteFile(JournalPath());
}

Result<std::string> FinishInterruptedWork(std::string_view lastRunToken,
                                          std::string_view backupPath)
{
    if (!WorkIsPending())
        return std::string();
    const auto journal = ReadJournal();
    std::string refused;
    if (!journal)
        refused = "cannot be read";
    else if (journal->token.empty() || journal->token != lastRunToken)
        refused = "was not left by the last encryption or decryption";
    else if (journal->backupPath != backupPath &&
             !platform::SameFolder(journal->backupPath, backupPath))
        refused = "names " + journal->backupPath + " as its backup folder, not " +
                  std::string(backupPath) + ", the backup folder in use";
    else if (!Plausible(*journal))
        refused = "names files that no operation of this program touches";
    if (!refused.empty())
        return SetAside(refused);
    std::string note;
    if (Status finished = SettleWork(*journal, note); !finished) {
        return Failure{"An interrupted operation on " + journal->folder +
                           " could not be finished: " + finished.failure().text,
                       finished.failure().title};
    }
    if (Status cleared = ClearJournal(); !cleared)
        return cleared.failure();
    switch (journal->step) {
    case WorkJournal::Step::EncryptPlacing:
        return "An interrupted encryption of " + journal->folder +
               " was undone: its files are as they were.";
    case WorkJournal::Step::EncryptDeleting:
    case WorkJournal::Step::EncryptWiping:
        return "An interrupted encryption of " + journal->folder + " was completed." + note;
    case WorkJournal::Step::DecryptExtracting:
        return "An interrupted decryption of " + journal->folder +
               " was undone: it still holds its encrypted container.";
    case WorkJournal::Step::DecryptCommitting:
        break;
    }
    return "An interrupted decryption of " + journal->folder + " was completed.";
}

} // namespace morvane
