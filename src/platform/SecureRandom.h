#pragma once

#include <cstddef>

namespace morvane::platform
{

// Fills a buffer from the host's cryptographically secure generator (see the backend's header);
// waits until the generator is ready, never fails short.
void FillSecureRandom(void* buffer, std::size_t size);

} // namespace morvane::platform
