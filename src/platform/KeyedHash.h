#pragma once

#include "platform/Result.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace morvane::platform
{

namespace detail
{
class HostHmac;
}

using Sha256Code = std::array<std::uint8_t, 32>;

// HMAC-SHA-256 (RFC 2104, FIPS 180-4) from the host's own well-kept library: OpenSSL's libcrypto
// on Linux, BCrypt on Windows.  Fed in pieces of any size; finished once.
class HmacSha256
{
public:
    static Result<HmacSha256> Start(std::span<const std::uint8_t> key);

    HmacSha256(HmacSha256&&) noexcept;
    HmacSha256& operator=(HmacSha256&&) noexcept;
    ~HmacSha256();

    void update(std::span<const std::uint8_t> bytes);
    void update(const void* bytes, std::size_t size);
    // The code of everything fed since the start; a failure of the library on the way shows
    // here.
    Result<Sha256Code> finish();

private:
    explicit HmacSha256(std::unique_ptr<detail::HostHmac> host);

    std::unique_ptr<detail::HostHmac> m_host;
    int m_error = 0;
};

// HKDF-SHA-256 (RFC 5869) on that HMAC: `length` bytes (at most 255 x 32) of key drawn from
// `input` under `salt` and `info`.
Result<std::vector<std::uint8_t>> HkdfSha256(std::span<const std::uint8_t> input,
                                             std::span<const std::uint8_t> salt,
                                             std::span<const std::uint8_t> info,
                                             std::size_t length);

// Whether two codes are equal, in a time that does not tell where they differ.
bool SameCode(const Sha256Code& one, const Sha256Code& other);

} // namespace morvane::platform
