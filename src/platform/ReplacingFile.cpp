#include "platform/ReplacingFile.h"

#include "platform/Detail.h"

namespace morvane::platform
{

Result<ReplacingFile> ReplacingFile::Begin(std::string_view target, Access access)
{
    // The name as the folder holds it: an existing file of the same name but for letter case is
    // the one replaced.
    auto hostTarget = detail::Resolve("write", target);
    if (!hostTarget)
        return hostTarget.failure();
    auto folder = OpenFolder::Open(FolderOfPath(target), detail::Cannot("write", target));
    if (!folder)
        return folder.failure();
    const std::string name(detail::HostName(*hostTarget));
    return Begin(std::make_shared<const OpenFolder>(std::move(*folder)), name, access);
}

Result<ReplacingFile> ReplacingFile::Begin(std::shared_ptr<const OpenFolder> folder,
                                           std::string_view name, Access access)
{
    std::string staged;
    auto file = folder->createStaged(access, staged, name);
    if (!file)
        return file.failure();
    return ReplacingFile(std::move(folder), std::move(*file), std::move(staged), std::string(name));
}

ReplacingFile::~ReplacingFile()
{
    if (!m_committed && m_folder) {
        (void)m_file.close();
        (void)m_folder->remove(m_staged);
    }
}

Status ReplacingFile::commitWhole(std::string_view bytes)
{
    if (Status written = write(bytes.data(), bytes.size()); !written)
        return written;
    return commit();
}

Status ReplacingFile::commit()
{
    m_committed = true; // whatever happens below, nothing is left to clean up afterwards
    Status done = m_file.sync();
    if (done)
        done = m_file.close();
    if (done)
        done = m_folder->rename(m_staged, m_name);
    if (!done) {
        (void)m_file.close();
        (void)m_folder->remove(m_staged);
        return done;
    }
    return m_folder->sync(m_name);
}

} // namespace morvane::platform
