#pragma once

#include "cipher/KeyMaterial.h"
#include "container/ContainerTrailer.h"
#include "platform/KeyedHash.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace morvane
{

// The keyed check of an encrypted container: HMAC-SHA-256 over its merge container and its
// trailer up to the check, under a key drawn with HKDF-SHA-256 from the key material the cipher
// is built from (the K1 rows the components select, the K2 and K3 records, as loaded) and the
// container's salt.  Only the System and key components that made a container can make or
// check its check.
//
// The hash runs on a thread of its own, beside the thread that reads or writes the container's
// files: the bytes fed are copied into blocks of a MiB, and at most a few blocks wait for it (a
// hash that waits for each of the caller's blocks in turn, with no copy, is slower).  A container
// of less than a block is hashed on the calling thread as it is finished.
class ContainerCheck
{
public:
    static Result<ContainerCheck> Start(const KeyMaterial& material, const TrailerSalt& salt);

    ContainerCheck(ContainerCheck&&) noexcept;
    ContainerCheck& operator=(ContainerCheck&&) = delete;
    ~ContainerCheck();

    void update(const std::uint8_t* bytes, std::size_t size);
    // The code of everything fed; once.
    Result<platform::Sha256Code> finish();

private:
    class Hasher;
    explicit ContainerCheck(platform::HmacSha256 hash);

    std::unique_ptr<Hasher> m_hasher;
};

// A fresh salt for a container being written.
TrailerSalt NewTrailerSalt();

} // namespace morvane
