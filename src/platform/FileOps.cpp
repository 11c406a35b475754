#include "platform/FileOps.h"

#include "platform/Detail.h"
#include "platform/DriveMap.h"
#include "platform/FaultInjection.h"
#include "platform/OpenFolder.h"
#include "platform/ReplacingFile.h"

#include <memory>
#include <utility>
#include <vector>

// What is the same on every host; the rest is in posix/ and windows/.
namespace morvane::platform
{

namespace
{

constexpr std::size_t kCopyBlock = std::size_t{1} << 20;

} // namespace

Status CopyFileReplacing(std::string_view from, std::string_view to, Access access)
{
    auto in = File::OpenRead(from);
    if (!in)
        return in.failure();
    auto out = ReplacingFile::Begin(to, access);
    if (!out)
        return out.failure();
    const auto buffer = std::make_unique<char[]>(kCopyBlock);
    while (true) {
        auto got = in->read(buffer.get(), kCopyBlock);
        if (!got)
            return got.failure();
        if (*got == 0)
            return out->commit();
        if (Status written = out->write(buffer.get(), *got); !written)
            return written;
    }
}

Status RenameReplacing(std::string_view from, std::string_view to)
{
    const auto source = detail::Resolve("rename", from);
    if (!source)
        return source.failure();
    const auto target = detail::Resolve("rename", to);
    if (!target)
        return target.failure();
    int error = InjectedFault();
    if (error == 0)
        error = detail::RenameHost(*source, *target);
    if (error != 0) {
        std::string head = detail::Cannot("rename", from);
        head += " to ";
        head += to;
        return detail::FileFailure(head, error);
    }
    return {};
}

Status WriteWholeFile(std::string_view path, std::string_view bytes, Access access)
{
    auto out = ReplacingFile::Begin(path, access);
    if (!out)
        return out.failure();
    if (Status written = out->write(bytes.data(), bytes.size()); !written)
        return written;
    return out->commit();
}

Result<File> File::CreateHiddenTemp(std::string_view folder, Access access)
{
    auto open = OpenFolder::Open(folder);
    if (!open)
        return open.failure();
    std::string name;
    return open->createStaged(access, name);
}

File::File(File&& other) noexcept
    : m_handle(std::exchange(other.m_handle, NoHandle)), m_hostPath(std::move(other.m_hostPath)),
      m_shownAs(std::move(other.m_shownAs)), m_writeBehind(other.m_writeBehind),
      m_written(other.m_written), m_started(other.m_started), m_unflushed(other.m_unflushed)
{
}

File& File::operator=(File&& other) noexcept
{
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
    return m_shownAs.empty() ? AsDrivePath(m_hostPath).value_or(m_hostPath) : m_shownAs;
}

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

std::string FolderOfPath(std::string_view path)
{
    const char separator = detail::IsHostPath(path) ? detail::HostSeparator : '\\';
    const auto last = path.find_last_of(separator);
    if (last == std::string_view::npos)
        return std::string(path.substr(0, path.find(':') == 1 ? 2 : 0)) + separator;
    return std::string(path.substr(0, last + 1));
}

bool IsStagedFileName(std::string_view name)
{
    return name.starts_with(detail::StagingPrefix) && name.size() > detail::StagingPrefix.size() &&
           name.find_first_of("/\\") == std::string_view::npos;
}

Status RemoveStaleTemps(std::string_view folder)
{
    const auto host = detail::Resolve("clean", folder);
    if (!host)
        return host.failure();
    if (!FolderExists(*host))
        return {}; // nothing can have been left in a folder that is not there
    std::vector<std::string> stale;
    detail::ForEachEntry(*host, [&](const detail::FolderEntry& entry) {
        if (entry.kind == detail::FolderEntry::Kind::File && IsStagedFileName(entry.name))
            stale.push_back(detail::JoinHost(*host, entry.name));
    });
    for (const auto& path : stale) {
        if (Status removed = DeleteFile(path); !removed)
            return removed;
    }
    return {};
}

} // namespace morvane::platform
