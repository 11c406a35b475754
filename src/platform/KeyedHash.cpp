/*
 * Wraps the host's HMAC-SHA-256 behind Result, derives keys from it by extract and expand, and
 * compares codes. An HmacSha256 keeps the first error its host reports; later updates are skipped
 * and finish returns that failure.
 */
#include "platform/KeyedHash.h"

#include "platform/Detail.h"
#include "platform/HostCalls.h"

#include <algorithm>

namespace morvane::platform
{

namespace
{

constexpr std::size_t CodeSize = std::tuple_size_v<Sha256Code>;

Failure HashFailure(int error)
{
    return {"The cryptographic library failed: " + detail::ErrorText(error) + ".", "Check Error"};
}

} // namespace

HmacSha256::HmacSha256(std::unique_ptr<detail::HostHmac> host) : m_host(std::move(host)) {}
HmacSha256::HmacSha256(HmacSha256&&) noexcept = default;
HmacSha256& HmacSha256::operator=(HmacSha256&&) noexcept = default;
HmacSha256::~HmacSha256() = default;

Result<HmacSha256> HmacSha256::Start(std::span<const std::uint8_t> key)
{
    std::unique_ptr<detail::HostHmac> host;
    if (const int error = detail::StartHmacSha256(key.data(), key.size(), host))
        return HashFailure(error);
    return HmacSha256(std::move(host));
}

void HmacSha256::update(const void* bytes, std::size_t size)
{
    // Once an update fails the error sticks: further bytes are ignored and finish reports it.
    // Empty updates never reach the host.
    if (m_error == 0 && size > 0)
        m_error = m_host->update(static_cast<const unsigned char*>(bytes), size);
}

void HmacSha256::update(std::span<const std::uint8_t> bytes)
{
    update(bytes.data(), bytes.size());
}

Result<Sha256Code> HmacSha256::finish()
{
    Sha256Code code{};
    if (m_error == 0)
        m_error = m_host->finish(code.data());
    if (m_error != 0)
        return HashFailure(m_error);
    return code;
}

Result<std::vector<std::uint8_t>> HkdfSha256(std::span<const std::uint8_t> input,
                                             std::span<const std::uint8_t> salt,
                                             std::span<const std::uint8_t> info, std::size_t length)
{
    // The block counter is one byte, so there are at most 255 blocks of 32 bytes, which is 8160.
    if (length > 255 * CodeSize)
        return Failure{"A derived key cannot be longer than 8160 bytes.", "Key Derivation"};
    // Extract: a salt that is not given is a block of zeros as long as the code.
    const Sha256Code zeros{};
    auto extract = HmacSha256::Start(salt.empty() ? std::span<const std::uint8_t>(zeros) : salt);
    if (!extract)
        return extract.failure();
    extract->update(input);
    auto pseudoRandomKey = extract->finish();
    if (!pseudoRandomKey)
        return pseudoRandomKey.failure();

    // Expand: T(i) = HMAC(PRK, T(i-1) | info | i), the output their first `length` bytes.
    std::vector<std::uint8_t> output;
    output.reserve(length);
    Sha256Code previous{};
    // A length of at most 8160 keeps block at or below 255, so it never wraps. For length 40,
    // block 1 gives 32 bytes and block 2 the first 8 of its code; length 0 runs no block and
    // returns an empty key.
    for (std::uint8_t block = 1; output.size() < length; ++block) {
        auto expand = HmacSha256::Start(*pseudoRandomKey);
        if (!expand)
            return expand.failure();
        // The first block has no previous code, so T(0) is empty.
        if (block > 1)
            expand->update(previous);
        expand->update(info);
        expand->update(&block, 1);
        auto code = expand->finish();
        if (!code)
            return code.failure();
        previous = *code;
        const std::size_t take = std::min(CodeSize, length - output.size());
        output.insert(output.end(), previous.begin(), previous.begin() + take);
    }
    return output;
}

bool SameCode(const Sha256Code& one, const Sha256Code& other)
{
    unsigned difference = 0;
    // Every byte is examined whatever the first difference, so the time taken does not depend on
    // where the codes differ.
    for (std::size_t i = 0; i < CodeSize; ++i)
        difference |= static_cast<unsigned>(one[i] ^ other[i]);
    return difference == 0;
}

} // namespace morvane::platform
