#include "cipher/BlockCipher.h"

#include <immintrin.h>

// AVX2 has no byte lookup wider than vpshufb's 16 entries, so a table is looked up as 16 groups
// of 16.  vpshufb gives 0 where the index's top bit is set; a saturating add of 0x70 leaves that
// bit clear exactly for the bytes of group 0, and each further subtraction of 16 clears it for
// one group more.  So the lookups of groups g to 7 all land on a byte of group g, and with each
// group stored XORed with the next (NibbleTable) their XOR is the entry itself.  The upper half
// is the same on the index with its top bit flipped.
namespace morvane::block
{

namespace
{

struct Table {
    __m256i group[16];
};

inline Table LoadTable(const std::uint8_t* nibbles)
{
    Table table;
    for (int g = 0; g < 16; ++g)
        table.group[g] = _mm256_broadcastsi128_si256(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(nibbles + 16 * g)));
    return table;
}

inline __m256i LookupHalf(const __m256i* group, __m256i index)
{
    const __m256i sixteen = _mm256_set1_epi8(16);
    __m256i probe = _mm256_adds_epu8(index, _mm256_set1_epi8(0x70));
    __m256i found = _mm256_shuffle_epi8(group[0], probe);
    for (int g = 1; g < 8; ++g) {
        probe = _mm256_sub_epi8(probe, sixteen);
        found = _mm256_xor_si256(found, _mm256_shuffle_epi8(group[g], probe));
    }
    return found;
}

inline __m256i Lookup(const Table& table, __m256i index)
{
    const __m256i upper = _mm256_xor_si256(index, _mm256_set1_epi8(static_cast<char>(0x80)));
    return _mm256_xor_si256(LookupHalf(table.group, index), LookupHalf(table.group + 8, upper));
}

template <bool Backward> inline __m256i Turned(__m256i offsets, __m256i by)
{
    return Backward ? _mm256_sub_epi8(offsets, by) : _mm256_add_epi8(offsets, by);
}

template <bool Decipher>
inline __m256i Substitute(const Table& table, __m256i bytes, __m256i offsets)
{
    if constexpr (Decipher)
        return _mm256_sub_epi8(Lookup(table, bytes), offsets);
    else
        return Lookup(table, _mm256_add_epi8(bytes, offsets));
}

inline __m256i Load(const std::uint8_t* bytes)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bytes));
}

inline void Store(std::uint8_t* bytes, __m256i value)
{
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(bytes), value);
}

// One group of 64 bytes as two halves, offsets[0] for the first 32 lanes and offsets[1] for the
// rest.
template <bool Decipher>
inline void SubstituteGroup(const Table& table, std::uint8_t* bytes, const __m256i* offsets)
{
    const __m256i first = Substitute<Decipher>(table, Load(bytes), offsets[0]);
    const __m256i second = Substitute<Decipher>(table, Load(bytes + 32), offsets[1]);
    Store(bytes, first);
    Store(bytes + 32, second);
}

struct Avx2Kernel {
    template <bool Decipher, bool Backward>
    static void Walk(RowWalk& walk, std::uint8_t* data, std::size_t size);
};

template <bool Decipher, bool Backward>
void Avx2Kernel::Walk(RowWalk& walk, std::uint8_t* data, std::size_t size)
{
    const Table table = LoadTable(walk.nibbles);
    const std::uint8_t* ahead = walk.ahead; // held here: the stores to data may alias the walk
    const std::uint32_t span = walk.span;
    std::uint32_t position = walk.position;

    const std::uint8_t start = BaseOffset(walk, Backward);
    const __m256i base = _mm256_set1_epi8(static_cast<char>(start));
    __m256i offsets[2] = {Turned<Backward>(base, Load(walk.turns + position)),
                          Turned<Backward>(base, Load(walk.turns + position + 32))};

    std::size_t done = 0;
    for (; done + Lanes <= size; done += Lanes) {
        SubstituteGroup<Decipher>(table, data + done, offsets);
        offsets[0] = Turned<Backward>(offsets[0], Load(ahead + position));
        offsets[1] = Turned<Backward>(offsets[1], Load(ahead + position + 32));
        position = Advanced(position, Lanes, span);
    }
    const std::size_t rest = size - done;
    if (rest > 0) {
        alignas(32) std::uint8_t group[Lanes] = {};
        for (std::size_t i = 0; i < rest; ++i)
            group[i] = data[done + i];
        SubstituteGroup<Decipher>(table, group, offsets);
        for (std::size_t i = 0; i < rest; ++i)
            data[done + i] = group[i];
        position = Advanced(position, static_cast<std::uint32_t>(rest), span);
    }
    alignas(32) std::uint8_t last[Lanes];
    Store(last, offsets[0]);
    Store(last + 32, offsets[1]);
    walk.offset = last[rest];
    walk.position = position;
}

} // namespace

RowKernels Avx2Kernels()
{
    return KernelPair<Avx2Kernel>();
}

} // namespace morvane::block
