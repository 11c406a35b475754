#pragma once

// The inner loops of the block cipher, one set per instruction set.  Internal to the cipher.
//
// The translation units of the vector sets are compiled for their instruction set, so they
// include nothing that defines inline functions of external linkage (no standard library
// algorithms, no project headers but this one): the linker could otherwise keep their vector
// build of a shared inline function and run it on a processor that lacks the instructions.

#include "cipher/CipherPath.h"

#include <cstddef>
#include <cstdint>

namespace morvane::block
{

// How far the precomputed offsets of a row reach beyond one span, so that a whole vector of
// offsets can be loaded from any position within the span.
inline constexpr std::uint32_t Lanes = 64;

// One row's walk over a stretch of bytes between two shifts: its table stays put and the offset
// that the table is read at moves by the row's turns, which repeat with the period of the row's
// two runs.
struct RowWalk {
    const std::uint8_t* table;   // to encipher: the stored table; to decipher: its inverse
    const std::uint8_t* nibbles; // the same 256 entries as 16 groups of 16 (see NibbleTable)
    // turns[x]: the sum of the turns of the positions before x, counted from the start of a
    // period (span + 2 x Lanes entries); ahead[x] = turns[x + Lanes] - turns[x] (span + Lanes).
    const std::uint8_t* turns;
    const std::uint8_t* ahead;
    std::uint32_t span;     // a whole number of periods, at least Lanes
    std::uint32_t position; // in and out: where the next byte stands in the span
    std::uint8_t offset;    // in and out: the offset at which the next byte reads the table
    bool backward;          // the row turns backward in its first run: offsets count down
};

// Substitutes `size` bytes through the walk's table, byte i at its own offset, and moves the walk
// past them.
using RowKernel = void (*)(RowWalk& walk, std::uint8_t* data, std::size_t size);

struct RowKernels {
    RowKernel encipher;
    RowKernel decipher;
};

// For the AVX2 lookup: group g holds entries 16g to 16g + 15, XORed with group g + 1 except for
// the last group of each half (7 and 15).
void NibbleTable(const std::uint8_t* table, std::uint8_t* nibbles);

RowKernels PortableKernels();
#if defined(MORVANE_X86_KERNELS)
RowKernels Avx2Kernels();
RowKernels Avx512Kernels();
#endif

// The kernels of a path; a path that this processor lacks gives the fastest supported one.
RowKernels KernelsFor(CipherPath path);

// The bookkeeping every kernel shares; each keeps its own inner loop.  Internal linkage on
// purpose (see above): every kernel's translation unit builds its own copy for its instruction
// set.
namespace
{

// What lane 0 of a walk's offsets starts from: the offset of the walk's next byte less the turns
// before its position in the span (plus them, backward).
inline std::uint8_t BaseOffset(const RowWalk& walk, bool backward)
{
    const std::uint8_t turned = walk.turns[walk.position];
    return static_cast<std::uint8_t>(backward ? walk.offset + turned : walk.offset - turned);
}

// A position in a span moved on by `by` (at most a span), back at the start past its end.
inline std::uint32_t Advanced(std::uint32_t position, std::uint32_t by, std::uint32_t span)
{
    position += by;
    return position >= span ? position - span : position;
}

// The kernels of one instruction set from its `Walk<Decipher, Backward>`, a static member
// function template of `Kernel`.
template <class Kernel> RowKernels KernelPair()
{
    return {[](RowWalk& walk, std::uint8_t* data, std::size_t size) {
                walk.backward ? Kernel::template Walk<false, true>(walk, data, size)
                              : Kernel::template Walk<false, false>(walk, data, size);
            },
            [](RowWalk& walk, std::uint8_t* data, std::size_t size) {
                walk.backward ? Kernel::template Walk<true, true>(walk, data, size)
                              : Kernel::template Walk<true, false>(walk, data, size);
            }};
}

} // namespace

} // namespace morvane::block
