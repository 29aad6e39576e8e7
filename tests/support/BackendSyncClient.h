#pragma once
// A device syncing its own player with the back-end over loopback HTTP, as the
// game does (a POST, then PUTs), for load and fault tests. Each PUT carries a
// numbered record whose every field names the device and the number, so a
// stored record that is torn, stale or another player's shows.
#include <memory>
#include <optional>
#include <string>

namespace httplib {
class Client;
}

namespace hbtest {

class BackendSyncClient {
public:
    BackendSyncClient(const std::string& host, int port, std::string device);
    ~BackendSyncClient();
    BackendSyncClient(const BackendSyncClient&) = delete;
    BackendSyncClient& operator=(const BackendSyncClient&) = delete;

    // Talks to a back-end started again (on its new port) from now on.
    void Reconnect(const std::string& host, int port);

    // POST /api/users; true when answered 200 (then `id` is the player's).
    bool Create();
    // PUT /api/users/{id} with sync number sent + 1; true when answered 200
    // (then `acked` is that number).
    bool Sync();
    // GET of a packaged content file; true when answered 200 with a body.
    bool FetchStatic(const std::string& path);

    // The sync number a stored record holds, when it is whole and this device's.
    std::optional<int> StoredSync(const std::string& recordJson) const;
    // GET /test/players/{id} (test control): the stored record's sync number, as above.
    std::optional<int> ReadStoredSync();

    const std::string device;
    std::string id;
    int sent = 0;   // the highest sync number sent
    int acked = 0;  // the highest sync number answered 200

private:
    std::unique_ptr<httplib::Client> http_;
};

}  // namespace hbtest
