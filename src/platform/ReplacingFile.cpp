#include "platform/ReplacingFile.h"

#include <unistd.h>

namespace morvane::platform
{

std::string FolderOfPath(std::string_view path)
{
    const char separator = path.starts_with('/') ? '/' : '\\';
    const auto last = path.find_last_of(separator);
    if (last == std::string_view::npos)
        return std::string(path.substr(0, path.find(':') == 1 ? 2 : 0)) + separator;
    return std::string(path.substr(0, last + 1));
}

Result<ReplacingFile> ReplacingFile::Begin(std::string_view target, Access access)
{
    std::string folder = FolderOfPath(target);
    auto file = File::CreateHiddenTemp(folder, access);
    if (!file)
        return file.failure();
    return ReplacingFile(std::move(*file), std::string(target), std::move(folder));
}

ReplacingFile::~ReplacingFile()
{
    if (!m_committed && m_file.isOpen()) {
        const std::string temp = m_file.hostPath();
        (void)m_file.close();
        ::unlink(temp.c_str());
    }
}

Status ReplacingFile::commit()
{
    const std::string temp = m_file.hostPath();
    Status done = m_file.sync();
    if (done)
        done = m_file.close();
    if (done)
        done = RenameReplacing(temp, m_target);
    if (!done) {
        ::unlink(temp.c_str());
        m_committed = true; // nothing left to clean up
        return done;
    }
    m_committed = true;
    return SyncFolder(m_folder);
}

} // namespace morvane::platform
