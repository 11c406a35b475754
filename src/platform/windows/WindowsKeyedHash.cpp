#include "platform/HostCalls.h"

#include <algorithm>
// bcrypt.h needs the types of windows.h before it.
// clang-format off
#include <windows.h>
#include <bcrypt.h>
// clang-format on

// HMAC-SHA-256 from the system's own BCrypt.
namespace morvane::platform::detail
{

namespace
{

int ErrorOf(NTSTATUS status)
{
    // BCrypt speaks NTSTATUS; the texts the host layer shows are those of Win32 errors.
    return status == static_cast<NTSTATUS>(0xC0000017L) /* STATUS_NO_MEMORY */
               ? ERROR_NOT_ENOUGH_MEMORY
               : ERROR_INVALID_FUNCTION;
}

class BcryptHmac : public HostHmac
{
public:
    BcryptHmac(BCRYPT_ALG_HANDLE algorithm, BCRYPT_HASH_HANDLE hash)
        : m_algorithm(algorithm), m_hash(hash)
    {
    }
    ~BcryptHmac() override
    {
        ::BCryptDestroyHash(m_hash);
        ::BCryptCloseAlgorithmProvider(m_algorithm, 0);
    }
    BcryptHmac(const BcryptHmac&) = delete;
    BcryptHmac& operator=(const BcryptHmac&) = delete;

    int update(const unsigned char* bytes, std::size_t size) override
    {
        while (size > 0) {
            const auto part = static_cast<ULONG>(std::min<std::size_t>(size, 1u << 30));
            const NTSTATUS status = ::BCryptHashData(m_hash, const_cast<PUCHAR>(bytes), part, 0);
            if (!BCRYPT_SUCCESS(status))
                return ErrorOf(status);
            bytes += part;
            size -= part;
        }
        return 0;
    }

    int finish(unsigned char* code) override
    {
        const NTSTATUS status = ::BCryptFinishHash(m_hash, code, 32, 0);
        return BCRYPT_SUCCESS(status) ? 0 : ErrorOf(status);
    }

private:
    BCRYPT_ALG_HANDLE m_algorithm;
    BCRYPT_HASH_HANDLE m_hash;
};

} // namespace

int StartHmacSha256(const unsigned char* key, std::size_t size, std::unique_ptr<HostHmac>& started)
{
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    NTSTATUS status = ::BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr,
                                                    BCRYPT_ALG_HANDLE_HMAC_FLAG);
    if (!BCRYPT_SUCCESS(status))
        return ErrorOf(status);
    // BCrypt takes the key as a ULONG and wants a buffer even for an empty one.
    static unsigned char none = 0;
    BCRYPT_HASH_HANDLE hash = nullptr;
    status = ::BCryptCreateHash(algorithm, &hash, nullptr, 0,
                                size == 0 ? &none : const_cast<PUCHAR>(key),
                                static_cast<ULONG>(size), 0);
    if (!BCRYPT_SUCCESS(status)) {
        ::BCryptCloseAlgorithmProvider(algorithm, 0);
        return ErrorOf(status);
    }
    started = std::make_unique<BcryptHmac>(algorithm, hash);
    return 0;
}

} // namespace morvane::platform::detail
