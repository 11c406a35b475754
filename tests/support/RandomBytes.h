#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace morvane::test
{

// The same bytes for the same seed, in every test that needs data to cipher.
inline std::vector<std::uint8_t> RandomBytes(std::size_t size, std::uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes(size);
    for (auto& byte : bytes)
        byte = static_cast<std::uint8_t>(random());
    return bytes;
}

} // namespace morvane::test
