#pragma once
// The trivia form of the subscription window: it opens on the golden ticket,
// whose subscribers get gems every day and more stars. The promo shows the
// trivia texts with the free-trial or weekly price line, the collect form
// plays a gem payout, the status form is the promo in its "Active" state and
// the info page explains the ticket. Buying and collecting stay the base's.
#include "store/subscriptions/KVSubscriptionPopup.h"

class GemsCollectAnimationInstantiator;

class ZBLSubscriptionPopup : public KVSubscriptionPopup {
public:
    // The main title's look of the subscription window.
    static std::string TemplatePath();

    // ---- set in the template ----
    engine::Ref<engine::Text> goldenTicketButtonHeader;
    engine::Ref<engine::Text> silverTicketCostText;
    engine::Ref<engine::Text> goldenTicketCostText;
    engine::Ref<GemsCollectAnimationInstantiator> collectGemCollector;

    void Init() override;
    void InitPromoPopup() override;
    void CollectAttemptResult(bool result, collectResultStatus status) override;
    void InitStatusPopup() override;
    void InitInfoPopup() override;

    static void BuildTemplate(engine::GameObject& root);
    static void Register();
};
