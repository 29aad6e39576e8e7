#include "store/KVSubscriptionManager.h"

#include "core/app/SceneDictator.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "store/SubscriptionHandler.h"

namespace {
bool InGameScene() {
    SceneDictator* dictator = SceneDictator::Instance();
    return dictator && dictator->IsInGameScene();
}
}  // namespace

bool KVSubscriptionManager::CanAdvertiseGTSubscription() const {
    return subscriptionEconomyLoaded && InGameScene() && goldenTicketUnlocked &&
           !hasSubscription(SubscriptionType::GOLDEN_TICKET) &&
           MetaGameBehavior::Current().IsMeetGoldenTicketAdvertiseInterval() && advertsShownToday < dailyAdvertLimit;
}

bool KVSubscriptionManager::CanShowSubscriptionOnUnlockedLevel() const {
    return SubscriptionHandler::_Instance && InGameScene() && !hasSubscription(SubscriptionType::GOLDEN_TICKET) &&
           MetaGameBehavior::Current().IsMeetSubscriptionUnlockedLevel() && advertsShownToday < dailyAdvertLimit;
}
