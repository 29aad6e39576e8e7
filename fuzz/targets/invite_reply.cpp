// The friend inviter's answers as the manager reads them: the first byte
// picks the profile answer, the ambassador lookup, the recruit answer, a
// typed code's answer or the stored progression. Whatever comes, no friend
// is paid twice, every waiting friend was never paid, and the stored
// progression reads back whole.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engagement/KVInviteManager.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "fuzz/support/FuzzGame.h"
#include "fuzz/support/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    hbfuzz::FreshPlayer();
    const std::string text(hbfuzz::Text(data + 1, size - 1));
    // Requests go nowhere; their answers are the input.
    KVInviteManager::SetTransport([](const std::string&, const std::string&, const engine::Json*,
                                     KVInviteManager::Answer) {});
    if (data[0] % 5 == 4)
        engine::PlayerPrefs::SetString(KVInviteManager::kProgressionPref, text);
    else
        engine::PlayerPrefs::SetString(KVInviteManager::kProgressionPref,
                                       R"({"invite_code":"000RS","member_id":1000,"last_invites_rwd":0,)"
                                       R"("index_invites_rwd":0,"coined_friend":[7]})");
    engine::GameObject* go = engine::GameObject::Create("KVInviteManager");
    KVInviteManager& manager = go->AddComponent<KVInviteManager>();
    hbfuzz::Step(1);
    bool ok = false;
    const engine::Json parsed = engine::ParseJson(text, &ok);
    auto answer = ok ? std::make_shared<engine::Json>(parsed) : nullptr;
    std::string typed;  // a typed code's answer, when one comes
    switch (data[0] % 5) {
        case 0:
            manager.OnPlayerProfileResponse(answer);
            manager.OnPlayerProfileResponse(answer);
            break;
        case 1: manager.OnCompletePingIntiver(answer); break;
        case 2: manager.OnSendRecruitCompleted(answer); break;
        case 3: manager.SentInviteCode(text.substr(0, 16), [&](const std::string& a) { typed = a; }); break;
        default: break;
    }
    for (int id : manager.needCoinedFriendIDs)
        if (std::count(manager.coinedFriendIDs.begin(), manager.coinedFriendIDs.end(), id)) __builtin_trap();
    manager.RewardInviteSuccessfull();
    manager.CollectNextTierReward();
    if (manager.PendingInvites() != 0) __builtin_trap();
    if (manager.InviteCode.size() < 5 && !manager.InviteCode.empty()) __builtin_trap();
    if (engine::PlayerPrefs::HasKey(KVInviteManager::kProgressionPref)) {
        // What was stored reads back at the next start.
        const std::vector<int> paid = manager.coinedFriendIDs;
        engine::DestroyImmediate(go);
        hbfuzz::Step(1);
        engine::GameObject* again = engine::GameObject::Create("KVInviteManager");
        if (again->AddComponent<KVInviteManager>().coinedFriendIDs != paid) __builtin_trap();
        hbfuzz::Step(1);
        engine::DestroyImmediate(again);
    } else {
        engine::DestroyImmediate(go);
    }
    KVInviteManager::SetTransport(nullptr);
    hbfuzz::Step(1);
    return 0;
}
