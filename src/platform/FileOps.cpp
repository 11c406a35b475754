/*
 * Carries out file operations on drive paths and host paths: each path is resolved to a host path
 * by detail::Resolve or HostPath, a detail host call does the work, and a nonzero host error code
 * becomes a FileFailure headed by Cannot(action, path). Writes, flushes, renames, deletes and the
 * wipe run inside CountedStep, so the fault seam can stop the process before them or fail them. A
 * File holds a native handle and three counters that writeAll advances and close() reads: bytes
 * written, bytes already handed to write-back, and whether anything is unflushed. Whole-file
 * writes and copies go through ReplacingFile, which only commit() or commitWhole() finishes.
 */
#include "platform/FileOps.h"

#include "platform/Detail.h"
#include "platform/DriveMap.h"
#include "platform/FaultInjection.h"
#include "platform/ReplacingFile.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <utility>
#include <vector>

namespace morvane::platform
{

using detail::Cannot;
using detail::EntryKind;
using detail::FileFailure;
using detail::Intent;
using detail::Resolve;

namespace
{

// One copy block of 1 MiB (1 << 20), which CopyFileReplacing keeps on the heap.
constexpr std::size_t kCopyBlock = std::size_t{1} << 20;

// What stands at a path given by the program, links followed.
std::optional<detail::PathInfo> LookAtPath(std::string_view path)
{
    // Nothing when HostPath cannot map the path, or when LookAt finds nothing there.
    const auto host = HostPath(path);
    return host ? detail::LookAt(*host, detail::Links::Followed) : std::nullopt;
}

// False for an unmappable or missing path as well as for an entry of another kind.
bool IsKind(std::string_view path, EntryKind kind)
{
    const auto info = LookAtPath(path);
    return info && info->kind == kind;
}

// A drive path as the absolute host path of the folder it names; failures say it cannot be
// `action`ed.
Result<std::string> AbsoluteFolderPath(std::string_view action, std::string_view path)
{
    // Resolve's failure already names the action and the path, so it is passed on unchanged.
    const auto host = Resolve(action, path);
    if (!host)
        return host.failure();
    auto absolute = detail::AbsoluteHostPath(*host);
    if (!absolute)
        return FileFailure(Cannot(action, path), "The path is not valid");
    return std::move(*absolute);
}

} // namespace

bool FileExists(std::string_view path)
{
    return IsKind(path, EntryKind::File);
}

bool FolderExists(std::string_view path)
{
    return IsKind(path, EntryKind::Folder);
}

namespace
{

// The identity of an existing folder (links followed); nothing for anything else.
std::optional<FileIdentity> FolderIdentity(std::string_view path)
{
    const auto host = HostPath(path);
    // The host path is checked again with FolderExists, so a file or a missing entry gives nothing
    // rather than an identity.
    if (!host || !FolderExists(*host))
        return std::nullopt;
    return detail::IdentityAt(*host);
}

} // namespace

// The second path is looked at only when the first is an existing folder; the match compares
// volume and file number alone, so two spellings, or a link and its target, count as one folder.
bool SameFolder(std::string_view a, std::string_view b)
{
    const auto first = FolderIdentity(a);
    const auto second = first ? FolderIdentity(b) : std::nullopt;
    return second && first->sameFile(*second);
}

// A folder or a device gives nothing here, though ModifiedTime below answers for any kind of
// entry.
std::optional<std::int64_t> FileLength(std::string_view path)
{
    const auto info = LookAtPath(path);
    if (!info || info->kind != EntryKind::File)
        return std::nullopt;
    return info->size;
}

std::optional<std::int64_t> ModifiedTime(std::string_view path)
{
    const auto info = LookAtPath(path);
    if (!info)
        return std::nullopt;
    return info->modifiedNs;
}

// OpenRead refuses a folder before anything is begun at the target.
Status CopyFileReplacing(std::string_view from, std::string_view to, Access access)
{
    auto in = File::OpenRead(from);
    if (!in)
        return in.failure();
    return CopyFileReplacing(*in, to, access);
}

Status CopyFileReplacing(File& from, std::string_view to, Access access)
{
    // Copies from wherever `from` stands to its end; a read or write failure returns at once
    // without commit(), and only a read of 0 bytes reaches commit().
    auto out = ReplacingFile::Begin(to, access);
    if (!out)
        return out.failure();
    const auto buffer = std::make_unique<char[]>(kCopyBlock);
    while (true) {
        auto got = from.read(buffer.get(), kCopyBlock);
        if (!got)
            return got.failure();
        if (*got == 0)
            return out->commit();
        if (Status written = out->write(buffer.get(), *got); !written)
            return written;
    }
}

Status DeleteFile(std::string_view path)
{
    // Links are not followed here: a real folder is refused with IsAFolderError before the counted
    // step, while a link to a folder passes and is removed as a file.
    const auto host = Resolve("delete", path);
    if (!host)
        return host.failure();
    // A link to a folder is a file of its own, deleted as one.
    if (const auto info = detail::LookAt(*host, detail::Links::NotFollowed);
        info && info->kind == EntryKind::Folder)
        return FileFailure(Cannot("delete", path), detail::IsAFolderError);
    // Counted, so a plan of "kill:N" or "fail:N" can hit the removal itself.
    if (const int error = CountedStep([&] { return detail::RemoveHost(*host); }))
        return FileFailure(Cannot("delete", path), error);
    return {};
}

Status CreateFolder(std::string_view path, Access access)
{
    // Failures from CreateFolders name the path as given, not its absolute host form.
    const auto absolute = AbsoluteFolderPath("create", path);
    if (!absolute)
        return absolute.failure();
    // Missing parents are created too, each like the folder asked for.
    if (const int error = detail::CreateFolders(*absolute, access))
        return FileFailure(Cannot("create", path), error);
    return {};
}

Status MakeFolderOwnerOnly(std::string_view path)
{
    const auto absolute = AbsoluteFolderPath("protect", path);
    if (!absolute)
        return absolute.failure();
    // RestrictFolderToOwner fills `refusal` to tell its two refusals apart; any other nonzero
    // error is described by ErrorText.
    auto refusal = detail::FolderRefusal::None;
    const int error = detail::RestrictFolderToOwner(*absolute, refusal);
    if (error == 0)
        return {};
    const std::string reason =
        refusal == detail::FolderRefusal::OthersFolder ? "it belongs to another user"
        : refusal == detail::FolderRefusal::Link       ? "it is a link to another folder"
                                                       : detail::ErrorText(error);
    // Unlike the other failures this one carries its own title, "Folder Not Private", not "File
    // Error".
    return Failure{"The folder " + std::string(path) + " cannot be made private to you: " + reason +
                       ".  Keys and backup copies are kept only in folders that no other user "
                       "can open, so nothing is kept there.  Make the folder your own, or use "
                       "another one.",
                   "Folder Not Private"};
}

Status RenameReplacing(std::string_view from, std::string_view to)
{
    // Both paths are resolved before the counted rename, so an unresolvable target fails without
    // touching the source.
    const auto source = Resolve("rename", from);
    if (!source)
        return source.failure();
    const auto target = Resolve("rename", to);
    if (!target)
        return target.failure();
    if (const int error = CountedStep([&] { return detail::RenameHost(*source, *target); })) {
        std::string head = Cannot("rename", from);
        head += " to ";
        head += to;
        return FileFailure(head, error);
    }
    return {};
}

Result<std::string> ReadWholeFile(std::string_view path, std::int64_t maxBytes, Readers readers)
{
    // Every check below asks the open handle, not the path, so the checks and the reading concern
    // one and the same file.
    const auto host = Resolve("read", path);
    if (!host)
        return host.failure();
    const auto failure = [&](auto reason) { return FileFailure(Cannot("read", path), reason); };
    NativeHandle handle = NoHandle;
    if (const int error = detail::OpenHostFile(*host, Intent::Read, handle))
        return failure(error);
    const detail::HeldHandle in(handle);
    detail::HandleInfo info;
    if (const int error = detail::Describe(handle, info))
        return failure(error);
    if (info.kind == EntryKind::Folder)
        return failure(detail::IsAFolderError);
    // A device or a pipe could go on for ever.
    if (info.kind != EntryKind::File)
        return failure("It is not a plain file");
    if (readers == Readers::OwnerOnly) {
        bool open = false;
        if (const int error = detail::OpenToOthers(handle, open))
            return failure(error);
        if (open)
            return failure("Users other than its owner may open it, and a file that holds keys "
                           "must be its owner's alone");
    }
    const auto tooLong = [&] {
        return failure("It is longer than " + std::to_string(maxBytes) +
                       " bytes, more than such a file ever holds");
    };
    // The size is checked twice: here from the description, and again in the loop. With maxBytes
    // 1000, a file described at 900 passes here; if it grows to 1100 while read, the block that
    // takes bytes.size() + got past 1000 fails with the same message.
    if (info.identity.size > maxBytes)
        return tooLong();
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.identity.size));
    // Read in 64 KiB blocks on the stack; end of file is a read of 0 bytes.
    char block[65536];
    while (true) {
        std::size_t got = 0;
        if (const int error = detail::ReadSome(handle, block, sizeof block, got))
            return failure(error);
        if (got == 0)
            return bytes;
        // It may still grow while it is read.
        if (static_cast<std::int64_t>(bytes.size() + got) > maxBytes)
            return tooLong();
        bytes.append(block, got);
    }
}

Result<std::string> ReadRecord(std::string_view path, std::int64_t offset, std::size_t length)
{
    const auto host = Resolve("read", path);
    if (!host)
        return host.failure();
    const auto failure = [&](auto reason) { return FileFailure(Cannot("read", path), reason); };
    // A negative offset is refused before the file is opened.
    if (offset < 0)
        return failure(detail::InvalidArgError);
    NativeHandle handle = NoHandle;
    if (const int error = detail::OpenHostFile(*host, Intent::Read, handle))
        return failure(error);
    const detail::HeldHandle in(handle);
    std::string record(length, '\0');
    std::size_t done = 0;
    // With offset 100 and length 50 on a 120-byte file, the first read gets 20 bytes, the next
    // gets 0, and the record fails as cut short; a length of 0 gives an empty string without any
    // read.
    while (done < length) {
        std::size_t got = 0;
        if (const int error = detail::ReadAt(handle, record.data() + done, length - done,
                                             offset + static_cast<std::int64_t>(done), got))
            return failure(error);
        if (got == 0)
            return failure("The file ends inside the record");
        done += got;
    }
    return record;
}

Status WriteWholeFile(std::string_view path, std::string_view bytes, Access access)
{
    auto out = ReplacingFile::Begin(path, access);
    if (!out)
        return out.failure();
    return out->commitWhole(bytes);
}

Result<File> File::Open(std::string_view path, Intent intent)
{
    // The intent chooses the verb that failures use, "read" or "write".
    const std::string_view action = intent == Intent::Read ? "read" : "write";
    auto host = Resolve(action, path);
    if (!host)
        return host.failure();
    NativeHandle handle = NoHandle;
    if (const int error = detail::OpenHostFile(*host, intent, handle))
        return FileFailure(Cannot(action, path), error);
    return File(handle, std::move(*host));
}

Result<File> File::OpenRead(std::string_view path)
{
    auto file = Open(path, Intent::Read);
    if (!file)
        return file;
    detail::HandleInfo info;
    // An error from Describe wins over the folder check; only a successful description of a folder
    // reports IsAFolderError.
    if (int error = detail::Describe(file->m_handle, info);
        error != 0 || info.kind == EntryKind::Folder)
        return FileFailure(Cannot("read", path), error != 0 ? error : detail::IsAFolderError);
    return file;
}

Result<File> File::OpenExisting(std::string_view path)
{
    // Opened with the write intent only; whether contents survive rests on OpenHostFile.
    return Open(path, Intent::Write);
}

// The moved-from File holds NoHandle afterwards, so only one of the two owns the handle.
File::File(File&& other) noexcept
    : m_handle(std::exchange(other.m_handle, NoHandle)), m_hostPath(std::move(other.m_hostPath)),
      m_shownAs(std::move(other.m_shownAs)), m_writeBehind(other.m_writeBehind),
      m_written(other.m_written), m_started(other.m_started), m_unflushed(other.m_unflushed)
{
}

File& File::operator=(File&& other) noexcept
{
    // Without this guard, a move onto itself would close the handle it then keeps.
    if (this != &other) {
        detail::CloseNative(m_handle);
        m_handle = std::exchange(other.m_handle, NoHandle);
        m_hostPath = std::move(other.m_hostPath);
        m_shownAs = std::move(other.m_shownAs);
        m_writeBehind = other.m_writeBehind;
        m_written = other.m_written;
        m_started = other.m_started;
        m_unflushed = other.m_unflushed;
    }
    return *this;
}

File::~File()
{
    detail::CloseNative(m_handle);
}

std::string File::shownPath() const
{
    // A File made with a shownAs name (a staged file) reports that name; otherwise the drive path
    // that reaches its host path, or the host path itself.
    return m_shownAs.empty() ? AsDrivePath(m_hostPath).value_or(m_hostPath) : m_shownAs;
}

Result<std::size_t> File::read(void* buffer, std::size_t size)
{
    std::size_t got = 0;
    if (const int error = detail::ReadSome(m_handle, buffer, size, got))
        return FileFailure(Cannot("read", shownPath()), error);
    return got;
}

// Returns less than `size` only at end of file; a failure after some blocks drops the count read
// so far.
Result<std::size_t> File::readFull(void* buffer, std::size_t size)
{
    auto* bytes = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        auto got = read(bytes + done, size - done);
        if (!got)
            return got;
        if (*got == 0)
            break;
        done += *got;
    }
    return done;
}

Status File::writeAll(const void* buffer, std::size_t size)
{
    if (const int error = CountedStep(
            [&] { return detail::WriteAll(m_handle, static_cast<const char*>(buffer), size); }))
        return FileFailure(Cannot("write", shownPath()), error);
    // The counters move only after the write succeeded, so a failed or faulted write is neither
    // hinted nor marked unflushed.
    m_written += static_cast<std::int64_t>(size);
    m_unflushed = true;
    // 8 MiB: with writes of 3 MiB, the third brings m_written to 9 MiB, the stretch 0 to 9 MiB is
    // handed on, and m_started becomes 9 MiB.
    constexpr std::int64_t Stretch = 8 << 20;
    if (m_writeBehind && m_written - m_started >= Stretch) {
        // Only a hint: when it fails, the flush at the end does all the work.  Once the disk
        // falls behind, the hint waits for it and would hold up the whole pass: then the flush
        // at the end, with everything queued at once, is the faster way.
        const auto start = std::chrono::steady_clock::now();
        detail::StartWriteBack(m_handle, m_started, m_written - m_started);
        m_started = m_written;
        // A hint that took 2 ms or more turns write-behind off for the rest of this file, close()
        // included.
        m_writeBehind = std::chrono::steady_clock::now() - start < std::chrono::milliseconds(2);
    }
    return {};
}

Result<FileIdentity> File::identity() const
{
    detail::HandleInfo info;
    if (const int error = detail::Describe(m_handle, info))
        return FileFailure(Cannot("read", shownPath()), error);
    return info.identity;
}

Status File::readAt(void* buffer, std::size_t size, std::int64_t offset)
{
    if (offset < 0)
        return FileFailure(Cannot("read", shownPath()), detail::InvalidArgError);
    auto* bytes = static_cast<char*>(buffer);
    for (std::size_t done = 0; done < size;) {
        std::size_t got = 0;
        if (const int error = detail::ReadAt(m_handle, bytes + done, size - done,
                                             offset + static_cast<std::int64_t>(done), got))
            return FileFailure(Cannot("read", shownPath()), error);
        if (got == 0)
            return FileFailure(Cannot("read", shownPath()), "The file ends sooner than expected");
        done += got;
    }
    return {};
}

Result<FileStamp> File::stamp() const
{
    detail::HandleInfo info;
    if (const int error = detail::Describe(m_handle, info))
        return FileFailure(Cannot("read", shownPath()), error);
    // The time comes from the identity description, the owner's bits from the same call.
    return FileStamp{info.identity.modifiedNs, info.ownerMode};
}

Status File::setStamp(const FileStamp& stamp)
{
    if (const int error = detail::SetStamp(m_handle, stamp))
        return FileFailure(Cannot("write", shownPath()), error);
    return {};
}

Result<std::uint64_t> File::linkCount() const
{
    detail::HandleInfo info;
    if (const int error = detail::Describe(m_handle, info))
        return FileFailure(Cannot("read", shownPath()), error);
    return info.links;
}

Status File::overwriteWithZeros()
{
    const auto size = length();
    if (!size)
        return size.failure();
    // Writing the zeros and closing are one counted step: a fault stops or fails the whole wipe.
    // For a 2.5 MiB file the parts are 1 MiB, 1 MiB and 0.5 MiB from the one static block of
    // zeros.
    const int error = CountedStep([&] {
        static const std::vector<char> zeros(std::size_t{1} << 20);
        for (std::int64_t left = *size; left > 0;) {
            const auto part = static_cast<std::size_t>(
                std::min<std::int64_t>(left, static_cast<std::int64_t>(zeros.size())));
            if (const int written = detail::WriteAll(m_handle, zeros.data(), part))
                return written;
            left -= static_cast<std::int64_t>(part);
        }
        // Where no whole file system can be flushed, the file is flushed as it is closed.
        m_unflushed = false;
        // The handle is NoHandle afterwards, so a later close() returns at once; the true asks
        // CloseFile for the flush that close() asks with m_unflushed.
        return detail::CloseFile(std::exchange(m_handle, NoHandle), true);
    });
    if (error != 0)
        return FileFailure(Cannot("wipe", shownPath()), error);
    return {};
}

Result<std::int64_t> File::length() const
{
    auto known = identity();
    if (!known)
        return known.failure();
    return known->size;
}

Status File::sync()
{
    if (const int error = CountedStep([&] { return detail::FlushFile(m_handle); }))
        return FileFailure(Cannot("write", shownPath()), error);
    // Cleared only after the flush succeeds, so a failed sync() leaves close() to flush.
    m_unflushed = false;
    return {};
}

Status File::close()
{
    // Closing twice, or after overwriteWithZeros, succeeds without doing anything.
    if (m_handle == NoHandle)
        return {};
    // The tail that no stretch has covered, and a whole file of some size: a folder of files of
    // tens of kilobytes and more is then on its way to the disk while the rest is written.
    // Smaller files are left to the flush at the end (a hint per file of a few kilobytes costs
    // more than it saves).
    constexpr std::int64_t SmallestHinted = 32 << 10;
    if (m_writeBehind && m_written > m_started && (m_started > 0 || m_written >= SmallestHinted))
        detail::StartWriteBack(m_handle, m_started, m_written - m_started);
    // Handle and flag are taken out before CloseFile runs, so the File counts as closed even when
    // closing fails.
    if (const int error =
            detail::CloseFile(std::exchange(m_handle, NoHandle), std::exchange(m_unflushed, false)))
        return FileFailure(Cannot("write", shownPath()), error);
    return {};
}

std::string FolderOfPath(std::string_view path)
{
    // A drive path with no backslash keeps only a drive letter and colon: "c:b" gives "c:\", and
    // "b.txt" gives "\".
    const char separator = detail::IsHostPath(path) ? detail::HostSeparator : '\\';
    const auto last = path.find_last_of(separator);
    if (last == std::string_view::npos)
        return std::string(path.substr(0, path.find(':') == 1 ? 2 : 0)) + separator;
    return std::string(path.substr(0, last + 1));
}

Status SyncFolder(std::string_view path)
{
    const auto host = Resolve("flush", path);
    if (!host)
        return host.failure();
    NativeHandle handle = NoHandle;
    // The handle is held whether or not the open succeeded; entries are synced only after a
    // successful open, as a counted step.
    int error = detail::OpenFolderHandle(*host, detail::Hold::Plain, handle);
    const detail::HeldHandle folder(handle);
    if (error == 0)
        error = CountedStep([&] { return detail::SyncEntries(handle); });
    if (error != 0)
        return FileFailure(Cannot("flush", path), error);
    return {};
}

bool IsStagedFileName(std::string_view name)
{
    // A name that is only the prefix, a wiping name, or one with a separator is not counted as
    // staged.
    return name.starts_with(detail::StagingPrefix) && name.size() > detail::StagingPrefix.size() &&
           !name.starts_with(WipingPrefix) && name.find_first_of("/\\") == std::string_view::npos;
}

Status RemoveStaleTemps(std::string_view folder)
{
    const auto host = Resolve("clean", folder);
    if (!host)
        return host.failure();
    // A missing folder is a success, not a failure to clean.
    if (!FolderExists(*host))
        return {}; // nothing can have been left in a folder that is not there
    // Names are collected first and deleted after the listing ends, so nothing is removed while
    // the folder is being listed.
    std::vector<std::string> stale;
    detail::ForEachEntry(*host, [&](const detail::FolderEntry& entry) {
        if (entry.kind == EntryKind::File && IsStagedFileName(entry.name))
            stale.push_back(detail::JoinHost(*host, entry.name));
    });
    // The first failed delete stops the clean-up and leaves the remaining files in place.
    for (const auto& path : stale) {
        if (Status removed = DeleteFile(path); !removed)
            return removed;
    }
    return {};
}

} // namespace morvane::platform
