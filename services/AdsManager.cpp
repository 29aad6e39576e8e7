#include "services/AdsManager.h"

#include <algorithm>

#include "core/app/App.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "services/AdsUIController.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "core/util/MXRDateTime.h"

void AdsManager::HandlePurchase() {
    ::Player* player = App::Player();
    AdsManager* ads = Instance();
    if (!player || !ads) return;
    engine::DateTime& end = player->Properties().NoAdsEndTime;
    const engine::DateTime now = ServerHandler::ServerTime();
    end = (end > now ? end : now).AddMonths(ads->cooldownMonths);
    // The rewarded-video cap that depends on this period comes with the ads subsystem.
}

engine::DateTime AdsManager::AdsWatchedCooldownEnd() {
    const engine::DateTime now = ServerHandler::ServerTime();
    if (!CPlayerPrefs::HasKey(kAdsWatchedCooldownKey)) {
        SetAdsWatchedCooldownEnd(now);
        return now;
    }
    return MXRDateTime::ParseInvariant(CPlayerPrefs::GetString(kAdsWatchedCooldownKey), now);
}

void AdsManager::SetAdsWatchedCooldownEnd(engine::DateTime end) {
    CPlayerPrefs::SetString(kAdsWatchedCooldownKey, MXRDateTime::SerializeInvariant(end));
}

bool AdsManager::AdsAllowed() { return AdsUIController::AdsAllowedForPlayer(); }

bool AdsManager::AdsControlEnabled() const {
    const MetaGameBehavior& meta = MetaGameBehavior::Current();
    return meta.supportAdsControl() && AdsUIController::AdsAllowedForPlayer() &&
           meta.PlayerLevel() >= std::min(interstitialUnlockLevel, bannerUnlockLevel);
}

bool AdsManager::VideoEnabledAndUnlocked() {
    AdsUIController* ads = AdsUIController::Instance();
    return ads && ads->VideoAdsAllowed();
}
