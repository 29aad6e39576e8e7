#pragma once
// The bundles popup: the header, the bundle items and a close button. It
// plays the coin, gem and golden-currency collect animations after a purchase
// and refreshes its items, and turns a failed purchase into "PURCHASE FAILED",
// whose OK brings the popup back.
#include <functional>
#include <memory>

#include "engine/routine/Routine.h"
#include "offers/common/OfferPurchaseListeners.h"
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine
class CurrencyCollectAnimationInstantiator;
class GridCoinCollectAnimationInstantiator;
class LimitedTimeBundlesHeader;
class LimitedTimeBundlesPackDisplayManager;
class PurchaseModel;

class LimitedTimeBundlesPopup : public MXRWindow {
public:
    static constexpr const char* kTypeName = "LimitedTimeBundlesPopup";
    static constexpr const char* kTemplatePath = "Prefabs/Windows/LimitedTimeBundlesPopup";
    // Seconds between the start of one collect animation and the next.
    static constexpr float kAnimationGap = 2;

    engine::Ref<LimitedTimeBundlesHeader> bundles_header;
    engine::Ref<engine::Transform> xfm_pack_container;
    engine::Ref<LimitedTimeBundlesPackDisplayManager> pack_display_manager;
    engine::Ref<engine::Button> button_close;
    engine::Ref<GridCoinCollectAnimationInstantiator> coinsAnimControl;
    engine::Ref<CurrencyCollectAnimationInstantiator> goldenCurrencyAnimControl;
    engine::Ref<CurrencyCollectAnimationInstantiator> gemCurrencyAnimControl;
    // What the opener runs once a purchase's animations have ended; the
    // religious edition's popup runs it.
    std::function<void()> animationsCompleteAction;

    // The set-up run when the window starts.
    virtual void Init();
    // The end of the purchase success sequence; the popup stays open.
    virtual void OnAnimFinished() {}
    void OnCloseClicked();

    void OnPurchaseCompleted(const PurchaseModel& purchase);
    void OnPurchaseFailed(const PurchaseModel& purchase);
    // A success sequence is playing.
    bool Celebrating() const { return celebrating_; }

    static void BuildTemplate(engine::GameObject& root);
    // The card, the close button and the three collect views under `root`;
    // returns the card.
    static engine::GameObject& BuildFrame(engine::GameObject& root, LimitedTimeBundlesPopup& popup, float height);
    static void Register();

protected:
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    // Hears the purchases and wires the close button.
    void Listen();
    // Opening resets the levels since the popup and counts one showing, saved.
    void CountShowing();

private:
    engine::Routine SuccessSequence(std::shared_ptr<PurchaseModel> purchase);
    OfferPurchaseListeners listeners_;
    bool listening_ = false;
    bool celebrating_ = false;
};
