#include "cipher/BlockCipher.h"

#include <cstring>

// Plain C++ for any processor.  Eight lanes of offsets are added at a time in a 64-bit word; the
// table lookups go one byte at a time, which is what this path's speed comes down to.  (Built
// without the compiler's vectoriser: it would pack the lookups into vectors byte by byte, which
// costs more than it saves.)
namespace morvane::block
{

namespace
{

constexpr std::uint32_t Words = Lanes / 8;
constexpr std::uint64_t High = 0x8080808080808080u;

inline std::uint64_t Load8(const std::uint8_t* bytes)
{
    std::uint64_t word;
    std::memcpy(&word, bytes, 8);
    return word;
}

inline void Store8(std::uint8_t* bytes, std::uint64_t word)
{
    std::memcpy(bytes, &word, 8);
}

// Eight additions, or subtractions, of bytes modulo 256, with no carry from one into the next.
inline std::uint64_t AddBytes(std::uint64_t a, std::uint64_t b)
{
    return ((a & ~High) + (b & ~High)) ^ ((a ^ b) & High);
}

inline std::uint64_t SubtractBytes(std::uint64_t a, std::uint64_t b)
{
    return ((a | High) - (b & ~High)) ^ ((a ^ ~b) & High);
}

template <bool Backward> inline std::uint64_t Turned(std::uint64_t offsets, std::uint64_t by)
{
    return Backward ? SubtractBytes(offsets, by) : AddBytes(offsets, by);
}

inline void Lookup(const std::uint8_t* table, std::uint8_t* bytes, std::size_t size)
{
#pragma GCC unroll 8
    for (std::size_t j = 0; j < size; ++j)
        bytes[j] = table[bytes[j]];
}

// Moves the offsets of a group on to the next group.
template <bool Backward>
inline void NextGroup(std::uint64_t* offsets, const std::uint8_t* ahead, std::uint32_t& position,
                      std::uint32_t span)
{
    for (std::uint32_t w = 0; w < Words; ++w)
        offsets[w] = Turned<Backward>(offsets[w], Load8(ahead + position + 8 * w));
    position = Advanced(position, Lanes, span);
}

// To encipher, the offsets are added eight lanes at a time and each group then looked up.  To
// decipher, every byte is looked up first and the offsets subtracted in a second sweep: reading
// eight bytes back right after storing them one at a time would stall on the stores.
struct PortableKernel {
    template <bool Decipher, bool Backward>
    static void Walk(RowWalk& walk, std::uint8_t* data, std::size_t size);
};

template <bool Decipher, bool Backward>
void PortableKernel::Walk(RowWalk& walk, std::uint8_t* data, std::size_t size)
{
    const std::uint8_t* table = walk.table;
    const std::uint8_t* ahead = walk.ahead; // held here: the stores to data may alias the walk
    const std::uint32_t span = walk.span;
    std::uint32_t position = walk.position;

    // Lane j holds the offset of the byte j positions on.
    std::uint64_t offsets[Words];
    {
        const std::uint8_t start = BaseOffset(walk, Backward);
        const std::uint64_t base = start * 0x0101010101010101u;
        for (std::uint32_t w = 0; w < Words; ++w)
            offsets[w] = Turned<Backward>(base, Load8(walk.turns + position + 8 * w));
    }

    if constexpr (Decipher)
        Lookup(table, data, size);
    std::size_t done = 0;
    for (; done + Lanes <= size; done += Lanes) {
        std::uint8_t* bytes = data + done;
        for (std::uint32_t w = 0; w < Words; ++w) {
            const std::uint64_t word = Load8(bytes + 8 * w);
            Store8(bytes + 8 * w,
                   Decipher ? SubtractBytes(word, offsets[w]) : AddBytes(word, offsets[w]));
        }
        if constexpr (!Decipher)
            Lookup(table, bytes, Lanes);
        NextGroup<Backward>(offsets, ahead, position, span);
    }
    const std::size_t rest = size - done;
    if (rest > 0) {
        std::uint8_t lanes[Lanes];
        std::memcpy(lanes, offsets, Lanes);
        for (std::size_t j = 0; j < rest; ++j) {
            const std::uint8_t byte = data[done + j];
            data[done + j] = Decipher ? static_cast<std::uint8_t>(byte - lanes[j])
                                      : table[static_cast<std::uint8_t>(byte + lanes[j])];
        }
        position = Advanced(position, static_cast<std::uint32_t>(rest), span);
    }
    std::uint8_t last[Lanes];
    std::memcpy(last, offsets, Lanes);
    walk.offset = last[rest];
    walk.position = position;
}

} // namespace

RowKernels PortableKernels()
{
    return KernelPair<PortableKernel>();
}

} // namespace morvane::block
