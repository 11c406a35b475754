#pragma once

#include "engine/ByteStream.h"
#include "platform/ReplacingFile.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvane {

// Splits a merge container, fed as a stream, back into its files at their stored paths.
//
// Nothing is written until the whole header has arrived and been checked: a count field of
// digits, names that are absolute drive paths without "." or ".." components, on a drive that
// exists, in a folder that exists, sizes that add up to exactly the bytes that follow the
// header.  A container that fails (a wrong key gives one) is refused with nothing written.  Each
// file then appears complete and flushed, replacing a file of the same name; other files in the
// folders are left alone.
class ContainerSplitter : public ByteSink {
public:
    ContainerSplitter(std::int64_t containerLength, const ProgressObserver& observer);

    Status write(const std::uint8_t* buffer, std::size_t size) override;
    // Called after the last byte; fails when the container ended early.
    Status finish();

    // The header once it has been checked: the stored paths, in order.
    const std::vector<std::string>& names() const { return m_names; }

private:
    enum class Stage { CountBlank, CountDigits, Name, SizeBlank, SizeDigits, Data, Done };

    Status takeHeaderByte(std::uint8_t byte);
    Status checkHeader();
    Status writeData(const std::uint8_t* buffer, std::size_t size);
    Status closeFinishedFiles();

    std::int64_t m_length;
    const ProgressObserver& m_observer;
    PercentReporter m_percent;

    Stage m_stage = Stage::CountBlank;
    std::string m_field;
    std::int64_t m_headerLength = 0;
    std::int64_t m_count = 0;
    std::vector<std::string> m_names;
    std::vector<std::int64_t> m_sizes;
    std::vector<std::string> m_targets; // host paths, resolved before anything is written

    std::size_t m_current = 0;
    std::int64_t m_currentLeft = 0;
    std::int64_t m_dataTotal = 0;
    std::int64_t m_dataWritten = 0;
    std::optional<platform::ReplacingFile> m_out;
};

// Splits the container file at `containerPath`; the container stays where it is.
Status ExtractContainer(std::string_view containerPath, const ProgressObserver& observer = {});

// Whether a stored name is a full drive path that extraction may write: "X:\" and components
// that are not empty, ".", "..", and hold no '/', NUL or '#'.
bool IsStorableDrivePath(std::string_view path);

} // namespace morvane
