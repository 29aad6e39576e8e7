/*
 * Changes the star balance and reports each change. A credit runs in a fixed order: one-time help,
 * balance, analytics, then the award event, so listeners that read the balance see the new amount.
 * A debit changes the balance and then tracks the spending. The help flag lives in stored
 * preferences and so outlasts the session.
 */
#include "store/currency/GoldenApplesManager.h"

#include "core/app/App.h"
#include "core/app/KVManagerLoader.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"

void GoldenApplesManager::CreditBalance(int earnedAmount, const std::string& source, bool /*ignoreSubscriptionBonus*/,
                                        const std::string& subSource, bool skipTrack,
                                        const engine::Json* additionalParam) {
    // Tracking gets a copy, so the caller's object stays unchanged; null or a value that is not an
    // object becomes an empty object.
    engine::Json params = additionalParam && additionalParam->is_object() ? *additionalParam : engine::Json::object();
    ::Player* player = App::Player();
    GameEcon* econ = App::getGameEcon();
    if (player && econ && GameEcon::IsEnabledAndLevelMet(player->level(), econ->goldenAppleFtuxLevel) &&
        !goldenAppleFtuxShown()) {
        // The flag is written as soon as the help is requested, so the next credit does not open
        // it again.
        MetaGameBehavior::Current().ShowUGUIMonolith("KVGoldenApplesInfoPopup", true);
        SetGoldenAppleFtuxShown(true);
    }
    if (player) player->SetStars(player->stars() + earnedAmount);
    if (player && !source.empty() && !skipTrack)
        player->TrackNonCoinReward(source, subSource, "Golden Currency", std::to_string(earnedAmount), &params);
    if (OnAppleAwarded.count() > 0) OnAppleAwarded.Invoke(earnedAmount);
}

void GoldenApplesManager::DebitBalance(int debitAmount, const std::string& source, const engine::Json* additionalParams) {
    ::Player* player = App::Player();
    if (!player) return;
    player->SetStars(player->stars() - debitAmount);
    player->TrackGoldenCurrencySpent(debitAmount, source, additionalParams);
}

bool GoldenApplesManager::goldenAppleFtuxShown() const { return CPlayerPrefs::GetBool(kFtuxKey, false); }

void GoldenApplesManager::SetGoldenAppleFtuxShown(bool) { CPlayerPrefs::SetBool(kFtuxKey, true); }

// Gives false when there is no manager, the same answer as for help not yet shown.
bool GoldenApplesManager::GoldenAppleFtuxShow() {
    GoldenApplesManager* manager = Instance();
    return manager && manager->goldenAppleFtuxShown();
}

void GoldenApplesManager::Register() {
    // Drops earlier award listeners, so subscriptions must be made after registration.
    ResetStatics();
    engine::TypeRegistry::Register<GoldenApplesManager>("GoldenApplesManager");
    engine::Templates::Register(kTemplatePath, [](engine::GameObject& root) { root.AddComponent<GoldenApplesManager>(); });
    KVManagerLoader::AddManagerTemplate(kTemplatePath);
}
