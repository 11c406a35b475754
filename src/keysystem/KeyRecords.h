#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvane
{

// Record lengths, line end included, for a System of depth D.
inline std::int64_t K1RecordLength()
{
    return 256;
}
inline std::int64_t K2RecordLength(std::int64_t depth)
{
    return 10 * depth + 2;
}
inline std::int64_t K3RecordLength(std::int64_t depth)
{
    return 12 * depth + 35;
}

// A record of k2.dat: for every row its row order (which K1 record it holds) and its start
// rotation, five zero-padded digits each.
struct K2Record {
    std::vector<std::int32_t> rowOrder;
    std::vector<std::int32_t> startRotation;
};

// A record of k3.bin: per row its first direction, its two runs and its step count (three digits
// each), then ten reserved fields, then the starting shift interval.
struct K3Record {
    std::vector<std::int32_t> direction;
    std::vector<std::int32_t> firstRun;
    std::vector<std::int32_t> secondRun;
    std::vector<std::int32_t> stepCount;
    std::int32_t shiftInterval = 0;
};

// The record as it stands in its file, CR LF included.
std::string FormatK2Record(const K2Record& record);
std::string FormatK3Record(const K3Record& record);

// Parse the bytes of one record without its line end (10 x D, resp. 12 x D + 33 bytes).  Nothing
// when the length is wrong or a field that is read holds anything but digits; the reserved
// fields are not read.
std::optional<K2Record> ParseK2Record(std::string_view bytes, std::int64_t depth);
std::optional<K3Record> ParseK3Record(std::string_view bytes, std::int64_t depth);

} // namespace morvane
