#include "platform/HostCalls.h"

#include <cerrno>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/params.h>

// HMAC-SHA-256 from OpenSSL's libcrypto (its EVP_MAC interface).
namespace morvane::platform::detail
{

namespace
{

// libcrypto reports its own errors, which no errno names; what it runs short of is memory.
constexpr int LibraryError = ENOMEM;

class OpenSslHmac : public HostHmac
{
public:
    explicit OpenSslHmac(EVP_MAC_CTX* context) : m_context(context) {}
    ~OpenSslHmac() override { EVP_MAC_CTX_free(m_context); }
    OpenSslHmac(const OpenSslHmac&) = delete;
    OpenSslHmac& operator=(const OpenSslHmac&) = delete;

    int update(const unsigned char* bytes, std::size_t size) override
    {
        return EVP_MAC_update(m_context, bytes, size) == 1 ? 0 : LibraryError;
    }

    int finish(unsigned char* code) override
    {
        std::size_t written = 0;
        return EVP_MAC_final(m_context, code, &written, 32) == 1 && written == 32 ? 0
                                                                                  : LibraryError;
    }

private:
    EVP_MAC_CTX* m_context;
};

} // namespace

int StartHmacSha256(const unsigned char* key, std::size_t size, std::unique_ptr<HostHmac>& started)
{
    EVP_MAC* mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    if (mac == nullptr)
        return LibraryError;
    EVP_MAC_CTX* context = EVP_MAC_CTX_new(mac);
    EVP_MAC_free(mac); // the context keeps its own reference
    if (context == nullptr)
        return LibraryError;
    char digest[] = "SHA256";
    const OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
                                 OSSL_PARAM_END};
    // An empty key is a valid HMAC key; OpenSSL wants a non-null pointer for it.
    static const unsigned char none = 0;
    if (EVP_MAC_init(context, size == 0 ? &none : key, size, params) != 1) {
        EVP_MAC_CTX_free(context);
        return LibraryError;
    }
    started = std::make_unique<OpenSslHmac>(context);
    return 0;
}

} // namespace morvane::platform::detail
