/*
 * Answers the title's questions about scenes, starting balances, ads, the piggy bank and leagues.
 * Balances and the video reward come from CVNEcon, while scene detection and the leagues rules are
 * handed to title_rules. The active scene type then decides whether ads may show and how the home
 * button acts.
 */
#include "framework/behaviour/CVNMetaGameBehavior.h"

#include "core/app/App.h"
#include "engine/text/Decimal.h"
#include "framework/behaviour/TitleSceneRules.h"
#include "offers/zblpiggybank/ZBLPiggyBankManager.h"
#include "offers/zblpiggybank/ZBLPiggyBankButton.h"
#include "titles/answers/CVNEcon.h"
#include "titles/answers/CVNGameplayController.h"

bool CVNMetaGameBehavior::AdsAllowedByScene() const { return getActiveSceneType() == SceneType::Game; }

int CVNMetaGameBehavior::RewardedVideoGemReward() const {
    return App::GetGameSpecificEcon<CVNEcon>()->rewardedVideoGemReward;
}

engine::Decimal CVNMetaGameBehavior::PlayerInitialCoins() const {
    return App::GetGameSpecificEcon<CVNEcon>()->startingCoins;
}

int CVNMetaGameBehavior::PlayerInitialGems() const { return App::GetGameSpecificEcon<CVNEcon>()->startingGems; }

bool CVNMetaGameBehavior::HasPiggyBank() const {
    ZBLPiggyBankManager* bank = ZBLPiggyBankManager::Instance();
    // A missing manager counts as having no piggy bank, the same as a locked one.
    return bank && bank->IsUnlocked();
}

SceneType CVNMetaGameBehavior::getActiveSceneType() const { return title_rules::ActiveSceneTypeByName(*this); }

void CVNMetaGameBehavior::OnClickHome() {
    if (getActiveSceneType() != SceneType::Game) {
        MetaGameBehavior::OnClickHome();
        return;
    }
    ZBLPiggyBankButton::CanShowPiggyBankButton = true;
    // The phase is ended before the lobby is requested; without a controller this step is skipped
    // and the player still goes home.
    if (CVNGameplayController* game = CVNGameplayController::Instance()) game->ProcessEndPhase(true);
    LoadScene(SceneType::Lobby, false);
    title_rules::FadeOutMusic();
}

engine::GameObject* CVNMetaGameBehavior::OnLeaguesEntryButtonClicked() { return title_rules::LeaguesEntry(*this); }

bool CVNMetaGameBehavior::ShowAdditionalSceneChangePopups(SceneType type) {
    // The flag is static, so it is shared by all instances and outlives a scene change until
    // ResetStatics clears it.
    return title_rules::ShowBenefitsWindowOnce(*this, type, hasShownBenefitsWindowThisSession);
}

bool CVNMetaGameBehavior::CanShowLeaguesJoinLeagueButton(const MXR::Social::Leagues::Guild*) const {
    return title_rules::PlayerHasNoClub();
}
