#include "services/AdsUIController.h"

#include "core/app/App.h"
#include "core/app/NotificationCenter.h"
#include "engine/json/Json.h"
#include "services/AdsManager.h"
#include "services/ApplovinMaxPlugin.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/Player.h"

bool AdsUIController::AdsAllowedForPlayer() { return AdsManager::AdsCanShow(); }

bool AdsUIController::ShowIncentivizedVideo(AdEntryTag tag, bool adCapExempt) {
    AdsManager* manager = AdsManager::Instance();
    if (!manager || !manager->videoConfig.Enabled || !manager->VideoAllowedAndUnlocked()) return false;
    if (!adCapExempt && manager->rewardVideoCapReached()) return false;
    ApplovinMaxPlugin* wrapper = ApplovinMaxPlugin::Instance();
    if (!wrapper) return false;
    engine::Ref<AdsUIController> self(this);
    wrapper->SetIncentivizedVideoCallback([self](bool success) {
        if (AdsUIController* controller = self.get()) controller->OnVideoAdWatched(success);
    });
    return wrapper->ShowVideo(tag);
}

void AdsUIController::OnVideoAdWatched(bool success) {
    RefreshRewardedVideoButton();
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter())
        bus->PostNotification(this, "OnVideoResponse", std::make_shared<engine::Json>(engine::Json{{"success", success}}));
}

void AdsUIController::HandlePurchase() {
    if (!AdsAllowedForPlayer()) bannerShown = false;
    RefreshRewardedVideoButton();
}
