// A ranking reply as the leaderboard manager reads it: any text leaves a list
// of whole rows, and a reply that is not a success changes nothing.
#include <memory>
#include <string>

#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "fuzz/support/FuzzGame.h"
#include "fuzz/support/FuzzInput.h"
#include "social/competition/KVLeaderboardManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hbfuzz::FreshPlayer();
    engine::GameObject* go = engine::GameObject::Create("KVLeaderboardManager");
    KVLeaderboardManager& manager = go->AddComponent<KVLeaderboardManager>();
    hbfuzz::Step(1);
    bool ok = false;
    const engine::Json parsed = engine::ParseJson(hbfuzz::Text(data, size), &ok);
    const size_t before = manager.RankedPlayersInfo().size();
    manager.OnLeaderboardDataUpdated("/api/leaderboards/fuzz", ok ? std::make_shared<engine::Json>(parsed) : nullptr);
    const bool accepted = ok && parsed.is_object() && parsed.contains("success") && parsed["success"].is_boolean() &&
                          parsed["success"].get<bool>();
    if (!accepted && manager.RankedPlayersInfo().size() != before) __builtin_trap();
    for (const auto& row : manager.RankedPlayersInfo()) (void)row.getName();
    (void)manager.LeaderBoardCountry();
    engine::DestroyImmediate(go);
    hbfuzz::Step(1);
    return 0;
}
