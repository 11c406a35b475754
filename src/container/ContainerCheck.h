#pragma once

#include "cipher/KeyMaterial.h"
#include "container/ContainerTrailer.h"
#include "platform/KeyedHash.h"
#include "stream/BackgroundHmac.h"

#include <cstddef>
#include <cstdint>
#include <vector>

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

// The bytes the check's key is drawn from: every row's table as the K1 file holds it (not turned
// by its start rotation), then for each row its start rotation, direction, first run, second run
// and step count as loaded (4 bytes each), then the shift interval (8 bytes); little-endian.
std::vector<std::uint8_t> CheckKeyInput(const KeyMaterial& material);

// The check's key: 32 bytes of HKDF-SHA-256 from CheckKeyInput, under the container's salt and
// the info "Morvane container check 1".
Result<std::vector<std::uint8_t>> CheckKey(const KeyMaterial& material, const TrailerSalt& salt);

} // namespace morvane
