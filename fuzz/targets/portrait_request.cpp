// The back-end's portrait collection routes, in process: the first byte picks
// the route and the caller, the rest is the PUT body or the GET query object.
// Each input gets a fresh store with two players, the first holding a map.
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
    const hbfuzz::BackendPlayer a = hbfuzz::CreatePlayer(service, R"({"device":"fuzz-a"})");
    const hbfuzz::BackendPlayer b = hbfuzz::CreatePlayer(service, R"({"device":"fuzz-b"})");
    hbfuzz::CheckReply(service.WritePortraitCollections(a.session, a.id, R"({"portrait_collections":{"1":[0,2]}})"));
    const hbfuzz::BackendPlayer& who = (data[0] & 0x80) ? b : a;
    backend::Reply reply = (data[0] % 2 == 0) ? service.WritePortraitCollections(who.session, a.id, params)
                                              : service.ReadPortraitCollections(who.session, params);
    hbfuzz::CheckReply(reply);
    const auto answer = nlohmann::json::parse(reply.body, nullptr, false);
    // Nothing but a 200 may say success, and another player's map stays closed.
    if (reply.status != 200 && answer.value("success", false)) __builtin_trap();
    if (&who == &b && reply.status == 200 && data[0] % 2 == 0) __builtin_trap();
    // What a 200 answers is the stored form: numbered keys, sorted whole numbers.
    if (reply.status == 200) {
        const auto& map = answer["portrait_collections"];
        if (!map.is_object()) __builtin_trap();
        for (auto it = map.begin(); it != map.end(); ++it) {
            int previous = -1;
            for (const auto& p : it.value()) {
                if (!p.is_number_integer() || p.get<int>() <= previous || p.get<int>() > 63) __builtin_trap();
                previous = p.get<int>();
            }
        }
    }
    return 0;
}
