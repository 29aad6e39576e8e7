#pragma once
// The religious edition's membership window over the framework's subscription
// window: membership wording, a verse quotation in the player's language,
// daily gems beside the daily coins, and members shown the promo page in its
// member state instead of a status page.
#include <string>

#include "store/subscriptions/KVSubscriptionPopup.h"

class GemsCollectAnimationInstantiator;

class HVSSubscriptionPopup : public KVSubscriptionPopup {
public:
    static constexpr const char* kTemplatePath = "game/Halvesta/Prefabs/Windows/KVSubscriptionPopup";

    engine::Ref<engine::Text> goldenTicketPromoDailyGems;
    engine::Ref<engine::Text> goldenTicketPromoBottomTxt;
    engine::Ref<engine::Text> gemCollectAmountText;
    engine::Ref<GemsCollectAnimationInstantiator> collectGemCollector;
    engine::Ref<engine::Text> bibleVerseTxt;
    engine::Ref<engine::Text> collectVerseTxt;

    // ---- overrides, in slot order ----
    void Init() override;
    void InitPromoPopup() override;
    // The purchase itself and its result are the framework's: offline it
    // tells INTERNET REQUIRED, a failure PURCHASE FAILED with the buttons on
    // again, a success asks for a user sync and starts the window over.
    void CollectAttemptResult(bool result, collectResultStatus status) override;
    void InitStatusPopup() override;

    // The verse quotations of the promo and collect pages for a language ("es", "pt", any other).
    static std::string PromoVerse(const std::string& language);
    static std::string CollectVerse(const std::string& language);

    static void BuildTemplate(engine::GameObject& root);
    static void Register();
};
