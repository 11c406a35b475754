/*
 * Writes and reads the trailer bytes whose layout the header describes. FormatTrailerBody writes
 * each stamp's 16 bytes, then the tail up to its check; the check's own 32 bytes are not produced
 * here. ReadTrailerStamps first checks the whole length, then uses ReadTrailerTail on the last 80
 * bytes. That tail is refused unless its marker, version and reserved field match. It then decodes
 * every stamp and checks that it is in bounds.
 */
#include "container/ContainerTrailer.h"

#include <cstring>

namespace morvane
{

namespace
{

constexpr char Marker[] = "MRVTRAIL";
constexpr std::size_t MarkerSize = sizeof(Marker) - 1;
// Where the tail's fields begin, from the start of the tail.
constexpr std::size_t VersionAt = MarkerSize;
// The tail's offsets are: version at 8, reserved at 10, count at 12, salt at 16 and check at 48;
// the static_assert ensures the check's 32 bytes end exactly at 80.
constexpr std::size_t ReservedAt = VersionAt + 2;
constexpr std::size_t CountAt = ReservedAt + 2;
constexpr std::size_t SaltAt = CountAt + 4;
constexpr std::size_t CheckAt = SaltAt + std::tuple_size_v<TrailerSalt>;
static_assert(CheckAt + std::tuple_size_v<platform::Sha256Code> == TrailerTailSize);

constexpr std::int64_t NanosecondsPerSecond = 1'000'000'000;
constexpr std::uint16_t OwnerBits = 0700;

// Appends the low `bytes` bytes of value, least significant first.
void Put(std::string& out, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xff);
}

// Reads `size` bytes from `at` as little-endian by folding from the last byte down; for example,
// the bytes 0x34 0x12 give 0x1234.
std::uint64_t Get(std::span<const std::uint8_t> bytes, std::size_t at, int size)
{
    std::uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

} // namespace

std::string FormatTrailerBody(const std::vector<platform::FileStamp>& stamps,
                              const TrailerSalt& salt)
{
    std::string body;
    // Reserves room for every stamp plus the 48 tail bytes that come before the check.
    body.reserve(stamps.size() * TrailerStampSize + CheckAt);
    for (const auto& stamp : stamps) {
        // Whole seconds rounded down, so that the nanoseconds of a time before 1970 stay positive.
        std::int64_t seconds = stamp.modifiedNs / NanosecondsPerSecond;
        std::int64_t nanoseconds = stamp.modifiedNs % NanosecondsPerSecond;
        // For example, −1 ns divides into 0 s and −1 ns. It is corrected here to −1 s and
        // 999,999,999 ns, which the reader turns back into −1 ns.
        if (nanoseconds < 0) {
            --seconds;
            nanoseconds += NanosecondsPerSecond;
        }
        // A negative count of seconds is stored as its two's-complement bits, and the reader's
        // cast back to signed restores it.
        Put(body, static_cast<std::uint64_t>(seconds), 8);
        Put(body, static_cast<std::uint64_t>(nanoseconds), 4);
        Put(body, stamp.ownerMode, 2);
        Put(body, 0, 2);
    }
    body.append(Marker, MarkerSize);
    Put(body, TrailerVersion, 2);
    Put(body, 0, 2);
    Put(body, stamps.size(), 4);
    body.append(reinterpret_cast<const char*>(salt.data()), salt.size());
    return body;
}

std::optional<TrailerTail> ReadTrailerTail(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() != TrailerTailSize || std::memcmp(bytes.data(), Marker, MarkerSize) != 0 ||
        Get(bytes, VersionAt, 2) != TrailerVersion || Get(bytes, ReservedAt, 2) != 0)
        return std::nullopt;
    TrailerTail tail;
    tail.count = static_cast<std::uint32_t>(Get(bytes, CountAt, 4));
    std::memcpy(tail.salt.data(), bytes.data() + SaltAt, tail.salt.size());
    std::memcpy(tail.check.data(), bytes.data() + CheckAt, tail.check.size());
    return tail;
}

Result<std::vector<platform::FileStamp>> ReadTrailerStamps(std::span<const std::uint8_t> bytes,
                                                           std::size_t files)
{
    const auto refuse = [](const char* why) {
        return Failure{std::string("The container's trailer ") + why + ".", "Invalid Container"};
    };
    // This is checked before the tail is read, so bytes.last(80) always has 80 bytes to take and
    // every stamp offset below lies inside the span.
    if (static_cast<std::int64_t>(bytes.size()) != TrailerLength(files))
        return refuse("does not fit its number of files");
    const auto tail = ReadTrailerTail(bytes.last(TrailerTailSize));
    if (!tail)
        return refuse("is no trailer this version reads");
    if (tail->count != files)
        return refuse("names another number of files than the header");
    std::vector<platform::FileStamp> stamps(files);
    for (std::size_t i = 0; i < files; ++i) {
        const std::size_t at = i * TrailerStampSize;
        const auto seconds = static_cast<std::int64_t>(Get(bytes, at, 8));
        const auto nanoseconds = static_cast<std::int64_t>(Get(bytes, at + 8, 4));
        const auto ownerMode = static_cast<std::uint16_t>(Get(bytes, at + 12, 2));
        std::int64_t modifiedNs = 0;
        // Refuses nanoseconds of a full second or more, any permission bit outside the owner's, a
        // nonzero pad, and any time where seconds times 10^9 plus nanoseconds does not fit in a
        // signed 64-bit count.
        if (nanoseconds >= NanosecondsPerSecond || (ownerMode & ~OwnerBits) != 0 ||
            Get(bytes, at + 14, 2) != 0 ||
            __builtin_mul_overflow(seconds, std::int64_t{NanosecondsPerSecond}, &modifiedNs) ||
            __builtin_add_overflow(modifiedNs, nanoseconds, &modifiedNs))
            return refuse("holds a time or permission out of bounds");
        stamps[i] = {modifiedNs, ownerMode};
    }
    return stamps;
}

} // namespace morvane
