// The back-end's request bodies, in process: the first byte picks the route,
// the rest is the body. Each input gets a fresh in-memory store holding one
// player, so the update routes reach their merge and not only "unknown player".
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "backend/Faults.h"
#include "backend/Service.h"
#include "backend/Sessions.h"
#include "fuzz/support/BackendPlayer.h"
#include "fuzz/support/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hbfuzz::Quiet();
    if (size == 0) return 0;
    const std::string body(hbfuzz::Text(data + 1, size - 1));
    backend::Service service(":memory:");
    service.SetClock([] { return 1700000000.0; });
    const hbfuzz::BackendPlayer player =
        hbfuzz::CreatePlayer(service, R"({"device":"fuzz-device","bucket":"A","user":{"level":"3"}})");
    const std::string& id = player.id;
    std::string error;
    switch (data[0] % 16) {
        case 0: hbfuzz::CheckReply(service.CreateUser(body)); break;
        case 1: hbfuzz::CheckReply(service.UpdateUser(id, body, false)); break;
        case 2: hbfuzz::CheckReply(service.UpdateUser(id, body, true)); break;
        case 3: hbfuzz::CheckReply(service.SetKnobs(body)); break;
        case 4: hbfuzz::CheckReply(service.EditPlayer(id, body)); break;
        case 5: hbfuzz::CheckReply(service.QueueForPlayer(id, body)); break;
        case 6: hbfuzz::CheckReply(service.SetSettings(body)); break;
        case 7: hbfuzz::CheckReply(service.SetTester(id, body)); break;
        case 8: hbfuzz::CheckReply(service.SetGdpr(body)); break;
        case 9: hbfuzz::CheckReply(service.SetSync(body)); break;
        case 10: (void)service.LoadKnobs(body, error); break;
        case 11: (void)service.LoadSettings(body, error); break;
        case 12: {
            const auto desc = nlohmann::ordered_json::parse(body, nullptr, false);
            if (!desc.is_discarded()) (void)backend::ParseFault(desc, error);
            break;
        }
        case 13:
            // A queued award and a changed record, then the fuzzed sync over them.
            hbfuzz::CheckReply(service.QueueForPlayer(id, R"({"awards":[{"kind":"credits","amount":"5"}]})"));
            hbfuzz::CheckReply(service.UpdateUser(id, body, false, player.session));
            break;
        case 14: {
            // A Cookie header: only a well-formed session of this player passes.
            const std::string token = backend::SessionTokenFromCookies(body);
            const backend::Reply reply = service.Settings(token, id);
            hbfuzz::CheckReply(reply);
            if (reply.status == 200 && token != player.session) __builtin_trap();
            break;
        }
        case 15: hbfuzz::CheckReply(service.Experiments(body, id)); break;
    }
    // Whatever the input did, the player still reads back whole and its session holds.
    hbfuzz::CheckReply(service.ReadPlayer(id));
    if (service.Settings(player.session, id).status != 200) __builtin_trap();
    return 0;
}
