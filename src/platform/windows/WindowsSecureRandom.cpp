#include "platform/SecureRandom.h"

#include <algorithm>
#include <cstdlib>
// bcrypt.h needs the types of windows.h before it.
// clang-format off
#include <windows.h>
#include <bcrypt.h>
// clang-format on

namespace morvane::platform
{

void FillSecureRandom(void* buffer, std::size_t size)
{
    auto* bytes = static_cast<unsigned char*>(buffer);
    while (size > 0) {
        const auto part = static_cast<ULONG>(std::min<std::size_t>(size, 1u << 20));
        // Keys must never come from anything weaker; there is no sane way on.
        if (!BCRYPT_SUCCESS(
                ::BCryptGenRandom(nullptr, bytes, part, BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
            std::abort();
        bytes += part;
        size -= part;
    }
}

} // namespace morvane::platform
