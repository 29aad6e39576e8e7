#pragma once
// A key pair and a self-signed certificate for 127.0.0.1, made for one test
// in a temporary folder and removed with it, so no key is ever kept in the
// tree. The public key is also given as the Base64 text of its DER subject
// public key info, the form a pin is written in.
#include <string>

namespace hbtest {

class ThrowawayTls {
public:
    // A 2048-bit RSA key; throws std::runtime_error when OpenSSL fails.
    ThrowawayTls();
    ~ThrowawayTls();
    ThrowawayTls(const ThrowawayTls&) = delete;
    ThrowawayTls& operator=(const ThrowawayTls&) = delete;

    const std::string& CertFile() const { return certFile_; }
    const std::string& KeyFile() const { return keyFile_; }
    const std::string& PublicKeyBase64() const { return publicKey_; }

private:
    std::string dir_;
    std::string certFile_;
    std::string keyFile_;
    std::string publicKey_;
};

}  // namespace hbtest
