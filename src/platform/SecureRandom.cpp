#include "platform/SecureRandom.h"

#include "platform/HostCalls.h"

#include <cstdlib>

namespace morvane::platform
{

void FillSecureRandom(void* buffer, std::size_t size)
{
    auto* bytes = static_cast<unsigned char*>(buffer);
    while (size > 0) {
        const std::size_t got = detail::SystemRandom(bytes, size);
        // Keys must never come from anything weaker; there is no sane way on.
        if (got == 0)
            std::abort();
        bytes += got;
        size -= got;
    }
}

} // namespace morvane::platform
