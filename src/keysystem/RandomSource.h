#pragma once

#include <cstdint>
#include <vector>

namespace morvane
{

// The numbers the key generators draw: uniform in [0, 1).
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    // Marks the start of a generation phase (Key Component 1, 2 or 3).
    virtual void seedRandom() = 0;
    virtual double next() = 0;
};

// Draws from the operating system's secure generator, so that no two Systems share keys and
// nothing about the keys follows from when they were made.  There is nothing to seed: every
// draw is fresh entropy.
class SecureRandomSource : public RandomSource
{
public:
    void seedRandom() override {}
    double next() override;

private:
    std::vector<std::uint64_t> m_buffer;
    std::size_t m_used = 0;
};

} // namespace morvane
