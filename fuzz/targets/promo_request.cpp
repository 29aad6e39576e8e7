// The back-end's special-category routes, in process: the first byte picks
// the route, the rest is the body or query. A completion is kept once and the
// listing always answers a list.
#include <string>

#include <nlohmann/json.hpp>

#include "backend/Service.h"
#include "fuzz/support/BackendPlayer.h"
#include "fuzz/support/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hbfuzz::Quiet();
    // Without this return an empty input would have no route byte to read, and size - 1 would wrap
    // round to a huge length.
    if (size == 0) return 0;
    const std::string body(hbfuzz::Text(data + 1, size - 1));
    backend::Service service(":memory:");
    // A fixed time and a new service for each input make a failing input replay the same way.
    service.SetClock([] { return 1700000000.0; });
    const hbfuzz::BackendPlayer player =
        hbfuzz::CreatePlayer(service, R"({"device":"fuzz-device","bucket":"A","user":{"level":"3"}})");
    // Stored before the switch, so the PUT and listing routes start from a list that was already
    // set.
    hbfuzz::CheckReply(service.SetSpecialCategories(R"({"special_categories": [{"id": 12, "end_in": 600}]})"));
    std::string error;
    // A first byte of 6 gives 6 % 4 = 2, the PUT route.
    switch (data[0] % 4) {
        case 0: hbfuzz::CheckReply(service.SetSpecialCategories(body)); break;
        // This call gives no Reply to check, and either outcome is accepted.
        case 1: (void)service.LoadSpecialCategories(body, error); break;
        case 2: hbfuzz::CheckReply(service.PutSpecialCategory(player.session, player.id, body)); break;
        case 3: hbfuzz::CheckReply(service.SpecialCategories(player.session, player.id, body)); break;
    }
    const backend::Reply listed = service.SpecialCategories(player.session, player.id, R"({"platform": "android"})");
    hbfuzz::CheckReply(listed);
    const auto answer = nlohmann::ordered_json::parse(listed.body, nullptr, false);
    if (listed.status != 200 || !answer.is_object() || !answer["special_categories"].is_array()) __builtin_trap();
    const auto completions =
        nlohmann::ordered_json::parse(service.ReadSpecialCategoryCompletions(player.id).body, nullptr, false);
    // The player is new and at most one PUT is sent, so a second completion means one body was
    // kept twice.
    if (!completions.is_object() || completions["completions"].size() > 1) __builtin_trap();
    return 0;
}
