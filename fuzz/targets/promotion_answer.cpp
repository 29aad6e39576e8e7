// The cross-promotion answers as the installed-apps wrapper and the
// promotions read them. The first byte picks the entry: 'n' the network games
// answer, 'g' the game-of-the-day answer, 's' a promotion stored by an earlier
// run; the rest is the text. Whatever comes, the list holds whole entries,
// a pick is an object of the answer, and an icon name that is no plain file
// name is never used.
#include <memory>
#include <string>

#include "engagement/GameOfTheDay.h"
#include "engagement/KVMoreGamesManager.h"
#include "engagement/NetworkGameIcon.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "fuzz/support/FuzzGame.h"
#include "fuzz/support/FuzzInput.h"
#include "services/InstalledAppsPlugin.h"

using harbrook::plugins::InstalledAppsPlugin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    hbfuzz::FreshPlayer();
    InstalledAppsPlugin::ResetStatics();
    engine::GameObject* go = engine::GameObject::Create("GameOfTheDay");
    GameOfTheDay& promotion = go->AddComponent<GameOfTheDay>();
    hbfuzz::Step(1);
    const char entry = static_cast<char>(data[0]);
    const std::string text(hbfuzz::Text(data + 1, size - 1));
    bool ok = false;
    const engine::Json parsed = engine::ParseJson(text, &ok);
    auto answer = ok ? std::make_shared<engine::Json>(parsed) : std::make_shared<engine::Json>();
    if (entry == 'n') {
        InstalledAppsPlugin::OnNetworkGamesResponse(answer);
    } else if (entry == 'g') {
        InstalledAppsPlugin::OnGameOfTheDayResponse(answer);
    } else {
        engine::PlayerPrefs::SetString(GameOfTheDay::current_promo_key, text);
        InstalledAppsPlugin::OnGameOfTheDayResponse(std::make_shared<engine::Json>(engine::ParseJson(
            R"({"success": true, "status": "active", "promos": [{"package_name": "p", "name": "P", "asset": "p.png"}]})")));
    }
    for (const auto& app : InstalledAppsPlugin::PackagesToCheck()) (void)NetworkGameIcon::LoadCached(app.assetName);
    KVMoreGamesManager::Refresh();
    if (const auto& promos = InstalledAppsPlugin::NetworkPromos()) {
        promotion.CheckAvailableAndPrepare(promos);
        if (promotion.isAvailable && (!promotion.currentPromoData || !promotion.currentPromoData->is_object()))
            __builtin_trap();
        if (!NetworkGameIcon::IsPlainAssetName(promotion.promoIconImageUrl()) &&
            NetworkGameIcon::LoadCached(promotion.promoIconImageUrl()))
            __builtin_trap();
    }
    engine::DestroyImmediate(go);
    hbfuzz::Step(1);
    return 0;
}
