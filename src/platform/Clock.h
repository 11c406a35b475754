#pragma once

#include <cstdint>

namespace morvane::platform
{

// The local date and time of day.
struct LocalTime {
    int year = 0;
    int month = 0; // 1 to 12
    int day = 0;   // 1 to 31
    int hour = 0;  // 0 to 23
    int minute = 0;
    int second = 0;
};

LocalTime Now();
// The local date and time of a moment given in seconds since 1970-01-01 00:00 UTC (as file times
// are); all zero when the host cannot tell.
LocalTime LocalTimeOf(std::int64_t unixSeconds);

} // namespace morvane::platform
