// The back-end's expert record routes, in process: the first byte picks the
// route, the rest is the body (or the GET's "user_id"). A player with stored
// records exists, so the merge of a change runs over real rows.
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
    const hbfuzz::BackendPlayer created = hbfuzz::CreatePlayer(service, R"({"device":"fuzz-experts"})");
    const std::string& id = created.id;
    const std::string seed = R"({"user_id":")" + id +
                             R"(","experts":[{"n":"Wren Halloway","ul":true,"co":1,"lh":"01/01/0001 00:00:00",)"
                             R"("pf":[{"c":"1","sc":"Animals","mp":"3"}]}]})";
    hbfuzz::CheckReply(service.SaveExperts(created.session, seed));
    // A body's "user_id" is rarely right by chance: the routes take it as the player's own.
    std::string own = body;
    if (auto parsed = nlohmann::ordered_json::parse(body, nullptr, false); parsed.is_object()) {
        parsed["user_id"] = id;
        own = parsed.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }
    switch (data[0] % 5) {
        case 0: hbfuzz::CheckReply(service.ExpertCollection(created.session, body)); break;
        case 1: hbfuzz::CheckReply(service.SaveExperts(created.session, own)); break;
        case 2: hbfuzz::CheckReply(service.UpdateExperts(created.session, own)); break;
        case 3: hbfuzz::CheckReply(service.WriteExperts(id, body)); break;
        case 4: hbfuzz::CheckReply(service.UpdateExperts(created.session, body)); break;
    }
    // Whatever was stored still answers as a collection.
    const backend::Reply after = service.ExpertCollection(created.session, id);
    hbfuzz::CheckReply(after);
    if (after.status != 200) __builtin_trap();
    return 0;
}
