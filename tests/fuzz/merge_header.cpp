// The header grammar of a merge container, byte by byte as the splitter feeds it.
#include "container/MergeHeader.h"
#include "fuzz/FuzzSupport.h"

namespace
{

using morvane::MergeHeaderReader;

// Feeds one byte at a time only while the state is Reading, so bytes after the one that completes
// or invalidates the header are never taken; a 10-byte input complete at its sixth byte leaves
// four untaken.
MergeHeaderReader ReadHeader(std::string_view bytes)
{
    MergeHeaderReader reader;
    for (std::size_t i = 0; i < bytes.size() && reader.state() == MergeHeaderReader::State::Reading;
         ++i)
        reader.take(static_cast<std::uint8_t>(bytes[i]));
    return reader;
}

// Names and sizes kept as parallel lists by index, compared whole by the defaulted equality in the
// round trip.
struct Files {
    std::vector<std::string> names;
    std::vector<std::int64_t> sizes;
    bool operator==(const Files&) const = default;
};

Files FilesOf(const MergeHeaderReader& reader)
{
    Files files;
    for (std::size_t i = 0; i < reader.fileCount(); ++i) {
        files.names.emplace_back(reader.name(i));
        files.sizes.push_back(reader.size(i));
    }
    return files;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = morvane::fuzz::Bytes(data, size);
    const MergeHeaderReader reader = ReadHeader(bytes);
    FUZZ_CHECK(reader.length() >= 0 && static_cast<std::size_t>(reader.length()) <= size);
    if (reader.state() == MergeHeaderReader::State::Invalid)
        FUZZ_CHECK(!reader.problem().empty());
    // Invalid or still-Reading headers stop here; only a complete one is held to the limits and
    // the round trip.
    if (reader.state() != MergeHeaderReader::State::Complete)
        return 0;
    const Files files = FilesOf(reader);
    FUZZ_CHECK(static_cast<std::int64_t>(files.names.size()) <= morvane::MaxMergeFiles);
    FUZZ_CHECK(reader.length() <= morvane::MaxMergeHeaderBytes);
    for (std::size_t i = 0; i < files.names.size(); ++i) {
        FUZZ_CHECK(files.sizes[i] >= 0);
        FUZZ_CHECK(morvane::IsStorableDrivePath(files.names[i]));
    }
    // What was read, written again, reads back the same.
    const std::string again = morvane::FormatMergeHeader(files.names, files.sizes);
    // The formatted header must be accepted completely, its length must equal every byte of it,
    // and it must give back the same names and sizes in the same order.
    const MergeHeaderReader second = ReadHeader(again);
    FUZZ_CHECK(second.state() == MergeHeaderReader::State::Complete);
    FUZZ_CHECK(static_cast<std::size_t>(second.length()) == again.size());
    FUZZ_CHECK(FilesOf(second) == files);
    return 0;
}
