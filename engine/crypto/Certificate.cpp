/*
 * Parses a certificate with OpenSSL and re-encodes its public key structure; it checks no
 * signature, date or issuer.
 */
#include "engine/crypto/Certificate.h"

#include <openssl/crypto.h>
#include <openssl/x509.h>

namespace engine {

std::optional<std::string> Certificate::PublicKeyInfo(std::string_view certificateDer) {
    const auto* in = reinterpret_cast<const unsigned char*>(certificateDer.data());
    // Parsing advances `in` past the bytes consumed, which the trailing-byte test below relies on.
    X509* cert = d2i_X509(nullptr, &in, long(certificateDer.size()));
    if (!cert) return std::nullopt;
    std::optional<std::string> out;
    // Trailing bytes mean it was not one certificate.
    if (in == reinterpret_cast<const unsigned char*>(certificateDer.data()) + certificateDer.size()) {
        // A null pointer makes OpenSSL allocate the buffer, so it must be released with
        // OPENSSL_free.
        unsigned char* der = nullptr;
        const int size = i2d_X509_PUBKEY(X509_get_X509_PUBKEY(cert), &der);
        if (size > 0) out = std::string(reinterpret_cast<const char*>(der), size_t(size));
        OPENSSL_free(der);
    }
    X509_free(cert);
    return out;
}

}  // namespace engine
