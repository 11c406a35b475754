/*
 * Fills a buffer from the kernel's random source, retrying interruptions; it returns the bytes
 * got, possibly fewer than asked, or 0 on failure.
 */
#include "platform/posix/PosixDetail.h"

#include <cerrno>
#include <sys/random.h>

namespace morvane::platform::detail
{

std::size_t SystemRandom(unsigned char* buffer, std::size_t size)
{
    while (true) {
        const ssize_t got = ::getrandom(buffer, size, 0);
        if (got > 0)
            return static_cast<std::size_t>(got);
        if (got < 0 && errno != EINTR)
            return 0;
    }
}

} // namespace morvane::platform::detail
