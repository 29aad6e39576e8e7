#pragma once
// The freebies ladder of the main quiz title: during a period the "frbs" knob
// sets, players from its unlock level on claim a list of free and discounted
// offers strictly one after another. The claim index lives in the plain
// preference store and is saved as soon as a claim is granted, so a claim
// cannot be taken twice by closing the app during its payout.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app/Singletons.h"
#include "engine/json/JsonFwd.h"
#include "engine/text/DateTime.h"
#include "offers/common/OfferPurchaseListeners.h"
#include "store/purchases/TrackerPurchasePoints.h"

class MXRWindow;
class Notification;
class PurchaseModel;

// One offer of the ladder.
struct ZBLFreebiesData {
    std::string Icon;
    int Discount = 0;
    // Empty: the offer is free.
    std::string PackageID;
    // The regular coin pack whose price is shown struck; empty hides it.
    std::string CreditPackageID;
    int CoinAmount = 0;
    int GemAmount = 0;
    bool Free() const { return PackageID.empty(); }
};

class ZBLFreebiesManager : public MonoSingleton<ZBLFreebiesManager> {
public:
    static constexpr const char* kTemplatePath = "Managers/ZBLFreebiesManager";
    static constexpr const char* kOffersPath = "game/Zorbalee/config/FreebiesOffers";
    static constexpr const char* kUnlockIndexKey = "ZBLFreebieUnlockIndex";
    static constexpr const char* kSyncMessage = "OnServerSync";
    static constexpr const char* kKnob = "frbs";
    static constexpr const char* kSource = "Freebies";
    static constexpr const char* kTitle = "FREEBIES";
    static constexpr const char* kStartMessage = "Freebies are here! Get free coins, gems and special discounts now!";
    static constexpr const char* kEndMessage =
        "Freebies are almost gone! Claim your free coins and gems before they go away!";

    std::vector<ZBLFreebiesData> freebiesData;
    int FreebiesCount() const { return static_cast<int>(freebiesData.size()); }
    // The popup was opened in this run.
    bool ShowedPopup = false;
    TrackerPurchasePoints trackerPurchasePoint = TrackerPurchasePoints::Freebies_automated;
    // The open popup's result handler.
    std::function<void(bool)> OnPurchaseAttemptResult;
    int durationDays = 0;
    int unlockLevel = 10;
    engine::DateTime startTime{};
    engine::DateTime expireTime{};

    bool Available() const;
    int UnlockedIndex() const;
    std::string GetRemainTimeString() const;
    // "{0}d {1}h" and the like for a span; the parts at 0 are empty.
    static std::string RemainTimeText(engine::TimeSpan left);

    // Records the purchase point, marks the popup shown and opens ZBLFreebiesPopup.
    MXRWindow* ShowPopup(TrackerPurchasePoints purchasePoint);

    const ZBLFreebiesData* CurrentUnlockedFreebiesData() const { return GetZBLFreebiesData(UnlockedIndex()); }
    const ZBLFreebiesData* GetZBLFreebiesData(int index) const;
    void UnlockNextFreebie();

    // Claims the offer at the index: a free one at once, a paid one through the store.
    void TryPurchase();
    // Grants a free offer, moves the index on and saves it, then tells the popup.
    void OnPurchaseSuccess();
    void OnPurchaseFail();
    void OnPurchaseCompleted(const PurchaseModel& model);
    void OnPurchaseFailure(const PurchaseModel& model);

    void OnServerSync(const Notification& notification);
    void ApplyKnob(const engine::Json& knobs);
    void CheckExpiration();
    void SetNotification();
    void PostStartNotif(engine::DateTime when);
    void PostEndNotif(engine::DateTime when);

    // ---- developer tools: the notices in 10 seconds ----
    void HackSendStartNotification();
    void HackSendEndNotification();

    // The offer list of a packaged record; offers that do not read are left out.
    static std::vector<ZBLFreebiesData> ParseOffers(const engine::Json& record);
    // The local price of a package, or none when it is not in the catalogue.
    static std::optional<std::string> LocalPriceOf(const std::string& packageId);

    void InitMonoSingleton() override;
    static void Register();

protected:
    void OnDestroy() override;

private:
    OfferPurchaseListeners purchases_;
    // Set when the store reports a failure while the claim is being started.
    bool failureReported_ = false;
};
