#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace morvane
{

// What a key schedule is made of, as the System's key records give it.  Per row, counted from 0:
// the substitution table it holds (a permutation of the 256 byte values), its start rotation,
// its first direction flag, its two runs and its step count; and the starting shift interval.
// Every per-row vector has one entry per row.
struct KeyMaterial {
    using Table = std::array<std::uint8_t, 256>;

    std::vector<Table> tables;
    std::vector<std::int32_t> startRotation;
    std::vector<std::int32_t> direction;
    std::vector<std::int32_t> firstRun;
    std::vector<std::int32_t> secondRun;
    std::vector<std::int32_t> stepCount;
    std::int64_t shiftInterval = 0;
};

} // namespace morvane
