#include "platform/HostCalls.h"

#include <algorithm>
// bcrypt.h needs the types of windows.h before it.
// clang-format off
#include <windows.h>
#include <bcrypt.h>
// clang-format on

namespace morvane::platform::detail
{

std::size_t SystemRandom(unsigned char* buffer, std::size_t size)
{
    const auto part = static_cast<ULONG>(std::min<std::size_t>(size, 1u << 20));
    if (!BCRYPT_SUCCESS(::BCryptGenRandom(nullptr, buffer, part, BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
        return 0;
    return part;
}

} // namespace morvane::platform::detail
