#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace morvane
{

// The grammar of a merge container's header, written and read here only:
//   " N#", then for every file "path#" and " size#"; the files' bytes follow back to back.
// N and the sizes are decimal digits; every path is a full drive path (IsStorableDrivePath).

// The most a container may hold, so that a damaged or planted header cannot make its reader take
// minutes and gigabytes: files in one folder, and bytes of header.
inline constexpr std::int64_t MaxMergeFiles = 1'000'000;
inline constexpr std::int64_t MaxMergeHeaderBytes = std::int64_t{128} << 20;

// The header of `files` (stored paths) with their `sizes`.
std::string FormatMergeHeader(const std::vector<std::string>& files,
                              const std::vector<std::int64_t>& sizes);

// Whether a stored name is a full drive path that extraction may write: "X:\" and components
// that are not empty, ".", "..", and hold no '/', NUL or '#'.
bool IsStorableDrivePath(std::string_view path);

// Reads a header as its bytes arrive, one at a time, and stops at its last byte.  Numbers of
// more than 18 digits, names of more than 32767 bytes, more than MaxMergeFiles files and more
// than MaxMergeHeaderBytes bytes make the header invalid, so that a damaged container cannot
// make the reader run away.
//
// The splitter holds a header for as long as it writes the files, and a header at the bound of
// files is tens of megabytes: the reader keeps the header's own bytes and where each name starts
// in them, well within twice the header's size, rather than a string and a number per file.
class MergeHeaderReader
{
public:
    enum class State { Reading, Complete, Invalid };

    // Takes the next byte; only while Reading.
    State take(std::uint8_t byte);

    State state() const { return m_state; }
    // Why the header is invalid, as a phrase ("a size field is not a number").
    const std::string& problem() const { return m_problem; }
    // Bytes taken so far: once Complete, the header's length.
    std::int64_t length() const { return static_cast<std::int64_t>(m_bytes.size()); }
    // The files whose name and size have been read, and each one's; `file` < fileCount().
    std::size_t fileCount() const { return m_nameStarts.size(); }
    std::string_view name(std::size_t file) const;
    std::int64_t size(std::size_t file) const;

private:
    enum class Field { CountBlank, CountDigits, Name, SizeBlank, SizeDigits };

    State invalid(std::string problem);
    // The bytes of the field being read, its closing '#' not taken.
    std::string_view field() const;

    State m_state = State::Reading;
    Field m_field = Field::CountBlank;
    std::string m_bytes;
    std::string m_problem;
    std::uint32_t m_fieldStart = 0;
    std::uint32_t m_nameStart = 0; // of the file being read
    std::int64_t m_count = 0;
    // Where the name of each file read whole starts; its size field follows it.
    std::vector<std::uint32_t> m_nameStarts;
};

} // namespace morvane
