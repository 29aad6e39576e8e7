/*
 * Runs an httplib server on a background thread at a free loopback port, over plain HTTP or over
 * HTTPS with a throwaway certificate, and also provides a port that refuses connections. A test
 * registers routes, calls Start() and only then asks for a URL, because the port is unknown before
 * the bind. Handlers parked in WaitForRelease() share a flag, mutex and condition variable with
 * Release(), which the destructor calls before it stops the server and joins the thread.
 */
#include <thread>
#include "TestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace nettest {
namespace {

void WriteSelfSigned(const std::filesystem::path& dir) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    // The version field counts from zero, so 2 means X.509 v3.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Starting an hour in the past tolerates small clock differences.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer equal to subject makes it self-signed. The signature covers these fields, so signing
    // comes last.
    X509_set_issuer_name(cert, name);
    X509_sign(cert, key, EVP_sha256());
    FILE* f = std::fopen((dir / "cert.pem").c_str(), "w");
    PEM_write_X509(f, cert);
    std::fclose(f);
    f = std::fopen((dir / "key.pem").c_str(), "w");
    PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(f);
    X509_free(cert);
    EVP_PKEY_free(key);
}

}  // namespace

TestServer::TestServer() : server_(std::make_unique<httplib::Server>()) {}

TestServer::TestServer(SelfSigned) : tls_(true) {
    char tmpl[] = "/tmp/hb-tls-XXXXXX";
    if (!::mkdtemp(tmpl)) throw std::runtime_error("mkdtemp");
    certDir_ = tmpl;
    WriteSelfSigned(certDir_);
    server_ = std::make_unique<httplib::SSLServer>((certDir_ / "cert.pem").c_str(), (certDir_ / "key.pem").c_str());
}

TestServer::~TestServer() {
    // A handler still waiting would otherwise hold up the join for as long as 30 seconds.
    Release();
    server_->stop();
    if (thread_.joinable()) thread_.join();
    if (!certDir_.empty()) std::filesystem::remove_all(certDir_);
}

void TestServer::Start() {
    // Enough workers that kept-alive connections never queue new ones.
    server_->new_task_queue = [] { return new httplib::ThreadPool(64); };
    server_->set_tcp_nodelay(true);
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("cannot bind test server");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // A stop before the listen loop is up would be lost and the join would
    // hang, so the server counts as started only once it is listening.
    while (!server_->is_running()) std::this_thread::yield();
}

std::string TestServer::Url(const std::string& path) const {
    return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
}

void TestServer::WaitForRelease() {
    std::unique_lock lock(mutex_);
    // The predicate handles spurious wakeups and a Release() that came first; the flag is never
    // reset, so later waits return at once.
    cv_.wait_for(lock, std::chrono::seconds(30), [&] { return released_; });
}

void TestServer::Release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    cv_.notify_all();
}

RefusingPort::RefusingPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, which getsockname then reads back.
    addr.sin_port = 0;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) throw std::runtime_error("bind");
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
}

RefusingPort::~RefusingPort() { ::close(fd_); }

}  // namespace nettest
