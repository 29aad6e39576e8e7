/*
 * Credits earned stars to the player's record, then tracks and announces them. Registration makes
 * this wallet the one loaded for its title and limits the shared wallet to the other titles.
 */
#include "titles/phrase/OMBStarsManager.h"

#include <utility>
#include <vector>

#include "core/app/App.h"
#include "core/app/KVManagerLoader.h"
#include "core/persistence/Player.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"

void OMBStarsManager::CreditBalance(int earnedAmount, const std::string& source, bool /*ignoreSubscriptionBonus*/,
                                    const std::string& subSource, bool skipTrack, const engine::Json* additionalParam) {
    // Tracking takes a changeable object, so the caller's is copied; null or anything but a JSON
    // object becomes an empty one.
    engine::Json params = additionalParam && additionalParam->is_object() ? *additionalParam : engine::Json::object();
    ::Player* player = App::Player();
    if (player) player->SetStars(player->stars() + earnedAmount);
    if (player && !source.empty() && !skipTrack)
        player->TrackNonCoinReward(source, subSource, kRewardType, std::to_string(earnedAmount), &params);
    // Listeners hear the amount even when there is no player or tracking is skipped.
    if (OnAppleAwarded.count() > 0) OnAppleAwarded.Invoke(earnedAmount);
}

void OMBStarsManager::AddUnlessRunning(engine::GameObject& root) {
    // Asks the base class for its instance, so a running shared wallet also prevents a second one.
    if (!GoldenApplesManager::Instance()) root.AddComponent<OMBStarsManager>();
}

void OMBStarsManager::Register() {
    engine::TypeRegistry::Register<OMBStarsManager>("OMBStarsManager");
    engine::Templates::Register(kTemplatePath, [](engine::GameObject& root) { root.AddComponent<OMBStarsManager>(); });
    // The run's managers bring this wallet for the title, and the shared one for every other title.
    KVManagerLoader::AddManagerTemplate(kTemplatePath, {Kavelin::GameNames::Ombrisa});
    std::vector<Kavelin::GameNames> others;
    for (const Kavelin::GameNameEntry& entry : Kavelin::GameNamesTable())
        if (entry.value != Kavelin::GameNames::Ombrisa) others.push_back(entry.value);
    // Replaces the shared wallet's whole title list. It is built from the names table, so a title
    // added there gets the shared wallet without a change here.
    KVManagerLoader::titleManagers[GoldenApplesManager::kTemplatePath] = std::move(others);
}
