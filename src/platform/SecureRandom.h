#pragma once

#include <cstddef>

namespace morvane::platform
{

// Fills a buffer from the operating system's cryptographically secure generator (getrandom);
// waits until the generator is ready, never fails short.
void FillSecureRandom(void* buffer, std::size_t size);

} // namespace morvane::platform
