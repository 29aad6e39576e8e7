/*
 * Sends numbered records over HTTP and can later tell which number a stored record carries. Record
 * builds both what Sync sends and what StoredSync expects, so a field added there is sent and
 * checked alike. Create has to succeed first, since Sync and ReadStoredSync put id in their paths.
 * Reconnect replaces only the connection; id, sent and acked carry over a back-end restart.
 */
#include "tests/support/BackendSyncClient.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

namespace hbtest {
namespace {

using Json = nlohmann::ordered_json;

// Fields of a numbered record; each must agree with the others.
Json Record(const std::string& device, int n) {
    // Device "dev1" with number 7 gives the tag "dev1#7".
    const std::string tag = device + "#" + std::to_string(n);
    // A level that never falls, so the back-end always takes the device's copy.
    return Json{{"level", "1"},
                {"sync_no", n},
                {"sync_owner", device},
                {"sync_tag", tag},
                // Some bulk, so a write spans more than one page.
                {"sync_note", std::string(600, 'x') + tag}};
}

Json Body(const std::string& device, const Json* user) {
    Json body{{"versions", {{"knobs", "1"}}}, {"device", device}, {"bucket", "A"}, {"ps_knobs", true}};
    // Create passes null, which leaves the "user" field out altogether.
    if (user) body["user"] = *user;
    return body;
}

}  // namespace

BackendSyncClient::BackendSyncClient(const std::string& host, int port, std::string deviceId)
    : device(std::move(deviceId)) {
    Reconnect(host, port);
}

// Defined here because the header only forward-declares httplib::Client, and unique_ptr needs the
// complete type to delete it.
BackendSyncClient::~BackendSyncClient() = default;

void BackendSyncClient::Reconnect(const std::string& host, int port) {
    http_ = std::make_unique<httplib::Client>(host, port);
    // Bounds only a back-end that stopped answering; nothing here measures time.
    http_->set_connection_timeout(std::chrono::seconds(10));
    http_->set_read_timeout(std::chrono::seconds(30));
    http_->set_write_timeout(std::chrono::seconds(30));
    http_->set_keep_alive(true);
    // As the game's HTTP client does: small writes go out at once.
    http_->set_tcp_nodelay(true);
}

bool BackendSyncClient::Create() {
    auto res = http_->Post("/api/users", Body(device, nullptr).dump(), "application/json");
    if (!res || res->status != 200) return false;
    // With exceptions turned off, malformed JSON parses to a discarded value, which is_object then
    // rejects.
    const Json answer = Json::parse(res->body, nullptr, false);
    if (!answer.is_object() || !answer["user"]["id"].is_string()) return false;
    id = answer["user"]["id"].get<std::string>();
    return true;
}

bool BackendSyncClient::Sync() {
    // The number is used up before the request goes out, so a failed one is not sent again. From
    // sent 4, a timeout leaves sent at 5 and acked at 4, and the next call sends 6.
    const int n = ++sent;
    const Json user = Record(device, n);
    auto res = http_->Put("/api/users/" + id, Body(device, &user).dump(), "application/json");
    if (!res || res->status != 200) return false;
    const Json answer = Json::parse(res->body, nullptr, false);
    // Status 200 is not enough: the answer must also echo the number just sent. The default of -1
    // can't match, as numbers start at 1.
    if (!answer.is_object() || answer["user"].value("sync_no", -1) != n) return false;
    acked = n;
    return true;
}

bool BackendSyncClient::FetchStatic(const std::string& path) {
    auto res = http_->Get(path);
    return res && res->status == 200 && !res->body.empty();
}

std::optional<int> BackendSyncClient::StoredSync(const std::string& recordJson) const {
    const Json user = Json::parse(recordJson, nullptr, false);
    if (!user.is_object() || !user["sync_no"].is_number_integer()) return std::nullopt;
    const int n = user["sync_no"].get<int>();
    // Rebuilds the whole record from its number and compares field by field: sync_no 7 beside the
    // tag "dev1#6" gives nullopt. Extra fields in the stored record are ignored.
    Json expected = Record(device, n);
    for (auto it = expected.begin(); it != expected.end(); ++it)
        if (!user.contains(it.key()) || user[it.key()] != it.value()) return std::nullopt;
    // Record holds no id, so the player is checked separately.
    if (user.value("id", "") != id) return std::nullopt;
    return n;
}

// nullopt stands for a failed request as well as for a record that does not match, so callers
// cannot tell the two apart.
std::optional<int> BackendSyncClient::ReadStoredSync() {
    auto res = http_->Get("/test/players/" + id);
    if (!res || res->status != 200) return std::nullopt;
    const Json answer = Json::parse(res->body, nullptr, false);
    if (!answer.is_object() || answer["player"].value("device", "") != device) return std::nullopt;
    return StoredSync(answer["player"]["user"].dump());
}

}  // namespace hbtest
