#pragma once
// The sports edition's meta behaviour: the main quiz without live events,
// subscriptions, tournaments, bonus rewards, limited-time bundles or a league
// of its own, themed, with its own economy.
#include "framework/behaviour/ZBLMetaGameBehavior.h"

class BKVMetaGameBehavior : public ZBLMetaGameBehavior {
public:
    bool supportsEvents() const override { return false; }
    bool supportsSubscriptions() const override { return false; }
    // No ticket is sold here, so the store lists none.
    bool canShowGoldenTicketStoreItem() const override { return false; }
    bool supportsLocalization() const override { return false; }
    bool purchasesAlwaysRemoveAds() const override { return false; }
    bool supportsTournaments() const override { return false; }
    bool supportsBonusRewards() const override { return false; }
    bool supportsPortraitCollection() const override { return false; }
    // The leagues screens exist, but the title has no league of its own.
    bool supportsLeague() const override { return false; }
    bool CanAccessLimitedTimeBundles() const override { return false; }
    bool GameIsThemed() const override { return true; }
    bool IsV2LevelComplete() const override { return false; }
    const ZBLEcon* StartingEcon() const override;

    // store, spending, texts and tracking
    DefinitionsFactory getDefinitions(const std::string& requestedType) const override;
    std::vector<std::string> GetSupportedLanguageNames() const override { return {"en"}; }
    // The last ad's kind, network and unit id.
    void AddSessionEndProperties(engine::Json& eventProperties) override;
};
