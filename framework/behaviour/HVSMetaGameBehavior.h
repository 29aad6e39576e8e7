#pragma once
// The religious edition's meta behaviour: the main quiz without leagues,
// tournaments or portraits, themed, with a "membership" subscription and a gem
// piggy bank.
#include "framework/behaviour/ZBLMetaGameBehavior.h"

class HVSMetaGameBehavior : public ZBLMetaGameBehavior {
public:
    bool HasPiggyBank() const override;
    bool purchasesAlwaysRemoveAds() const override { return false; }
    bool supportsLeagues() const override { return false; }
    bool supportsTournaments() const override { return false; }
    bool supportsPortraitCollection() const override { return false; }
    bool supportsLeague() const override { return false; }
    bool subscriptionGrantsGems() const override { return false; }
    bool GameIsThemed() const override { return true; }
    bool AvailableLimitedTimeBundlesHeader() const override { return false; }
    std::string GoldenSubscriptionName() const override { return "membership"; }
    bool SupportsGameEntryCredits() const override { return false; }
    bool IsV2LevelComplete() const override { return false; }
    // The ads manager's answer when it exists, else the main quiz's rule.
    bool CanShowNoAdsBtn() const override;
    // Not below the golden ticket's unlock level.
    bool IsMeetGoldenTicketAdvertiseInterval() const override;
    bool ShowGameSpecificPopup() override { return false; }

    // store, spending, texts and tracking
    DefinitionsFactory getDefinitions(const std::string& requestedType) const override;
    engine::Json& FilterSubscriptionDictionary(engine::Json& package) const override;
    // The family's pacing without the lifetime counter, at the edition's unlock level.
    bool ShouldShowLTBPopup(int levelsSincePopup, int interval) override;
    std::string GetSpecialCurrencyLocalizationKey() const override { return "radiance_meta"; }
    std::vector<std::string> GetSupportedLanguageNames() const override { return {"en", "es", "pt"}; }
    std::optional<TypeNameMap> DefaultEventTypes() const override;
    std::optional<TypeNameMap> EventHandlerTypeLookup() const override;
    TypeNameMap LocalEventHandlerTypeLookup() const override;
};
