#pragma once
// The golden and silver tickets on the device: the economy and the player's
// records from the back-end, one cached record per ticket, the grant of a
// subscription the store delivered, the daily collect and the watch for a
// record that lapsed (and a renewal the store made meanwhile).
//
// A delivery is registered with the back-end first; its answer is the record
// that is granted, and the store hears the purchase is done only after both
// records were saved, so a failed request or a crash leaves it to be
// delivered again.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app/Singletons.h"
#include "engine/json/JsonFwd.h"
#include "engine/runtime/Event.h"
#include "engine/text/DateTime.h"
#include "store/purchases/NativePurchase.h"

class FrameSkipper;
class Notification;
class PurchaseModel;
class SubscriptionModel;

class SubscriptionHandler : public DefaultHandler<SubscriptionHandler> {
public:
    enum class SubScriptionType : int { GOLDEN_TICKET = 0, SILVER_TICKET = 1 };

    static constexpr const char* kGoldenCacheKey = "current_subscriptions_gt";
    static constexpr const char* kSilverCacheKey = "current_subscriptions_st";
    static constexpr const char* kPath = "/api/subscriptions/";
    static constexpr int kTimeoutSeconds = 20;
    static constexpr int secondsUntilNextRequest = 30;

    // ---- state ----
    std::shared_ptr<PurchaseModel> currentPurchase;
    std::optional<NativePurchase> currentNativePurchase;
    std::shared_ptr<SubscriptionModel> currentGoldenSub;
    std::shared_ptr<SubscriptionModel> currentSilverSub;
    engine::DateTime lastUpdated = engine::DateTime::UtcNow();
    bool subscriptionUpdated = false;
    bool econUpdated = false;
    engine::Ref<FrameSkipper> frameSkipper;
    // Every collect answer as it arrived, failures included.
    engine::Event<const engine::Json&> onSubscriptionCollectAttempt;
    // The outcome of every subscription purchase.
    engine::Event<bool> onSubscriptionPurchaseComplete;

    // ---- the subscription economy ----
    int _goldenTicketUnlockLevel = 13;  // -1 switches the golden ticket off
    int _goldenTicketPopupUnlockLevel = 13;
    int _goldenTicketLapsedDays = 3;
    int _goldenTicketIntervalLevels = 5;
    int _goldenTicketDailyLimit = 5;
    float _goldenTicketServerPrice = 0.99f;
    int _dailyCoinAmount = 1000;
    int _dailyCoinAmountSilver = 325;
    int _dailyGemAmount = 120;
    int _dailyGemAmountSilver = 120;
    int _silverTicketUnlockLevel = 375;
    float _pointMultiplier = 2.0f;
    int _freeTrialDaysGolden = 3;
    int _freeTrialDaysSilver = 3;

    int getGoldenTicketUnlockLevel() const { return _goldenTicketUnlockLevel; }
    int getGoldenTicketPopupUnlockLevel() const { return _goldenTicketPopupUnlockLevel; }
    int getGoldenTicketLapsedDays() const { return _goldenTicketLapsedDays; }
    int getGoldenTicketIntervalLevels() const { return _goldenTicketIntervalLevels; }
    int getGoldenTicketDailyLimit() const { return _goldenTicketDailyLimit; }
    float getGoldenTicketServerPrice() const { return _goldenTicketServerPrice; }
    int getDailyCoinAmount() const { return _dailyCoinAmount; }
    int getDailyCoinAmountSilver() const { return _dailyCoinAmountSilver; }
    int getDailyGemAmount() const { return _dailyGemAmount; }
    int getDailyGemAmountSilver() const { return _dailyGemAmountSilver; }
    int getSilverTicketUnlockLevel() const { return _silverTicketUnlockLevel; }
    float getPointMultiplier() const { return _pointMultiplier; }
    int freeTrialDaysGolden() const { return _freeTrialDaysGolden; }
    int freeTrialDaysSilver() const { return _freeTrialDaysSilver; }
    bool freeTrialEnabledGolden() const { return _freeTrialDaysGolden > 0; }
    bool freeTrialEnabledSilver() const { return _freeTrialDaysSilver > 0; }
    bool EconUpdated() const { return econUpdated; }

    // ---- class-wide ----
    // The device's UTC time of the last state request; the earliest date until one.
    static inline engine::DateTime lastServerCall{};
    static inline bool initialized = false;

    ~SubscriptionHandler() override;

    // The base start, then Initialize.
    void AwakeLogic() override;
    // Once per run: the store's subscription listeners, the cache, the expiry
    // ticker, "OnServerResponded" and the player's two active flags.
    void Initialize();

    // Asks for the economy and the records (reachable, a player id, 30 s since the last).
    void GetSubscription();
    void OnServerResponded(const Notification& notification);
    // A scene loaded: asks again for a lapsed record of a player who paid before.
    void UpdateOnSceneChanged();
    // The expiry and renewal check (every 30 frames).
    void UpdateNextSubscription();
    // The store delivered a subscription purchase.
    void ProcessPurchase(const NativePurchase& purchase);
    void PurchaseFailed(const NativePurchase& purchase);
    // The back-end's answer to the registration of `purchase`: its record is granted.
    void OnRegistrationAnswer(const NativePurchase& purchase, const std::shared_ptr<engine::Json>& answer);
    // Asks the back-end to mark today's reward of the ticket collected.
    void CollectSubscription(SubScriptionType type);
    void OnCollectAnswer(const std::shared_ptr<engine::Json>& answer);

    bool IsActive(SubScriptionType type) const;
    bool CanCollect(SubScriptionType type) const;
    SubscriptionModel* getCurrentModel(SubScriptionType type) const;
    SubscriptionModel* GetSubByPackage(SubScriptionType type) const { return getCurrentModel(type); }
    // The golden record, then the silver one, each when present.
    std::vector<SubscriptionModel*> eitherSubscription() const;
    // The first subscription package whose sale price is the server price.
    std::shared_ptr<engine::Json> GetCurrentPromoSubscriptionPack() const;
    int GetGemsForSubscribedPackageName(const std::string& sku) const;
    int GetGemsForCurrentSubscription() const;

    void SaveSubscription();
    void LoadCurrentSubscription();

    // One of the six subscription products of the product configuration.
    static bool PackageNameIsValid(const std::string& sku);
    static std::string GetPlatform() { return "android"; }
    static std::string GetBucket();

    // The two shapes of the state answer.
    void ReadVersion1(const engine::Json& answer);
    void ReadVersion2(const engine::Json& answer);

    static void Register();
    static void ResetStatics();

protected:
    void OnDestroy() override;

private:
    void OnStateAnswer(const std::shared_ptr<engine::Json>& answer);
    void ReadBucketKeys(const engine::Json& bucket, bool golden);
    void PriceCheck(float price);
    void ReadTrial(const engine::Json& trial, bool golden);
    void UpdateSubData(const engine::Json& holder, bool golden);
    void UpdateSubscriptionModel(const engine::Json& record);
    std::shared_ptr<SubscriptionModel>* SlotOf(SubScriptionType type);
    const std::shared_ptr<SubscriptionModel>* SlotOf(SubScriptionType type) const;
    void AlreadyGranted(const NativePurchase& purchase, const engine::Json& record);

    bool listening_ = false;
    bool listenersAdded_ = false;
    // Registrations whose answer is still out, and whether a state request waits for them.
    int registrationsInFlight_ = 0;
    double registrationSentAt_ = 0;
    bool stateAfterRegistration_ = false;
};
