#pragma once

#include "platform/KeyedHash.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace morvane
{

// An HMAC-SHA-256 fed on a thread of its own, so that a pass spends none of the time of the
// thread that reads and writes on it: update() copies the bytes into one of a few buffers and
// returns at once unless all of them are still waiting to be hashed.  Where no thread can be
// started, the bytes are hashed as they come.  Memory stays at a few buffers whatever is fed.
class BackgroundHmac
{
public:
    explicit BackgroundHmac(platform::HmacSha256 hash);
    BackgroundHmac(BackgroundHmac&&) noexcept;
    BackgroundHmac& operator=(BackgroundHmac&&) noexcept;
    // Stops the thread; what was fed and not finished is dropped.
    ~BackgroundHmac();

    void update(const std::uint8_t* bytes, std::size_t size);
    // The code of everything fed, once the thread has hashed it.  Called once.
    Result<platform::Sha256Code> finish();

private:
    struct Worker;
    std::unique_ptr<Worker> m_worker;
};

} // namespace morvane
