#include "folders/PlainFileRemoval.h"

namespace morvane
{

std::string PlainFileRemoval::WipingName(std::size_t index)
{
    return ".morvane-wipe-" + std::to_string(index);
}

Status PlainFileRemoval::remove(std::string_view name, std::size_t index)
{
    if (!m_wipe)
        return m_folder.remove(name);
    const std::string hidden = WipingName(index);
    if (Status renamed = m_folder.rename(name, hidden); !renamed)
        return renamed;
    if (Status wiped = m_folder.overwriteWithZeros(hidden); !wiped)
        return Failure{wiped.failure().text + "  It is the plain file " + m_folder.shown(name) +
                           ", which the next Encrypt or Decrypt finishes wiping.",
                       wiped.failure().title};
    m_overwritten.push_back(index);
    return {};
}

Status PlainFileRemoval::takeUpInterrupted(std::size_t count)
{
    if (!m_wipe)
        return {};
    for (std::size_t index = 0; index < count; ++index) {
        const std::string hidden = WipingName(index);
        if (!m_folder.identityOf(hidden))
            continue;
        if (Status wiped = m_folder.overwriteWithZeros(hidden); !wiped)
            return wiped;
        m_overwritten.push_back(index);
    }
    return {};
}

Status PlainFileRemoval::finish()
{
    if (!m_overwritten.empty()) {
        if (Status flushed = m_folder.syncFileSystem(); !flushed)
            return flushed;
        for (const std::size_t index : m_overwritten) {
            if (Status removed = m_folder.remove(WipingName(index)); !removed)
                return removed;
        }
        m_overwritten.clear();
    }
    return m_folder.sync();
}

} // namespace morvane
