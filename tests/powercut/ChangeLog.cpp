#include "ChangeLog.h"

namespace powercut
{

using Kind = Change::Kind;

namespace
{

bool IsNameChange(Kind kind)
{
    switch (kind) {
    case Kind::Create:
    case Kind::Mkdir:
    case Kind::Symlink:
    case Kind::Link:
    case Kind::Rename:
    case Kind::Unlink:
    case Kind::Rmdir:
        return true;
    default:
        return false;
    }
}

} // namespace

ChangeLog::ChangeLog(FsState initial, Durability model)
    : m_initial(initial), m_live(std::move(initial)), m_model(model)
{
}

void ChangeLog::record(Change change)
{
    const bool replacing =
        change.kind == Kind::Rename && m_live.lookup(change.toParent, change.toName) != 0;
    m_live.apply(change);
    m_changes.push_back({.change = std::move(change), .replacing = replacing});
}

bool ChangeLog::replacesWith(std::size_t index, Ino ino) const
{
    const Entry& entry = m_changes[index];
    return entry.replacing && entry.change.ino == ino;
}

void ChangeLog::fileFlushed(Ino ino, bool dataOnly)
{
    for (auto& entry : m_changes) {
        const Kind kind = entry.change.kind;
        if (m_model == Durability::Ext4 && !IsDataChange(kind))
            entry.durable = true; // a flush commits the journal, and the journal is one stream
        if (entry.change.ino != ino || IsNameChange(kind))
            continue;
        if (kind == Kind::Write || kind == Kind::Truncate || !dataOnly)
            entry.durable = true;
    }
    if (m_model == Durability::Ext4) {
        // The bytes of a file renamed over another before this commit went to the disk with
        // the rename.
        for (std::size_t i = 0; i < m_changes.size(); ++i) {
            if (!m_changes[i].replacing)
                continue;
            for (std::size_t j = 0; j < i; ++j) {
                if (m_changes[j].change.kind == Kind::Write &&
                    m_changes[j].change.ino == m_changes[i].change.ino)
                    m_changes[j].durable = true;
            }
        }
    }
}

void ChangeLog::folderFlushed(Ino ino)
{
    if (m_model == Durability::Ext4) {
        fileFlushed(ino, false);
        return;
    }
    for (auto& entry : m_changes) {
        Change& change = entry.change;
        if (!IsNameChange(change.kind))
            continue;
        if (change.kind == Kind::Rename) {
            entry.fromFlushed = entry.fromFlushed || change.parent == ino;
            entry.toFlushed = entry.toFlushed || change.toParent == ino;
            entry.durable = entry.fromFlushed && entry.toFlushed;
        } else if (change.parent == ino) {
            entry.durable = true;
        }
    }
}

void ChangeLog::everythingFlushed()
{
    for (auto& entry : m_changes)
        entry.durable = true;
}

std::vector<std::size_t> ChangeLog::pending() const
{
    std::vector<std::size_t> pending;
    for (std::size_t i = 0; i < m_changes.size(); ++i) {
        if (!m_changes[i].durable)
            pending.push_back(i);
    }
    return pending;
}

template <typename Pick>
FsState ChangeLog::replay(const std::vector<std::size_t>& pending, Pick take) const
{
    FsState state = m_initial;
    std::size_t next = 0; // the next pending change, in the order of the log
    for (std::size_t i = 0; i < m_changes.size(); ++i) {
        if (m_changes[i].durable) {
            state.apply(m_changes[i].change);
        } else if (next < pending.size() && pending[next] == i) {
            if (take(next))
                state.apply(m_changes[i].change);
            ++next;
        }
    }
    return state;
}

FsState ChangeLog::durable() const
{
    return replay({}, [](std::size_t) { return false; });
}

std::vector<FsState> ChangeLog::crashStates() const
{
    const auto waiting = pending();
    return m_model == Durability::Posix ? posixStates(waiting) : ext4States(waiting);
}

std::vector<FsState> ChangeLog::posixStates(const std::vector<std::size_t>& pending) const
{
    // Every prefix of what was waiting (the durable state first, everything last), and every
    // state in which all of it landed but one change: the single reorderings.
    std::vector<FsState> states;
    for (std::size_t landed = 0; landed <= pending.size(); ++landed)
        states.push_back(replay(pending, [&](std::size_t i) { return i < landed; }));
    for (std::size_t lost = 0; lost + 1 < pending.size(); ++lost)
        states.push_back(replay(pending, [&](std::size_t i) { return i != lost; }));
    return states;
}

std::vector<FsState> ChangeLog::ext4States(const std::vector<std::size_t>& pending) const
{
    // The journal lands as a prefix.  Within it, the bytes of a file land with a later rename of
    // that file over another; any other bytes may or may not have been written back: both
    // extremes are tried.
    std::vector<FsState> states;
    for (std::size_t landed = 0; landed <= pending.size(); ++landed) {
        states.push_back(replay(pending, [&](std::size_t i) {
            if (i >= landed)
                return false;
            const Change& change = m_changes[pending[i]].change;
            if (!IsDataChange(change.kind))
                return true;
            for (std::size_t later = i + 1; later < landed; ++later) {
                if (replacesWith(pending[later], change.ino))
                    return true;
            }
            return false;
        }));
        states.push_back(replay(pending, [&](std::size_t i) { return i < landed; }));
    }
    return states;
}

} // namespace powercut
