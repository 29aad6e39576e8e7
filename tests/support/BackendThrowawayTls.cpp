/*
 * Makes a key, builds and signs a certificate around it, and writes both as PEM files into a
 * folder of its own. The constructor does all the work, and the getters only hand out its results.
 * The file paths are good only while the object lives, because the destructor deletes the folder.
 */
#include "tests/support/BackendThrowawayTls.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace hbtest {
namespace {

std::string Base64(const unsigned char* bytes, int size) {
    // Every 3 bytes, or part of 3, become 4 characters, plus one for the null that EVP_EncodeBlock
    // writes: 294 bytes need 392 + 1. The returned count excludes that null, so resize drops it.
    std::string out(size_t(4 * ((size + 2) / 3)) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes, size);
    out.resize(size_t(n));
    return out;
}

// Pass one of cert and key; a non-null cert wins. The null cipher arguments write the key
// unencrypted, so loading it takes no passphrase.
void Write(const std::string& path, X509* cert, EVP_PKEY* key) {
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) throw std::runtime_error("cannot write " + path);
    const int ok = cert ? PEM_write_X509(f, cert) : PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(f);
    if (!ok) throw std::runtime_error("cannot encode " + path);
}

}  // namespace

ThrowawayTls::ThrowawayTls() {
    char tmpl[] = "/tmp/hb-throwaway-tls-XXXXXX";
    if (!::mkdtemp(tmpl)) throw std::runtime_error("mkdtemp failed");
    dir_ = tmpl;
    certFile_ = dir_ + "/cert.pem";
    keyFile_ = dir_ + "/key.pem";

    EVP_PKEY* key = EVP_RSA_gen(2048);
    X509* cert = X509_new();
    if (!key || !cert) throw std::runtime_error("cannot make a key pair");
    // The field counts from zero, so 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Starting an hour in the past lets a slightly slow clock still accept the certificate.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Using the subject as issuer makes it self-signed. The name is copied, so the CN must be in
    // place before this.
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    if (X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1")) {
        // X509_add_ext stores a copy, so this one is still ours to free.
        X509_add_ext(cert, san, -1);
        X509_EXTENSION_free(san);
    }
    // The signature covers the fields set above, so any later change to them would invalidate it.
    X509_sign(cert, key, EVP_sha256());
    // A null pointer makes i2d_PUBKEY allocate the buffer, which is why OPENSSL_free follows.
    unsigned char* der = nullptr;
    const int size = i2d_PUBKEY(key, &der);
    if (size > 0) publicKey_ = Base64(der, size);
    OPENSSL_free(der);
    try {
        Write(certFile_, cert, nullptr);
        Write(keyFile_, nullptr, key);
    } catch (...) {
        X509_free(cert);
        EVP_PKEY_free(key);
        std::filesystem::remove_all(dir_);
        throw;
    }
    X509_free(cert);
    EVP_PKEY_free(key);
    if (publicKey_.empty()) throw std::runtime_error("cannot encode the public key");
}

ThrowawayTls::~ThrowawayTls() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

}  // namespace hbtest
