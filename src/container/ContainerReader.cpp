/*
 * ContainerReader takes the deciphered stream through write() in three stages. First, header bytes
 * go one at a time to the header reader. Next, sizeUp checks the sizes and decides whether a
 * trailer follows. Data bytes then go to takeData with progress reported, and any bytes after them
 * must match the trailer read ahead. finish() checks that the stream reached the trailer stage
 * and, when there is a trailer, compares the HMAC fed with header, data and trailer body. reject
 * and damage record which kind of problem ended the read.
 */
#include "container/ContainerReader.h"

#include "platform/FileNames.h"

#include <algorithm>
#include <cstring>

namespace morvane
{

// Progress starts with a total of 0 and is replaced in sizeUp once the data length is known.
ContainerReader::ContainerReader(std::int64_t containerLength, const ProgressObserver& observer)
    : m_length(containerLength), m_percent(observer, 0), m_observer(observer)
{
}

void ContainerReader::checkAgainst(TrailerAhead trailer, ContainerCheck check)
{
    m_trailerAhead = std::move(trailer);
    m_check.emplace(std::move(check));
}

Failure ContainerReader::reject(const std::string& reason)
{
    // The flag and the phrase are kept so callers can tell why the read failed after the failure
    // is returned.
    m_rejected = true;
    m_problem = reason;
    return {"The container cannot be split: " + reason + ".", "Invalid Container"};
}

Failure ContainerReader::damage(const std::string& reason)
{
    m_damaged = true;
    m_problem = reason;
    return {"The container is damaged: " + reason + ".", "Damaged Container"};
}

std::string ContainerReader::storedFolder() const
{
    return m_header.fileCount() == 0 ? std::string() : platform::FolderOfPath(m_header.name(0));
}

Status ContainerReader::sizeUp()
{
    // Checking the total against the length at each step keeps the sum from overflowing.
    std::int64_t total = 0;
    for (std::size_t file = 0; file < m_header.fileCount(); ++file) {
        // Each size has at most 18 digits and the running total stays small.
        total += m_header.size(file);
        if (total > m_length)
            return reject("its sizes do not match its length");
    }
    // The sizes leave room for a trailer of exactly the header's files, or for none.
    const std::int64_t afterHeader = m_length - m_header.length();
    const std::size_t files = m_header.fileCount();
    // With a 1000-byte container, a 40-byte header and 2 files, the sizes must add up to 960 less
    // the 2-file trailer length to use the trailer, or to exactly 960 without one.
    if (m_trailerAhead && m_trailerAhead->tail.count == files &&
        total == afterHeader - TrailerLength(files)) {
        auto stamps = ReadTrailerStamps(m_trailerAhead->bytes, files);
        if (!stamps)
            return damage("its trailer holds a time or permission out of bounds");
        m_stamps = std::move(*stamps);
        m_trailerLength = static_cast<std::size_t>(TrailerLength(files));
    } else if (total != afterHeader) {
        return reject("its sizes do not match its length");
    }
    m_dataLength = total;
    m_percent = PercentReporter(m_observer, total);
    return headerRead();
}

Status ContainerReader::write(const std::uint8_t* buffer, std::size_t size)
{
    if (m_stage == Stage::Header) {
        const std::uint8_t* const start = buffer;
        while (size > 0 && m_stage == Stage::Header) {
            // A header that has consumed the whole container without completing is incomplete.
            if (m_header.length() >= m_length)
                return reject("its header is incomplete");
            const auto state = m_header.take(*buffer);
            ++buffer;
            --size;
            if (state == MergeHeaderReader::State::Invalid)
                return reject(m_header.problem());
            if (state == MergeHeaderReader::State::Complete)
                m_stage = Stage::Data;
        }
        // The check is fed exactly the bytes the header consumed; the remaining bytes go to the
        // data.
        if (m_check)
            m_check->update(start, static_cast<std::size_t>(buffer - start));
        if (m_stage == Stage::Header)
            return {};
        if (Status sized = sizeUp(); !sized)
            return sized;
    }
    if (m_stage == Stage::Data) {
        const auto part = static_cast<std::size_t>(
            std::min<std::int64_t>(m_dataLength - m_dataRead, static_cast<std::int64_t>(size)));
        if (Status read = readData(buffer, part); !read)
            return read;
        buffer += part;
        size -= part;
    }
    // Without a trailer, m_trailerLength is 0, so any extra byte is rejected in takeTrailer before
    // the read-ahead bytes are touched.
    return size > 0 ? takeTrailer(buffer, size) : Status();
}

Status ContainerReader::readData(const std::uint8_t* buffer, std::size_t size)
{
    if (m_check)
        m_check->update(buffer, size);
    // Passed on even when empty: files of no bytes are done at once.
    if (Status taken = takeData(buffer, size); !taken)
        return taken;
    m_dataRead += static_cast<std::int64_t>(size);
    m_percent.advance(m_dataRead);
    // With no data bytes at all, the empty call after sizeUp moves straight to the trailer stage.
    if (m_dataRead == m_dataLength)
        m_stage = Stage::Trailer;
    return {};
}

// The trailer's bytes, as they arrive, must be those read ahead: otherwise the container changed
// while it was read.
Status ContainerReader::takeTrailer(const std::uint8_t* buffer, std::size_t size)
{
    if (size > m_trailerLength - m_trailerArrived)
        return reject("it holds more bytes than its header names");
    if (std::memcmp(m_trailerAhead->bytes.data() + m_trailerArrived, buffer, size) != 0)
        return damage("its trailer changed while it was read");
    m_trailerArrived += size;
    return {};
}

Status ContainerReader::checkTrailer()
{
    if (m_trailerArrived != m_trailerLength)
        return damage("its trailer is cut short");
    const auto& bytes = m_trailerAhead->bytes;
    // The read-ahead bytes, which takeTrailer confirmed match those that arrived, are hashed up to
    // the code.
    m_check->update(bytes.data(), bytes.size() - m_trailerAhead->tail.check.size());
    auto code = m_check->finish();
    if (!code)
        return code.failure();
    if (!platform::SameCode(*code, m_trailerAhead->tail.check))
        return damage("its check does not match");
    return {};
}

Status ContainerReader::finish()
{
    if (m_stage != Stage::Trailer)
        return reject(m_stage == Stage::Data ? "it ends before its last file"
                                             : "its header is incomplete");
    // A container without a trailer finishes with no check.
    return m_trailerLength > 0 ? checkTrailer() : Status();
}

} // namespace morvane
