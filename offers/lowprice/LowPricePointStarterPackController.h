#pragma once
// The low-price starter pack: a cheap first purchase of coins and gems, from
// a trigger level on, for a limited number of hours after its timer starts.
// The switch, level and duration come from the "s_p" knob at the first sync
// of every run (off until then); the timer lives in the plain preferences.
#include <optional>

#include "core/app/Singletons.h"
#include "engine/runtime/Event.h"
#include "engine/text/DateTime.h"
#include "store/purchases/PurchaseModel.h"
#include "store/purchases/TrackerPurchasePoints.h"
#include "offers/common/OfferPurchaseListeners.h"

class Notification;

class LowPricePointStarterPackController : public MonoSingleton<LowPricePointStarterPackController> {
public:
    static constexpr const char* kStartKey = "pref_low_price_starter_start_time";
    static constexpr const char* kEndKey = "pref_low_price_starter_end_time";
    static constexpr const char* kPurchasedKey = "PP_StarterPackPurchased";
    static constexpr const char* kPackageFragment = "id_low_price_point_starter_pack";
    static constexpr const char* kPortrait = "Starter_Pack_Cupcake";
    static constexpr const char* kPortraitReason = "Low Price Point Starter Pack";
    static constexpr const char* kSyncMessage = "OnServerSync";

    bool isEnabled = false;
    int triggerLevel = 3;
    float duration = 48;
    TrackerPurchasePoints purchasePoints = TrackerPurchasePoints::zorbalee_starterpack_199_1;
    engine::Event<bool> OnPurchaseAttemptResult;

    bool IsActive() const;
    const PurchaseModel* StarterPackPackage();
    // The first special package priced exactly 9.99.
    const PurchaseModel* ValuePackModel();
    // Starts the timer once the player is at the trigger level; never restarts it.
    void SetTimePrefs();
    engine::TimeSpan GetTimeRemaining();
    // "Expires in HH:MM:SS", the hours not capped at 24.
    std::string ExpiresText();

    // Opens LowPricePointStarterPackPopup while active in the game scene,
    // unless the store is overlaid; true when it was asked to open.
    bool TryShowPopup();

    void OnServerSync(const Notification& notification);
    void ApplyKnob(const engine::Json& knobs);
    bool KnobApplied() const { return knobApplied_; }
    void OnPurchaseCompleted(const PurchaseModel& model);
    void OnPurchaseFailure(const PurchaseModel& model);

    void InitMonoSingleton() override;
    void OnDestroy() override;
    static void Register();

private:
    std::optional<PurchaseModel> package_;
    std::optional<PurchaseModel> valuePackage_;
    bool knobApplied_ = false;
    OfferPurchaseListeners purchases_;
};
