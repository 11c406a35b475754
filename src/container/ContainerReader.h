#pragma once

#include "container/CheckedContainer.h"
#include "container/MergeHeader.h"
#include "platform/FileOps.h"
#include "platform/Result.h"
#include "stream/ByteStream.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace morvane
{

// Reads a merge container fed as a stream, and writes nothing: checks its header, sizes its data
// and its trailer, computes its check and compares it.  What a reader does with a file's bytes is
// its subclass's (the splitter writes them); the reader itself verifies a container.
//
// The header is checked as a whole before any data byte is passed on: a count field of digits,
// stored names that are absolute drive paths without "." or ".." components, sizes that add up to
// exactly the bytes after the header, or to those bytes less a trailer of exactly the header's
// number of files.  Which of the two is the header's to say: an encrypted container carries a
// trailer (container/ContainerTrailer.h) unless it was made before trailers were.
class ContainerReader : public ByteSink
{
public:
    ContainerReader(std::int64_t containerLength, const ProgressObserver& observer);

    // Before the first byte: the container's trailer, read ahead, and its check.
    void checkAgainst(TrailerAhead trailer, ContainerCheck check);

    Status write(const std::uint8_t* buffer, std::size_t size) final;
    // Called after the last byte: fails when the container ended early or its check does not
    // match.
    virtual Status finish();

    // True when the bytes are no merge container: a damaged container, or one deciphered with
    // other key components than it was made with.
    bool rejected() const { return m_rejected; }
    // True when the container's trailer is damaged or its check does not match what was read.
    bool damaged() const { return m_damaged; }
    // Once the header has been read: whether the container carries a trailer (after finish(),
    // one whose check matched).
    bool checked() const { return m_trailerLength > 0; }
    // Why the container was rejected or found damaged, as a phrase ("its check does not match").
    const std::string& problem() const { return m_problem; }

    const MergeHeaderReader& header() const { return m_header; }
    // The folder the container was made of, as its first stored name gives it; empty for a
    // container of no files.
    std::string storedFolder() const;

protected:
    Failure reject(const std::string& reason);
    Failure damage(const std::string& reason);

    // Once the header and sizes have been checked, before the first data byte.
    virtual Status headerRead() { return {}; }
    // The data bytes, in order, never those of the header or the trailer.
    virtual Status takeData(const std::uint8_t*, std::size_t) { return {}; }

    const ProgressObserver& observer() const { return m_observer; }
    // Each file's time and permission bits, from the trailer; none without one.
    const std::vector<platform::FileStamp>& stamps() const { return m_stamps; }

private:
    enum class Stage { Header, Data, Trailer };

    Status sizeUp();
    Status readData(const std::uint8_t* buffer, std::size_t size);
    Status takeTrailer(const std::uint8_t* buffer, std::size_t size);
    Status checkTrailer();

    std::int64_t m_length;
    PercentReporter m_percent;
    const ProgressObserver& m_observer;
    Stage m_stage = Stage::Header;
    MergeHeaderReader m_header;
    bool m_rejected = false;
    bool m_damaged = false;
    std::string m_problem;

    std::int64_t m_dataLength = 0;
    std::int64_t m_dataRead = 0;

    std::optional<TrailerAhead> m_trailerAhead;
    std::optional<ContainerCheck> m_check;
    std::size_t m_trailerLength = 0; // 0: the container has no trailer
    std::size_t m_trailerArrived = 0;
    std::vector<platform::FileStamp> m_stamps;
};

} // namespace morvane
