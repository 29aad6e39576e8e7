#pragma once
// The gem sale: a one-time offer of the main title's gem package between a
// start and an end date sent in the knobs, from an unlock level on, ended for
// good by its purchase. The knob is applied at the first server sync of a run
// only; the dates and the bought flag live in the plain preference store.
#include <functional>
#include <memory>
#include <optional>

#include "core/app/Singletons.h"
#include "engine/runtime/Event.h"
#include "engine/text/DateTime.h"
#include "store/purchases/PurchaseModel.h"
#include "store/purchases/TrackerPurchasePoints.h"
#include "offers/common/OfferPurchaseListeners.h"

class Notification;

class ZBLGemSaleController : public MonoSingleton<ZBLGemSaleController> {
public:
    static constexpr const char* kPurchasedKey = "pref_gem_sale_purchased";
    static constexpr const char* kStartKey = "pref_gem_sale_start";
    static constexpr const char* kEndKey = "pref_gem_sale_end";
    static constexpr const char* kPackageFragment = "id_gem_sale1";
    static constexpr const char* kSyncMessage = "OnServerSync";

    int unlockLevel = 10;
    // The earliest date means unset.
    engine::DateTime startTime{};
    engine::DateTime endTime{};
    // Told true after a completed sale purchase, false after a failed one.
    engine::Event<bool> OnPurchaseAttemptResult;
    // Where the next sale purchase was started from; the popup path and the
    // between-questions screen write it.
    static inline TrackerPurchasePoints purchasePoint = TrackerPurchasePoints::Unknown;

    bool IsActive() const;
    // The first special package whose id holds the sale's id; cached once found.
    const PurchaseModel* GemSalePackage();
    // The end minus the game clock's local now.
    engine::TimeSpan TimeRemaining() const;

    // Opens ZBLGemSalePopup while the sale runs. It answers false whether or
    // not the popup opened, which lets the popup queue's last tier go on.
    bool TryShowGemSalePopup();

    // The price written crossed out: the sale price rounded up, times 1.5,
    // rounded up again, less one cent.
    static double TrueValue(double salePrice);

    // Applies the "gem_sal" knob once, then stops listening.
    void OnServerSync(const Notification& notification);
    void ApplyKnob(const engine::Json& knobs);
    bool KnobApplied() const { return knobApplied_; }

    void OnPurchaseCompleted(const PurchaseModel& model);
    void OnPurchaseFailure(const PurchaseModel& model);

    void InitMonoSingleton() override;
    void OnDestroy() override;

    static void ResetStatics() { purchasePoint = TrackerPurchasePoints::Unknown; }
    static void Register();

private:
    void LoadDates();
    std::optional<PurchaseModel> package_;
    bool knobApplied_ = false;
    OfferPurchaseListeners purchases_;
};
