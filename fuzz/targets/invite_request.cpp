// The back-end's invite routes, in process: the first byte picks the route,
// the rest is the body or query. Every answer is whole JSON, a player joins
// at most one inviter, and a member's list names only recruits.
#include <string>

#include <nlohmann/json.hpp>

#include "backend/Service.h"
#include "fuzz/support/BackendPlayer.h"
#include "fuzz/support/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hbfuzz::Quiet();
    if (size == 0) return 0;
    const std::string body(hbfuzz::Text(data + 1, size - 1));
    backend::Service service(":memory:");
    service.SetClock([] { return 1700000000.0; });
    const hbfuzz::BackendPlayer a =
        hbfuzz::CreatePlayer(service, R"({"device":"fuzz-a","bucket":"A","user":{"level":"30"}})");
    const hbfuzz::BackendPlayer b =
        hbfuzz::CreatePlayer(service, R"({"device":"fuzz-b","bucket":"A","user":{"level":"12"}})");
    hbfuzz::CheckReply(service.InviteProfile(a.session, R"({"id":")" + a.id + R"("})"));
    switch (data[0] % 4) {
        case 0: hbfuzz::CheckReply(service.InviteProfile(b.session, body)); break;
        case 1: hbfuzz::CheckReply(service.AmbassadorQueue(b.session, body)); break;
        case 2: hbfuzz::CheckReply(service.Recruit(b.session, body)); break;
        case 3: hbfuzz::CheckReply(service.QueueAmbassadorClick(body)); break;
    }
    const std::string recruit = R"({"id":")" + b.id +
                                R"(","amb_code":"1000","platform":"android","os":"14","device_model":"P"})";
    hbfuzz::CheckReply(service.Recruit(b.session, recruit));
    const backend::Reply listed = service.InviteProfile(a.session, R"({"id":")" + a.id + R"("})");
    hbfuzz::CheckReply(listed);
    const auto answer = nlohmann::ordered_json::parse(listed.body, nullptr, false);
    if (listed.status != 200 || !answer.is_object() || !answer["invites"].is_array() || answer["invites"].size() != 1)
        __builtin_trap();
    return 0;
}
