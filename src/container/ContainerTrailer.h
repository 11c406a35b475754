#pragma once

#include "platform/FileOps.h"
#include "platform/KeyedHash.h"
#include "platform/Result.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace morvane
{

// What an encrypted container keeps after its merge container, enciphered on from the cipher's
// position there: each file's modification time and owner's permission bits, and the keyed check
// (ContainerCheck) over the merge container and the trailer's own fields.  Written and read here
// only; all numbers little-endian:
//
//   stamps   16 x N   per file, in the header's order: seconds since 1970-01-01 UTC (signed,
//                     8 bytes), nanoseconds (4 bytes, below 1,000,000,000), the owner's
//                     permission bits (2 bytes, 0700 at most), 0 (2 bytes)
//   marker   8        "MRVTRAIL"
//   version  2        1
//   reserved 2        0
//   count    4        N, the header's number of files
//   salt     32       random, drawn for each container
//   check    32       HMAC-SHA-256 over the merge container, the stamps and the fixed fields
//
// The fixed fields and the check (the tail) come last, so that a reader finds the salt it needs
// for the check at a known distance from the end before it reads the container from the start.

inline constexpr std::size_t TrailerStampSize = 16;
inline constexpr std::size_t TrailerTailSize = 80;
inline constexpr std::uint16_t TrailerVersion = 1;

using TrailerSalt = std::array<std::uint8_t, 32>;

// The trailer's bytes for `files` files.
constexpr std::int64_t TrailerLength(std::size_t files)
{
    return static_cast<std::int64_t>(files * TrailerStampSize + TrailerTailSize);
}

// The fixed fields and check at the end of a trailer.
struct TrailerTail {
    std::uint32_t count = 0;
    TrailerSalt salt{};
    platform::Sha256Code check{};
};

// The stamps, then the tail's fields up to its check: what the check covers after the merge
// container.  Stamps out of bounds are refused by the reader, so the writer keeps to them.
std::string FormatTrailerBody(const std::vector<platform::FileStamp>& stamps,
                              const TrailerSalt& salt);

// Reads a tail of TrailerTailSize bytes; nothing when it is no trailer of this version.
std::optional<TrailerTail> ReadTrailerTail(std::span<const std::uint8_t> bytes);

// Reads a whole trailer of exactly TrailerLength(files) bytes whose tail reads and names `files`
// files, with every stamp in bounds (a time that nanoseconds since 1970 in 64 bits can hold): the
// stamps, or why it is refused.
Result<std::vector<platform::FileStamp>> ReadTrailerStamps(std::span<const std::uint8_t> bytes,
                                                           std::size_t files);

} // namespace morvane
