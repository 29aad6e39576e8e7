#pragma once
// The subscriptions (golden ticket and silver) as the shared rules read them:
// which are held, whether a daily reward can be collected and whether the
// golden ticket may be advertised. The subscription economy, the held
// subscriptions and the advert count come with the store issue; until then
// they are plain fields.
#include <set>
#include <string>

#include "core/app/Singletons.h"
#include "store/purchases/TrackerPurchasePoints.h"

enum class SubscriptionType { GOLDEN_TICKET = 0, SILVER_TICKET = 1 };

class KVSubscriptionManager : public MonoSingleton<KVSubscriptionManager> {
public:
    // The purchase point of the next subscription purchase.
    static inline TrackerPurchasePoints subEntryPoint = TrackerPurchasePoints::Unknown;
    // The level at which a subscription was last advertised; -1 until loaded.
    static inline int LastLevelAdvertised = -1;
    // The league points multiplier a held subscription gives, as shown ("2").
    static inline std::string pointMultiplier = "2";

    std::set<SubscriptionType> activeSubscriptions;
    // The subscription handler reports the held subscription's reward ready.
    bool dailyRewardReady = false;
    bool subscriptionEconomyLoaded = false;
    bool goldenTicketUnlocked = false;
    int advertsShownToday = 0;
    int dailyAdvertLimit = 1;

    bool hasSubscription(SubscriptionType type) const { return activeSubscriptions.count(type) > 0; }
    bool hasAnySubscription() const { return !activeSubscriptions.empty(); }
    bool canCollectSubscription(SubscriptionType type) const { return hasSubscription(type) && dailyRewardReady; }
    // Loaded, in a game scene, unlocked and not held, the title's advertise
    // interval met, fewer adverts today than the limit.
    bool CanAdvertiseGTSubscription() const;
    // The handler exists, in a game scene, not held, the title's unlock-level
    // test passes, fewer adverts today than the limit.
    bool CanShowSubscriptionOnUnlockedLevel() const;
    // Opens the platform store's subscription page in the browser.
    void OpenManageLink();

    static void ResetStatics() {
        subEntryPoint = TrackerPurchasePoints::Unknown;
        LastLevelAdvertised = -1;
        pointMultiplier = "2";
    }
};
