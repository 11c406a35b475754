/*
 * Reads the local wall-clock time, now or for a Unix time, as a LocalTime of year, month, day,
 * hour, minute and second; an out-of-range or unconvertible time gives a default LocalTime.
 */
#include "platform/Clock.h"

#include <windows.h>

namespace morvane::platform
{

LocalTime Now()
{
    SYSTEMTIME local{};
    ::GetLocalTime(&local);
    return {local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond};
}

LocalTime LocalTimeOf(std::int64_t unixSeconds)
{
    // File times count 100 ns steps from 1601-01-01 UTC, 11644473600 seconds before 1970.
    constexpr std::int64_t secondsBefore1970 = 11644473600;
    if (unixSeconds < -secondsBefore1970 || unixSeconds > 0x7fff'ffff'ffffLL)
        return {};
    ULARGE_INTEGER ticks{};
    // Example: unixSeconds 0 gives 11644473600 * 10'000'000 = 116444736000000000 ticks.
    ticks.QuadPart = static_cast<ULONGLONG>(unixSeconds + secondsBefore1970) * 10'000'000ULL;
    const FILETIME utc{ticks.LowPart, ticks.HighPart};
    SYSTEMTIME utcTime{};
    SYSTEMTIME local{};
    // The UTC time is converted with the current time zone.
    if (!::FileTimeToSystemTime(&utc, &utcTime) ||
        !::SystemTimeToTzSpecificLocalTime(nullptr, &utcTime, &local))
        return {};
    return {local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond};
}

} // namespace morvane::platform
