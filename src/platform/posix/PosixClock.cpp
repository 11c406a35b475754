/*
 * Turns the current moment or a Unix time into local calendar fields with localtime_r; a time it
 * cannot convert yields an empty LocalTime.
 */
#include "platform/Clock.h"

#include <ctime>

namespace morvane::platform
{

LocalTime Now()
{
    return LocalTimeOf(std::time(nullptr));
}

LocalTime LocalTimeOf(std::int64_t unixSeconds)
{
    const auto moment = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (localtime_r(&moment, &local) == nullptr)
        return {};
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

} // namespace morvane::platform
