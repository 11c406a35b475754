// The header grammar of a merge container, byte by byte as the splitter feeds it.
#include "container/MergeHeader.h"
#include "fuzz/FuzzSupport.h"

namespace
{

using morvane::MergeHeaderReader;

MergeHeaderReader ReadHeader(std::string_view bytes)
{
    MergeHeaderReader reader;
    for (std::size_t i = 0; i < bytes.size() && reader.state() == MergeHeaderReader::State::Reading;
         ++i)
        reader.take(static_cast<std::uint8_t>(bytes[i]));
    return reader;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = morvane::fuzz::Bytes(data, size);
    const MergeHeaderReader reader = ReadHeader(bytes);
    FUZZ_CHECK(reader.length() >= 0 && static_cast<std::size_t>(reader.length()) <= size);
    if (reader.state() == MergeHeaderReader::State::Invalid)
        FUZZ_CHECK(!reader.problem().empty());
    if (reader.state() != MergeHeaderReader::State::Complete)
        return 0;
    FUZZ_CHECK(reader.names().size() == reader.sizes().size());
    FUZZ_CHECK(static_cast<std::int64_t>(reader.names().size()) <= morvane::MaxMergeFiles);
    FUZZ_CHECK(reader.length() <= morvane::MaxMergeHeaderBytes);
    for (const auto size : reader.sizes())
        FUZZ_CHECK(size >= 0);
    // What was read, written again, reads back the same.
    const std::string again = morvane::FormatMergeHeader(reader.names(), reader.sizes());
    const MergeHeaderReader second = ReadHeader(again);
    FUZZ_CHECK(second.state() == MergeHeaderReader::State::Complete);
    FUZZ_CHECK(static_cast<std::size_t>(second.length()) == again.size());
    FUZZ_CHECK(second.names() == reader.names() && second.sizes() == reader.sizes());
    return 0;
}
