// The back-end's leagues routes, in process: the first byte picks the route,
// the rest is its parameters (a query object or a body). Each input gets a
// fresh in-memory store with two synced players, a club led by the first and
// a pending request of the second, so the routes reach their checks.
#include <string>

#include <nlohmann/json.hpp>

#include "backend/Service.h"
#include "fuzz/support/BackendPlayer.h"
#include "fuzz/support/FuzzInput.h"

namespace {

using Synced = hbfuzz::BackendPlayer;

Synced Sync(backend::Service& service, const char* device) {
    return hbfuzz::CreatePlayer(service, std::string(R"({"device":")") + device + R"("})");
}

nlohmann::json Call(backend::Service& service, const Synced& who, const char* method, const std::string& path,
                    const std::string& params) {
    const backend::Reply reply = service.League(method, path, params, who.session);
    const auto answer = nlohmann::json::parse(reply.body, nullptr, false);
    // Every answer is a JSON object with a status the game knows.
    if (!answer.is_object() || reply.status < 200 || reply.status > 599) __builtin_trap();
    // Nothing but a 200 may say success.
    if (reply.status != 200 && answer.value("success", false)) __builtin_trap();
    return answer;
}

struct Route {
    const char* method;
    const char* path;
};

constexpr Route kRoutes[] = {
    {"GET", "/clubs/"},           {"POST", "/clubs/"},           {"GET", "/clubs/1"},
    {"PUT", "/clubs/1"},          {"POST", "/clubs/1/points/"},  {"POST", "/clubs/non_club_points"},
    {"POST", "/clubs/1/coins/"},  {"POST", "/clubs/1/points_multiplier/"}, {"POST", "/clubs/1/join/"},
    {"POST", "/invites/"},        {"POST", "/clubs/1/co_leaders/"},        {"DELETE", "/clubs/1/co_leaders/"},
    {"DELETE", "/clubs/1/members/"}, {"POST", "/invites/1/accept/"},       {"POST", "/invites/1/reject/"},
    {"GET", "/clubs/open/"},      {"GET", "/clubs/search/"},     {"GET", "/clubs/1/ranks/"},
    {"PUT", "/memberships/1"},    {"POST", "/memberships/1/invites/accept"}, {"GET", "/clubs/1/chat/"},
    {"POST", "/clubs/1/chat/"},   {"GET", "/clubs//x/../1"},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hbfuzz::Quiet();
    if (size == 0) return 0;
    const std::string params(hbfuzz::Text(data + 1, size - 1));
    backend::Service service(":memory:");
    service.SetClock([] { return 1700000000.0; });
    const Synced a = Sync(service, "fuzz-a"), b = Sync(service, "fuzz-b");
    Call(service, a, "GET", "/clubs/", R"({"user_id":")" + a.id + "\"}");
    Call(service, b, "GET", "/clubs/", R"({"user_id":")" + b.id + "\"}");
    Call(service, a, "POST", "/clubs/", R"({"user_id":")" + a.id + R"(","guild":{"name":"Owls","private":true}})");
    Call(service, b, "POST", "/invites/", R"({"user_id":")" + b.id + R"(","guild_id":1})");
    const Route& route = kRoutes[data[0] % (sizeof kRoutes / sizeof kRoutes[0])];
    // Half the inputs act as the club's leader, half as the asking player.
    Call(service, (data[0] & 0x80) ? b : a, route.method, route.path, params);
    return 0;
}
