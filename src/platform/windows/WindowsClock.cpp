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

} // namespace morvane::platform
