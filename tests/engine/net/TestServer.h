#pragma once
// A loopback HTTP or HTTPS server for the client tests, on an ephemeral port.
#include <httplib.h>

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace nettest {

class TestServer {
public:
    // Plain HTTP.
    TestServer();
    // HTTPS with a freshly made self-signed certificate (trusted by nobody).
    struct SelfSigned {};
    explicit TestServer(SelfSigned);
    ~TestServer();

    httplib::Server& server() { return *server_; }
    // Starts listening; call after the routes are registered.
    void Start();
    std::string Url(const std::string& path) const;
    int port() const { return port_; }
    // The PEM file of the self-signed certificate (HTTPS only).
    std::filesystem::path CertificateFile() const { return certDir_ / "cert.pem"; }

    // Handlers that wait for Release() (or a long safety limit) to simulate a
    // server that does not answer in time.
    void WaitForRelease();
    void Release();

private:
    std::unique_ptr<httplib::Server> server_;
    std::filesystem::path certDir_;
    std::thread thread_;
    int port_ = 0;
    bool tls_ = false;
    std::mutex mutex_;
    std::condition_variable cv_;
    bool released_ = false;
};

// A port bound to a socket that never listens: connecting to it is refused.
class RefusingPort {
public:
    RefusingPort();
    ~RefusingPort();
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace nettest
