// The back-end's leaderboard routes, in process: the first byte picks the
// route, the rest is its body or query object. Each input gets a fresh store
// with two registered players, one resynchronised.
#include <string>

#include <nlohmann/json.hpp>

#include "backend/Service.h"
#include "fuzz/support/BackendPlayer.h"
#include "fuzz/support/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hbfuzz::Quiet();
    if (size == 0) return 0;
    const std::string params(hbfuzz::Text(data + 1, size - 1));
    backend::Service service(":memory:");
    service.SetClock([] { return 1700000000.0; });
    const hbfuzz::BackendPlayer a = hbfuzz::CreatePlayer(service, R"({"device":"fuzz-a","user":{"stars":"40"}})");
    const hbfuzz::BackendPlayer b = hbfuzz::CreatePlayer(service, R"({"device":"fuzz-b","user":{"country":"CA"}})");
    hbfuzz::CheckReply(service.RegisterLeaderboard(a.session, R"({"user_id":")" + a.id + "\"}"));
    hbfuzz::CheckReply(service.RegisterLeaderboard(b.session, R"({"user_id":")" + b.id + "\"}"));
    hbfuzz::CheckReply(service.SyncLeaderboard(a.session, a.id, R"({"value":0,"update_lifetime":"true"})"));
    const hbfuzz::BackendPlayer& who = (data[0] & 0x80) ? b : a;
    backend::Reply reply;
    switch (data[0] % 3) {
        case 0: reply = service.RegisterLeaderboard(who.session, params); break;
        case 1: reply = service.SyncLeaderboard(who.session, a.id, params); break;
        default: reply = service.LeaderboardRanking(who.session, a.id, params); break;
    }
    hbfuzz::CheckReply(reply);
    const auto answer = nlohmann::json::parse(reply.body, nullptr, false);
    // Nothing but a 200 may say success, and another player's records stay closed.
    if (reply.status != 200 && answer.value("success", false)) __builtin_trap();
    if (&who == &b && data[0] % 3 != 0 && reply.status == 200) __builtin_trap();
    return 0;
}
