#pragma once
// The game-side rules of the golden and silver tickets over the subscription
// handler: which ticket is held, unlocked or collectable, whether a purchase
// starts a free trial, the daily amounts and point multiplier the texts show,
// the advert pacing of the golden ticket, the start of a purchase and the
// daily collect with its grant.
#include <string>

#include "core/app/Singletons.h"
#include "engine/runtime/Event.h"
#include "engine/text/DateTime.h"
#include "store/purchases/TrackerPurchasePoints.h"
#include "store/subscriptions/SubscriptionHandler.h"

class PurchaseModel;
class SceneDictator;

class KVSubscriptionManager : public MonoSingleton<KVSubscriptionManager> {
public:
    using SubScriptionType = SubscriptionHandler::SubScriptionType;

    // The status that travels with a collect result.
    enum class collectResultStatus : int {
        success = 0,
        no_response = 1,
        no_success = 2,
        local_not_ready = 3,
        no_sub_data = 4,
    };

    static constexpr const char* kManagerTemplate = "Managers/KVSubscriptionManager";
    static constexpr const char* kGoldenPurchasedKey = "gt_purchased";
    static constexpr const char* kSilverPurchasedKey = "st_purchased";
    static constexpr const char* kLastLevelKey = "subs_last_lvl_ad";
    static constexpr const char* kAdCountKey = "subs_ad_ct";
    static constexpr const char* kAdDayKey = "subs_ad_day";
    static constexpr const char* kGemsSource = "Vavede Zarade Daily Gems";
    static constexpr const char* kCoinsSource = "Vavede Zarade Daily Coins";
    static constexpr const char* kSilverCoinsSource = "Silver Ticket Daily Coins";
    static constexpr const char* kNoActiveTicketError =
        "trying to get the time of a subscription when none is active..";

    // ---- class-wide ----
    // -1 until read from the preferences.
    static inline int _LastLevelAdvertised = -1;
    // The earliest date until read from the preferences.
    static inline engine::DateTime _AdvertisedDayDate = engine::DateTime::MinValue;
    // The purchase point of the next subscription purchase.
    static inline TrackerPurchasePoints _subEntryPoint = TrackerPurchasePoints::Unknown;

    // ---- listeners ----
    engine::Event<bool> purchaseResult;
    engine::Event<bool, collectResultStatus> onCollectAttemptResult;

    // ---- queries ----
    bool hasSubscription(SubScriptionType type) const;
    bool hasAnySubscription() const;
    bool canCollectSubscription(SubScriptionType type) const;
    bool goldenTicketUnlocked() const;
    bool silverTicketUnlocked() const;
    bool WillGetFreeTrial_Golden() const;
    bool WillGetFreeTrial_Silver() const;
    bool WillGetFreeTrial() const;
    bool exhaustedTrials() const { return !WillGetFreeTrial_Golden(); }
    int freeTrialDaysCount(SubScriptionType type) const;
    int promoDailyCoinsAmount(SubScriptionType type) const;
    int promoDailyGemsAmount(SubScriptionType type) const;
    std::string pointMultiplier() const;
    std::string pointXMoreMultiplier() const;
    float GetInitialPriceForPackage(SubScriptionType type) const;
    std::string GetInitialCostForPackage(SubScriptionType type) const;
    std::string GetPromoCostForPackage(SubScriptionType type) const;
    engine::DateTime getNextCollectTime(SubScriptionType type) const;
    engine::DateTime getSubscriptionStartTime(SubScriptionType type) const;
    bool CanAdvertiseGTSubscription() const;
    bool CanShowSubscriptionOnUnlockedLevel() const;
    static bool CanShowSubscriptionButtons();
    static int GetTimesAdvertisedToday();
    static float GetPointMultiplier();
    static int GetAdditionalPoints(int basePoints);
    std::string DebugCanAdvertiseGTSubscription() const;

    // ---- the stored values ----
    static bool HasSubscribedGoldenTicket();
    static void SetHasSubscribedGoldenTicket(bool value);
    static bool HasSubscribedSilverTicket();
    static void SetHasSubscribedSilverTicket(bool value);
    static int LastLevelAdvertised();
    static void SetLastLevelAdvertised(int level);
    static int TimesAdvertisedToday();
    static void SetTimesAdvertisedToday(int count);
    static engine::DateTime AdvertisedDayDate();
    static void SetAdvertisedDayDate(engine::DateTime date);
    static TrackerPurchasePoints subEntryPoint() { return _subEntryPoint; }
    static void SetSubEntryPoint(TrackerPurchasePoints point) { _subEntryPoint = point; }

    // ---- actions ----
    void TryPurchase(SubScriptionType type);
    void UITryCollect(SubScriptionType type);
    static void HandleAdvertised();
    // Opens the platform's manage-subscriptions page when the link is set.
    void OpenManageLink();

    // Every collect answer of the handler; null when none came.
    void HandleCollectionResponse(const engine::Json* answer);

    static void ResetStatics();
    static void Register();

protected:
    void InitMonoSingleton() override;
    void OnDestroy() override;

private:
    void OnSubscriptionPurchaseAttempt(bool result);
    void ListenToHandler();
    void OnSceneChanged();
    void GrantGolden();
    void GrantSilver();
    void Report(bool result, collectResultStatus status) { onCollectAttemptResult.Invoke(result, status); }

    bool initialized_ = false;
    engine::Ref<SubscriptionHandler> handlerRef_;
    engine::Ref<SceneDictator> dictatorRef_;
    int collectListener_ = 0;
    int purchaseListener_ = 0;
    int sceneListener_ = 0;
};
