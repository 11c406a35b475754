#include "platform/ReplacingFile.h"

#include "platform/Detail.h"
#include "platform/FaultInjection.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace morvane::platform
{

using detail::Cannot;
using detail::FileFailure;

Result<ReplacingFile> ReplacingFile::Begin(std::string_view target, Access access)
{
    auto hostTarget = detail::Resolve("write", target);
    if (!hostTarget)
        return hostTarget.failure();
    std::string staged;
    const int fd = detail::CreateStaged(FolderOfPath(*hostTarget), access, staged);
    if (fd < 0)
        return FileFailure(Cannot("write", target), errno);
    return ReplacingFile(File(fd, std::move(staged), std::string(target)), std::string(target),
                         std::move(*hostTarget));
}

ReplacingFile::~ReplacingFile()
{
    if (!m_committed && m_file.isOpen()) {
        const std::string staged = m_file.hostPath();
        (void)m_file.close();
        ::unlink(staged.c_str());
    }
}

Status ReplacingFile::commit()
{
    m_committed = true; // whatever happens below, nothing is left to clean up afterwards
    const std::string staged = m_file.hostPath();
    Status done = m_file.sync();
    if (done)
        done = m_file.close();
    if (done) {
        int error = InjectedFault();
        if (error == 0 && ::rename(staged.c_str(), m_hostTarget.c_str()) != 0)
            error = errno;
        if (error != 0)
            done = FileFailure(Cannot("write", m_target), error);
    }
    if (!done) {
        (void)m_file.close();
        ::unlink(staged.c_str());
        return done;
    }
    if (const int error = detail::FsyncFolder(FolderOfPath(m_hostTarget)))
        return FileFailure(Cannot("write", m_target), error);
    return {};
}

} // namespace morvane::platform
