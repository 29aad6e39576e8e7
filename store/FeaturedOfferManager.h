#pragma once
// The featured coin offer: one extra coin pack at the top of the store's coin
// category, chosen from the player's purchase history and sold with extra
// coins. After a featured purchase the offer pauses for some days.
#include <optional>
#include <string>
#include <vector>

#include "core/app/Singletons.h"
#include "engine/text/DateTime.h"
#include "engine/text/Decimal.h"
#include "store/screens/KVStoreItem.h"

class FeaturedOfferStoreItem : public KVStoreItem {
public:
    engine::Ref<engine::Text> text_percent_discount;
    void UpdateUI(const PurchaseModel& pack, int packIndex, int totalPackItems, IStoreUI* storeUI) override;
};

class FeaturedOfferManager : public MonoSingleton<FeaturedOfferManager> {
public:
    static constexpr const char* kLastPurchaseKey = "fo_l_p";
    static constexpr const char* kTemplateName = "FeaturedOfferStoreItem";
    static constexpr const char* kManagerTemplate = "Managers/FeaturedOfferManager";

    // Fewest purchases before an offer is made.
    static inline int MinimumPurchases = 2;
    // Spending-steadiness threshold, percent.
    static inline int PurchasePercent = 20;
    // Extra coins of the offer, percent.
    static inline int BonusCoinsPercent = 10;
    // Days without offer after a featured purchase.
    static inline int PostPurchaseDelayDays = 3;

    static int PostPurchaseDelayHours() { return PostPurchaseDelayDays * 24; }
    static float PurchasePercentage() { return static_cast<float>(PurchasePercent) / 100.0f; }
    static engine::Decimal BonusCoinPercentage() { return engine::Decimal(BonusCoinsPercent) / engine::Decimal(100); }

    engine::Ref<FeaturedOfferStoreItem> storeItemInstance;
    // The item's template; loaded from the store folder when not set.
    engine::Ref<engine::GameObject> itemTemplate;
    std::string debugLog = "<b>~Featured Offer Log Begin~</b>\n";

    // When the last featured offer was bought (game clock, UTC).
    engine::DateTime LastOfferPurchaseTime();
    void SetLastOfferPurchaseTime(engine::DateTime when);

    std::optional<PurchaseModel> DetermineFeaturedOfferPack();
    // The nearest pack by price, walking on while the next one is strictly nearer; -1 for none.
    static int GetPackageNearestToPrice(float priceToCompare, const std::vector<PurchaseModel>& availablePacks);

    void OnCreatePackItems();
    void OnRefreshDisplay();
    void OnPurchaseCompleted(const PurchaseModel& purchased);

    void LogDebug(const std::string& text, const std::string& color);
    const std::string& GetDebugLog() const { return debugLog; }

    static void ResetStatics() {
        MinimumPurchases = 2;
        PurchasePercent = 20;
        BonusCoinsPercent = 10;
        PostPurchaseDelayDays = 3;
    }
    static void Register();

protected:
    void InitMonoSingleton() override;
    void OnDestroy() override;

private:
    void PlaceItem(const PurchaseModel& pack);

    engine::DateTime lastOfferPurchaseTime_ = engine::DateTime::MinValue;
    int createToken_ = 0;
    int refreshToken_ = 0;
    int completedToken_ = 0;
    int processToken_ = 0;
    bool subscribed_ = false;
};
