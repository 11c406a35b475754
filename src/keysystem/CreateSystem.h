#pragma once

#include "keysystem/KeyGenerators.h"
#include "keysystem/RandomSource.h"
#include "keysystem/SystemInPlace.h"
#include "keysystem/SystemOutcome.h"
#include "platform/Clock.h"

#include <functional>
#include <string>

namespace morvane
{

inline constexpr int MaxKey1Files = 500;

// True when no System is in place: k1.dat lists no K1 files and none of k2.dat, k3.txt and
// k3.bin holds data (zero-length ones are deleted on the way).  Sets Key1Count.
bool CheckNoSystem();

// Create System is refused while a System is in place, in part or whole.
SystemOutcome CheckCreateAllowed();

// What Create System is asked to make, as the user typed it: texts are read as the number of a
// text, with the checks and messages of the Create System window.
struct SystemRecipe {
    std::string name;
    std::string key1Files = "10";
    std::string depth = "20";
    std::string key2Records = "1000";
    std::string key3Records = "1000";
    KeyStyle style = KeyStyle::Low;
};

// What Create System shows while it generates: the component in hand ("Generating Key
// Component 1"), then its percentages.
struct CreateObserver {
    std::function<void(const std::string&)> phase;
    PhaseProgress progress;
};

// Checks the recipe in order, then writes the System's files: sysname.dat and sysdepth.dat as
// the checks pass them, then the K1 files with k1.dat, k2.dat and k3.bin.  Sets SystemDepth and
// Key1Count on the way.
SystemOutcome CreateNewSystem(const SystemRecipe& recipe, RandomSource& random,
                              const std::function<platform::LocalTime()>& clock,
                              const CreateObserver& observer);

} // namespace morvane
