/*
 * Supplies the phrase title's answers that depend on the running game: economy values, the active
 * scene, and what may open there. The active scene type, worked out by name in title_rules,
 * decides both whether ads are allowed and what the home button does.
 */
#include "framework/behaviour/OMBMetaGameBehavior.h"

#include "core/app/App.h"
#include "engine/text/Decimal.h"
#include "framework/behaviour/TitleSceneRules.h"
#include "titles/phrase/OMBEcon.h"
#include "titles/phrase/OMBGameplayController.h"
#include "titles/phrase/modes/OMBPhraseOfTheDayController.h"

bool OMBMetaGameBehavior::AdsAllowedByScene() const { return getActiveSceneType() == SceneType::Game; }

int OMBMetaGameBehavior::RewardedVideoGemReward() const {
    return App::GetGameSpecificEcon<OMBEcon>()->rewardedVideoGemReward;
}

engine::Decimal OMBMetaGameBehavior::PlayerInitialCoins() const {
    return App::GetGameSpecificEcon<OMBEcon>()->startingCoins;
}

int OMBMetaGameBehavior::PlayerInitialGems() const { return App::GetGameSpecificEcon<OMBEcon>()->startingGems; }

SceneType OMBMetaGameBehavior::getActiveSceneType() const { return title_rules::ActiveSceneTypeByName(*this); }

bool OMBMetaGameBehavior::ArePopupsAllowedForSceneType(SceneType type) const {
    // The lobby allows popups in any mode, the game scene only in normal mode, and other scenes
    // not at all.
    if (type == SceneType::Game) return OMBGameplayController::currentGameplayMode == OMBGameplayMode::normal;
    return type == SceneType::Lobby;
}

void OMBMetaGameBehavior::OnClickHome() {
    if (getActiveSceneType() != SceneType::Game) {
        // Outside the game scene there is no level to save, so the base handles the click.
        MetaGameBehavior::OnClickHome();
        return;
    }
    // Saved before the lobby load is requested, while the controller still holds the current game;
    // without a controller the player still goes home.
    if (OMBGameplayController* game = OMBGameplayController::Instance()) game->UpdateGameSave(game->currentGame);
    LoadScene(SceneType::Lobby, false);
    title_rules::FadeOutMusic();
}

engine::GameObject* OMBMetaGameBehavior::OnLeaguesEntryButtonClicked() { return title_rules::LeaguesEntry(*this); }

bool OMBMetaGameBehavior::ShowAdditionalSceneChangePopups(SceneType type) {
    // Runs for every scene type and has no say in the result, which comes from the benefits window
    // alone.
    if (OMBPhraseOfTheDayController* phrase = OMBPhraseOfTheDayController::Instance()) phrase->CheckQOTD();
    return title_rules::ShowBenefitsWindowOnce(*this, type, hasShownBenefitsWindowThisSession);
}

bool OMBMetaGameBehavior::CanShowLeaguesJoinLeagueButton(const MXR::Social::Leagues::Guild*) const {
    return title_rules::PlayerHasNoClub();
}
