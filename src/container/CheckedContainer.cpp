/*
 * Builds the plain bytes of an encrypted container and reads its trailer back. CheckedMergeSource
 * passes the merge container's bytes through the check as they are read. Once the merge is used
 * up, it builds the trailer from the merge's stamps and the salt, hashes the trailer body, appends
 * the resulting code, and hands the trailer out over as many reads as it takes. ReadTrailerAhead
 * goes the other way: it deciphers the container's tail in place and parses it, then deciphers the
 * whole trailer once the tail looks plausible.
 */
#include "container/CheckedContainer.h"

#include "container/MergeHeader.h"

#include <algorithm>
#include <cstring>

namespace morvane
{

CheckedMergeSource::CheckedMergeSource(MergeSource& merge, ContainerCheck check,
                                       const TrailerSalt& salt)
    : m_merge(merge), m_check(std::move(check)), m_salt(salt), m_files(merge.fileCount()),
      m_mergeLeft(merge.length())
{
}

Status CheckedMergeSource::makeTrailer()
{
    // The check covers the trailer body but not the code that is appended after it.
    m_trailer = FormatTrailerBody(m_merge.stamps(), m_salt);
    m_check.update(reinterpret_cast<const std::uint8_t*>(m_trailer.data()), m_trailer.size());
    auto code = m_check.finish();
    if (!code)
        return code.failure();
    m_trailer.append(reinterpret_cast<const char*>(code->data()), code->size());
    return {};
}

Result<std::size_t> CheckedMergeSource::read(std::uint8_t* buffer, std::size_t size)
{
    std::size_t filled = 0;
    // Each request is capped at what the merge still owes, so merge bytes and trailer bytes never
    // mix within one merge read.
    while (filled < size && m_mergeLeft > 0) {
        const auto want = static_cast<std::size_t>(
            std::min<std::int64_t>(m_mergeLeft, static_cast<std::int64_t>(size - filled)));
        auto got = m_merge.read(buffer + filled, want);
        if (!got)
            return got.failure();
        if (*got == 0)
            return filled; // the merge ended early: the pass fails on the short source
        m_check.update(buffer + filled, *got);
        filled += *got;
        m_mergeLeft -= static_cast<std::int64_t>(*got);
    }
    // A buffer filled by merge bytes alone returns here, so the trailer is made only once a read
    // reaches past the merge's end.
    if (filled == size)
        return filled;
    if (m_trailer.empty()) {
        if (Status made = makeTrailer(); !made)
            return made.failure();
    }
    // Once the whole trailer has gone out, part is 0 and reads return only their merge bytes,
    // ending with 0. For example, a 100-byte trailer read into 64-byte buffers comes out as 64,
    // then 36, then 0.
    const std::size_t part = std::min(size - filled, m_trailer.size() - m_trailerSent);
    std::memcpy(buffer + filled, m_trailer.data() + m_trailerSent, part);
    m_trailerSent += part;
    return filled + part;
}

Result<std::optional<TrailerAhead>> ReadTrailerAhead(platform::File& file, std::int64_t length,
                                                     KeySchedule& schedule)
{
    const auto tailSize = static_cast<std::int64_t>(TrailerTailSize);
    // A container shorter than a tail cannot carry a trailer, which counts as none rather than as
    // a failure.
    if (length < tailSize)
        return std::optional<TrailerAhead>();
    // Each decipherAt copies this start state and skips the copy to the offset, so the schedule
    // itself is left where a pass starts.
    schedule.resetCounters();
    const auto decipherAt = [&](std::uint8_t* bytes, std::size_t size,
                                std::int64_t offset) -> Status {
        if (Status read = file.readAt(bytes, size, offset); !read)
            return read;
        ScheduleState state = schedule.state();
        schedule.skip(state, static_cast<std::uint64_t>(offset));
        schedule.decipher(state, bytes, size, ResolveCipherPath(CipherPath::Best));
        return {};
    };
    std::vector<std::uint8_t> tailBytes(TrailerTailSize);
    if (Status read = decipherAt(tailBytes.data(), tailBytes.size(), length - tailSize); !read)
        return read.failure();
    const auto tail = ReadTrailerTail(tailBytes);
    // Bytes that parse as a tail but name too many files, or a trailer longer than the container,
    // count as no trailer.
    if (!tail || tail->count > MaxMergeFiles || TrailerLength(tail->count) > length)
        return std::optional<TrailerAhead>();

    TrailerAhead ahead{*tail, std::vector<std::uint8_t>(TrailerLength(tail->count))};
    const std::int64_t start = length - TrailerLength(tail->count);
    if (Status read = decipherAt(ahead.bytes.data(), ahead.bytes.size(), start); !read)
        return read.failure();
    return std::optional<TrailerAhead>(std::move(ahead));
}

} // namespace morvane
