#include "cipher/BlockCipher.h"

#include <immintrin.h>

// AVX-512 with VBMI: vpermb looks a byte up in 64 entries held in one register, so four of them,
// merged under masks of the index's top two bits, look up all 256 entries of a table, 64 bytes at
// a time.  (Two vpermi2b of 128 entries each do the same with fewer instructions, but measured no
// faster to encipher and markedly slower to decipher, where the compiler reloads the index that
// vpermi2b overwrites.)
namespace morvane::block
{

namespace
{

struct Table {
    __m512i quarter[4];
};

inline Table LoadTable(const std::uint8_t* table)
{
    return {{_mm512_loadu_si512(table), _mm512_loadu_si512(table + 64),
             _mm512_loadu_si512(table + 128), _mm512_loadu_si512(table + 192)}};
}

// Every lane of the first lookup of each half (the zeroing form: GCC 12 warns about the undefined
// source of the plain one).
constexpr __mmask64 AllLanes = ~__mmask64{0};

inline __m512i Lookup(const Table& table, __m512i index)
{
    const __mmask64 upperHalf = _mm512_movepi8_mask(index);
    const __mmask64 oddQuarter = _mm512_movepi8_mask(_mm512_add_epi8(index, index));
    const __m512i low = _mm512_mask_permutexvar_epi8(
        _mm512_maskz_permutexvar_epi8(AllLanes, index, table.quarter[0]), oddQuarter, index,
        table.quarter[1]);
    const __m512i high = _mm512_mask_permutexvar_epi8(
        _mm512_maskz_permutexvar_epi8(AllLanes, index, table.quarter[2]), oddQuarter, index,
        table.quarter[3]);
    return _mm512_mask_blend_epi8(upperHalf, low, high);
}

template <bool Backward> inline __m512i Turned(__m512i offsets, __m512i by)
{
    return Backward ? _mm512_sub_epi8(offsets, by) : _mm512_add_epi8(offsets, by);
}

template <bool Decipher>
inline __m512i Substitute(const Table& table, __m512i bytes, __m512i offsets)
{
    if constexpr (Decipher)
        return _mm512_sub_epi8(Lookup(table, bytes), offsets);
    else
        return Lookup(table, _mm512_add_epi8(bytes, offsets));
}

struct Avx512Kernel {
    template <bool Decipher, bool Backward>
    static void Walk(RowWalk& walk, std::uint8_t* data, std::size_t size);
};

template <bool Decipher, bool Backward>
void Avx512Kernel::Walk(RowWalk& walk, std::uint8_t* data, std::size_t size)
{
    const Table table = LoadTable(walk.table);
    const std::uint8_t* ahead = walk.ahead; // held here: the stores to data may alias the walk
    const std::uint32_t span = walk.span;
    std::uint32_t position = walk.position;

    const std::uint8_t start = BaseOffset(walk, Backward);
    __m512i offsets = Turned<Backward>(_mm512_set1_epi8(static_cast<char>(start)),
                                       _mm512_loadu_si512(walk.turns + position));

    std::size_t done = 0;
    for (; done + Lanes <= size; done += Lanes) {
        const __m512i bytes = _mm512_loadu_si512(data + done);
        _mm512_storeu_si512(data + done, Substitute<Decipher>(table, bytes, offsets));
        offsets = Turned<Backward>(offsets, _mm512_loadu_si512(ahead + position));
        position = Advanced(position, Lanes, span);
    }
    const std::size_t rest = size - done;
    if (rest > 0) {
        const __mmask64 lanes = (__mmask64{1} << rest) - 1;
        const __m512i bytes = _mm512_maskz_loadu_epi8(lanes, data + done);
        _mm512_mask_storeu_epi8(data + done, lanes, Substitute<Decipher>(table, bytes, offsets));
        position = Advanced(position, static_cast<std::uint32_t>(rest), span);
    }
    alignas(64) std::uint8_t last[Lanes];
    _mm512_store_si512(last, offsets);
    walk.offset = last[rest];
    walk.position = position;
}

} // namespace

RowKernels Avx512Kernels()
{
    return KernelPair<Avx512Kernel>();
}

} // namespace morvane::block
