#pragma once
// The back-end's HTTP face: the game's routes, static content, and, when asked
// for, the test-control routes. Listens on loopback only.
#include <memory>
#include <string>

namespace backend {

class Service;

struct ServerOptions {
    // Folder served under "/content/"; empty serves nothing there.
    std::string contentDir;
    // Routes under "/test/" that change knobs, inject faults and read players.
    bool testControl = false;
};

class Server {
public:
    Server(Service& service, ServerOptions options);
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Binds 127.0.0.1:port (0 picks a free port) and starts listening; the
    // bound port, or -1.
    int Bind(int port);
    // Serves until Stop(); false when it could not serve at all.
    bool Run();
    // Safe from any thread; wakes requests held back by an injected delay.
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace backend
