/*
 * Answers store and subscription questions from live managers, with a fallback for a manager that
 * does not exist.
 */
#include "framework/behaviour/HVSMetaGameBehavior.h"

#include "offers/zblpiggybank/ZBLPiggyBankManager.h"
#include "services/AdsManager.h"
#include "store/subscriptions/SubscriptionHandler.h"

bool HVSMetaGameBehavior::HasPiggyBank() const {
    ZBLPiggyBankManager* bank = ZBLPiggyBankManager::Instance();
    return bank && bank->IsUnlocked();
}

bool HVSMetaGameBehavior::CanShowNoAdsBtn() const {
    if (AdsManager::InstanceExists()) return AdsManager::Instance()->AdsControlEnabled();
    return CanShowNoAdsBtnByLevel();
}

bool HVSMetaGameBehavior::IsMeetGoldenTicketAdvertiseInterval() const {
    SubscriptionHandler* handler = SubscriptionHandler::Instance();
    // With an unlock level of 10, level 9 stops here and level 10 goes on to the interval test. A
    // missing handler also goes on, and the base rule then answers false.
    if (handler && PlayerLevel() < handler->getGoldenTicketPopupUnlockLevel()) return false;
    return MetaGameBehavior::IsMeetGoldenTicketAdvertiseInterval();
}
