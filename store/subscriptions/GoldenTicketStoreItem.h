#pragma once
// The ticket row of the store list. It shows the daily amounts and the point
// multiplier, hands its button's click to its subscription button and, on
// every store refresh, hides itself once the ticket it sells is no longer on
// offer.
#include "store/screens/KVStoreItem.h"
#include "store/subscriptions/SubscriptionHandler.h"

class KVSubscriptionButton;

class GoldenTicketStoreItem : public KVStoreItem {
public:
    engine::Ref<engine::Text> coinsPerDayText;
    engine::Ref<engine::Text> applesText;
    engine::Ref<engine::Text> gemsPerDayText;
    engine::Ref<UGUINetworkedButton> itemButton;
    engine::Ref<KVSubscriptionButton> subButtonComponent;
    SubscriptionHandler::SubScriptionType subPackage = SubscriptionHandler::SubScriptionType::GOLDEN_TICKET;

    // Whether the item stays in the list now.
    bool ShouldShow() const;
    void OnStoreRefresh();

    static void BuildTemplate(engine::GameObject& root, SubscriptionHandler::SubScriptionType type);
    static void Register();

protected:
    void SetupItem() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int refreshListener_ = 0;
};
