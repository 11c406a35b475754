/*
 * Works in a folder through one handle opened by Open: every file call goes through ref(), which
 * pairs that handle with the folder's host path, so names are taken relative to the folder that
 * was opened and not to whatever its path leads to later. Failures are worded with Cannot and
 * shown(), which joins the path as the caller gave it with the name. createStaged, rename and sync
 * are the steps ReplacingFile builds on. The handle is closed once, by the destructor of whichever
 * object holds it last.
 */
#include "platform/OpenFolder.h"

#include "platform/Detail.h"
#include "platform/FaultInjection.h"

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

namespace morvane::platform
{

using detail::Cannot;
using detail::EntryKind;
using detail::FileFailure;
using detail::Intent;

Result<OpenFolder> OpenFolder::Open(std::string_view path, std::string_view failureHead)
{
    auto host = detail::Resolve("open the folder", path);
    if (!host)
        return host.failure();
    NativeHandle handle = NoHandle;
    // The folder is pinned by its handle here; a failure is worded with failureHead when the
    // caller gave one, else as a failure to open the folder.
    if (const int error = detail::OpenFolderHandle(*host, detail::Hold::Pinned, handle))
        return FileFailure(failureHead.empty() ? Cannot("open the folder", path)
                                               : std::string(failureHead),
                           error);
    return OpenFolder(handle, std::string(path), std::move(*host));
}

// The moved-from object is left with NoHandle, so its destructor closes nothing and the handle is
// closed only once.
OpenFolder::OpenFolder(OpenFolder&& other) noexcept
    : m_handle(std::exchange(other.m_handle, NoHandle)), m_path(std::move(other.m_path)),
      m_hostPath(std::move(other.m_hostPath))
{
}

OpenFolder::~OpenFolder()
{
    detail::CloseNative(m_handle);
}

detail::FolderRef OpenFolder::ref() const
{
    return {m_handle, m_hostPath};
}

std::string OpenFolder::shown(std::string_view name) const
{
    std::string path = m_path;
    // A path in host form keeps the host's separator and any other takes '\': "c:\x" and "a.txt"
    // give "c:\x\a.txt", and "c:\x\" gives the same without a doubled separator.
    const char separator = detail::IsHostPath(path) ? detail::HostSeparator : '\\';
    if (!path.ends_with(separator))
        path += separator;
    return path + std::string(name);
}

Result<File> OpenFolder::openPlain(std::string_view name, Intent intent,
                                   std::string_view verb) const
{
    const auto failure = [&](auto reason) {
        return FileFailure(Cannot(verb, shown(name)), reason);
    };
    NativeHandle handle = NoHandle;
    if (const int error = detail::OpenFileIn(ref(), name, intent, handle))
        return failure(error);
    // The handle goes to File before it is described, so each failing return below leaves it with
    // that object.
    File file(handle, detail::JoinHost(m_hostPath, name), shown(name));
    detail::HandleInfo info;
    if (const int error = detail::Describe(handle, info))
        return failure(error);
    // A device or a pipe put where a plain file was listed is neither read nor written.
    if (info.kind != EntryKind::File)
        return failure("It is not a plain file");
    return file;
}

Result<File> OpenFolder::openRead(std::string_view name) const
{
    return openPlain(name, Intent::Read, "read");
}

Result<File> OpenFolder::openToWipe(std::string_view name) const
{
    return openPlain(name, Intent::Write, "wipe");
}

Result<File> OpenFolder::createStaged(Access access, std::string& name,
                                      std::string_view target) const
{
    // Lower case only: where the file system ignores case, that is all that tells names apart.
    static constexpr std::string_view letters = "abcdefghijklmnopqrstuvwxyz0123456789";
    // One generator per thread, seeded once; the names only need to differ, since a name already
    // taken comes back as ExistsError and another is drawn.
    thread_local std::mt19937_64 random{std::random_device{}()};
    int error = detail::ExistsError;
    // Up to 100 names of 14 characters drawn from 36 are tried; any error other than ExistsError
    // ends the loop at once and is the one reported.
    for (int attempt = 0; attempt < 100 && error == detail::ExistsError; ++attempt) {
        name = std::string(detail::StagingPrefix);
        for (int i = 0; i < 14; ++i)
            name += letters[random() % letters.size()];
        NativeHandle handle = NoHandle;
        error = detail::CreateFileIn(ref(), name, access, handle);
        if (error == 0)
            return File(handle, detail::JoinHost(m_hostPath, name),
                        shown(target.empty() ? name : target));
    }
    // Failures name the target when one was given, else the folder.
    return FileFailure(target.empty() ? Cannot("create a file in", m_path)
                                      : Cannot("write", shown(target)),
                       error);
}

Status OpenFolder::rename(std::string_view from, std::string_view to) const
{
    if (const int error = CountedStep([&] { return detail::RenameIn(ref(), from, to); }))
        return FileFailure(Cannot("write", shown(to)), error);
    return {};
}

Status OpenFolder::remove(std::string_view name) const
{
    if (const int error = CountedStep([&] { return detail::RemoveIn(ref(), name); }))
        return FileFailure(Cannot("delete", shown(name)), error);
    return {};
}

Status OpenFolder::sync(std::string_view after) const
{
    // When a file was just renamed in, a failed flush is reported as a failed write of that file.
    if (const int error = CountedStep([&] { return detail::SyncEntries(m_handle); }))
        return FileFailure(after.empty() ? Cannot("flush", m_path) : Cannot("write", shown(after)),
                           error);
    return {};
}

Status OpenFolder::syncFileSystem() const
{
    if (const int error = CountedStep([&] { return detail::SyncFileSystemOf(m_handle); }))
        return FileFailure(Cannot("flush", m_path), error);
    return {};
}

std::optional<FileIdentity> OpenFolder::identityOf(std::string_view name) const
{
    return detail::IdentityIn(ref(), name);
}

bool OpenFolder::foldsCase() const
{
    return detail::NamesFoldCase;
}

std::vector<ListedFile> OpenFolder::files() const
{
    return detail::FilesWithSizes([&](const auto& visit) { detail::ForEachEntryIn(ref(), visit); });
}

UnlistedFiles OpenFolder::unlisted() const
{
    return detail::Unlisted([&](const auto& visit) { detail::ForEachEntryIn(ref(), visit); });
}

FolderNames OpenFolder::names() const
{
    std::vector<FolderNames::Entry> entries;
    detail::ForEachName(ref(), [&](std::string_view name, bool folder) {
        entries.push_back({std::string(name), folder});
    });
    return FolderNames(entries);
}

} // namespace morvane::platform
