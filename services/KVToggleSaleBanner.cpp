/*
 * Shows or hides the banner through its canvas group's alpha, worked out anew when the object is
 * enabled and then on each call from a FrameSkipper.
 */
#include "services/KVToggleSaleBanner.h"

#include "core/app/App.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "core/util/FrameSkipper.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "offers/bundles/LimitedTimeBundlesManager.h"
#include "offers/starterpack/KVStarterPackController.h"

void KVToggleSaleBanner::Register() { engine::TypeRegistry::Register<KVToggleSaleBanner>("KVToggleSaleBanner"); }

void KVToggleSaleBanner::OnEnable() {
    cg = &gameObject().GetOrAddComponent<engine::CanvasGroup>();
    // OnEnable can run many times on one object, so the skipper is added only when none is there
    // yet.
    if (!GetComponent<FrameSkipper>()) {
        auto& skipper = gameObject().AddComponent<FrameSkipper>();
        skipper.framesToSkip = kFramesBetweenChecks;
        engine::Ref<KVToggleSaleBanner> self(this);
        skipper.updateLogic = [self] {
            if (KVToggleSaleBanner* banner = self.get()) banner->UpdateDisplay();
        };
    }
    UpdateDisplay();
}

void KVToggleSaleBanner::UpdateDisplay() {
    // Hiding by alpha leaves the game object active, so the banner can come back at a later check.
    if (cg) cg->SetAlpha(ShouldShowBanner() ? 1.0f : 0.0f);
}

bool KVToggleSaleBanner::ShouldShowBanner() {
    // These two offers come first, so they show the banner even to a player who has removed the
    // ads.
    if (KVStarterPackController::featureRelevant()) return true;
    if (LimitedTimeBundlesManager* bundles = LimitedTimeBundlesManager::Instance(); bundles && bundles->HaveBundlesToShow())
        return true;
    ::Player* player = App::Player();
    if (CPlayerPrefs::GetInt(NO_ADS_NOTIF_PROGRESS, 0) == 2 || (player && player->RemovedAds())) return false;
    const GameEcon* econ = App::getGameEcon();
    // Without an economy the level bound is 27.
    return GameEcon::IsEnabledAndLevelMet(MetaGameBehavior::Current().PlayerLevel(), econ ? econ->adsControlPopupLevel : 27);
}
