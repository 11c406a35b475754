#pragma once

#include "cipher/KeyMaterial.h"
#include "container/ContainerTrailer.h"
#include "platform/KeyedHash.h"
#include "stream/BackgroundHmac.h"

#include <cstddef>
#include <cstdint>

namespace morvane
{

// The keyed check of an encrypted container: HMAC-SHA-256 over its merge container and its
// trailer up to the check, under a key drawn with HKDF-SHA-256 from the key material the cipher
// is built from (the K1 rows the components select, the K2 and K3 records, as loaded) and the
// container's salt.  Only the System and key components that made a container can make or
// check its check.  The hashing runs on a thread of its own, beside the pass that feeds it.
class ContainerCheck
{
public:
    static Result<ContainerCheck> Start(const KeyMaterial& material, const TrailerSalt& salt);

    void update(const std::uint8_t* bytes, std::size_t size) { m_hash.update(bytes, size); }
    Result<platform::Sha256Code> finish() { return m_hash.finish(); }

private:
    explicit ContainerCheck(platform::HmacSha256 hash) : m_hash(std::move(hash)) {}

    BackgroundHmac m_hash;
};

// A fresh salt for a container being written.
TrailerSalt NewTrailerSalt();

} // namespace morvane
