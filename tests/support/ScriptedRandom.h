#pragma once

#include "keysystem/RandomSource.h"

#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace morvane::test
{

// A random source that answers a script: draw n gives script[n], and every draw past the end of
// the script gives `then`.  It counts the draws and notes at which draw each phase was seeded.
class ScriptedRandom : public RandomSource
{
public:
    // The largest number below 1 that a source can give.
    static constexpr double Top = 1.0 - 0x1.0p-53;

    explicit ScriptedRandom(std::vector<double> script = {}, double then = 0.0)
        : script(std::move(script)), then(then)
    {
    }

    void seedRandom() override { seeds.push_back(draws); }
    double next() override
    {
        const double u = draws < script.size() ? script[draws] : then;
        ++draws;
        return u;
    }

    // Sets draw `index` (from 0), filling any gap before it with `then`.
    void set(std::size_t index, double u)
    {
        if (script.size() <= index)
            script.resize(index + 1, then);
        script[index] = u;
    }

    // The draw that yields `value` (1 to range) as the whole part of u x range + 1: the middle of
    // its interval, far from either edge.
    static double Drawing(int value, int range) { return (value - 0.5) / range; }

    std::vector<double> script;
    double then;
    std::size_t draws = 0;
    std::vector<std::size_t> seeds; // the number of draws made when each phase was seeded
};

} // namespace morvane::test
