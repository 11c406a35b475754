#include "platform/SecureRandom.h"

#include <cerrno>
#include <cstdlib>
#include <sys/random.h>

namespace morvane::platform
{

void FillSecureRandom(void* buffer, std::size_t size)
{
    auto* bytes = static_cast<unsigned char*>(buffer);
    while (size > 0) {
        const ssize_t got = ::getrandom(bytes, size, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            // Keys must never come from anything weaker; there is no sane way on.
            std::abort();
        }
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
}

} // namespace morvane::platform
