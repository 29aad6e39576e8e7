/*
 * Decides when the golden ticket may be advertised or offered, and opens the platform store's
 * subscription page. Both rules only read state and leave the daily advert count unchanged.
 */
#include "store/KVSubscriptionManager.h"

#include "core/app/SceneDictator.h"
#include "engine/base/Log.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "platform/Platform.h"
#include "platform/payments/StoreService.h"
#include "services/SharePlugin.h"
#include "store/subscriptions/SubscriptionHandler.h"

namespace {
bool InGameScene() {
    SceneDictator* dictator = SceneDictator::Instance();
    return dictator && dictator->IsInGameScene();
}
}  // namespace

bool KVSubscriptionManager::CanAdvertiseGTSubscription() const {
    // With the default limit of 1, a count of 0 passes and 1 fails.
    return subscriptionEconomyLoaded && InGameScene() && goldenTicketUnlocked &&
           !hasSubscription(SubscriptionType::GOLDEN_TICKET) &&
           MetaGameBehavior::Current().IsMeetGoldenTicketAdvertiseInterval() && advertsShownToday < dailyAdvertLimit;
}

bool KVSubscriptionManager::CanShowSubscriptionOnUnlockedLevel() const {
    // Unlike the advert rule, this needs neither the loaded economy nor the unlocked flag, but
    // does need the subscription handler to exist.
    return SubscriptionHandler::_Instance && InGameScene() && !hasSubscription(SubscriptionType::GOLDEN_TICKET) &&
           MetaGameBehavior::Current().IsMeetSubscriptionUnlockedLevel() && advertsShownToday < dailyAdvertLimit;
}

void KVSubscriptionManager::OpenManageLink() {
    platform::Platform* p = platform::Platform::Current();
    platform::StoreService* store = p ? p->Store() : nullptr;
    // Without a current platform there is no store either, so this one test covers both.
    if (!store) {
        engine::Log::Warning("KVSubscriptionManager: no store to manage subscriptions in");
        return;
    }
    harbrook::plugins::SharePlugin::OpenURL(store->SubscriptionsPageUrl());
}
