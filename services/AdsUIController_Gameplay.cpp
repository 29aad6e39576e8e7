/*
 * Sets the visibility of a screen's ad buttons from the current title, the video gating, the
 * player's level and the ad manager; unassigned buttons are skipped.
 */
#include "services/AdsUIController_Gameplay.h"

#include "core/app/App.h"
#include "engine/object/GameObject.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "services/AdsManager.h"
#include "services/AdsUIController.h"

void AdsUIController_Gameplay::UpdateButtons() {
    using G = Kavelin::GameNames;
    if (incentivizedButton) {
        const G game = App::Game();
        if (game == G::Glimfen || game == G::Quellby || game == G::Skelwyn) {
            // How-to-play and the placeholder keep their state in these titles.
            incentivizedButton->SetActive(false);
        } else {
            const bool videos = AdsUIController::VideoAdsAllowed();
            // Without videos, a level 1 player sees neither button; from level 2 how-to-play
            // shows.
            if (howToPlayButton) howToPlayButton->SetActive(MetaGameBehavior::Current().PlayerLevel() > 1 && !videos);
            incentivizedButton->SetActive(videos);
            if (incentivizedPlaceholderWGL) incentivizedPlaceholderWGL->SetActive(false);
        }
    }
    if (removeAdsButton)
        removeAdsButton->SetActive(AdsManager::ShowAdsControlButtons(false) &&
                                   (!removeAdsButtonOpposer || !removeAdsButtonOpposer->activeSelf()));
}
