/*
 * Holds the run-wide key-system values in one function-local static made on first use, and clamps
 * 64-bit numbers, e.g. 5000000000 to 2147483647.
 */
#include "keysystem/SystemState.h"

#include <algorithm>
#include <limits>

namespace morvane
{

KeySystemState& KeySystem()
{
    static KeySystemState state;
    return state;
}

std::int32_t ClampToInt32(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

} // namespace morvane
