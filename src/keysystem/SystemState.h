#pragma once

#include <cstdint>

namespace morvane
{

// The key-system values that live for the whole run.
struct KeySystemState {
    // Rows of the key schedule and records of every K1 file; 0 until a depth has been read.
    std::int32_t systemDepth = 0;
    // Entries of the Key 1 directory as last read from or written to k1.dat.
    std::int32_t key1Count = 0;
};

KeySystemState& KeySystem();

// Numbers read from the System files, held as the 32-bit values above: beyond that range they
// stop at its ends.
std::int32_t ClampToInt32(std::int64_t value);

} // namespace morvane
