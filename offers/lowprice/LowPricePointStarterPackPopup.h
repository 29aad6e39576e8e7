#pragma once
// The low-price starter pack's window: its countdown, the "5X VALUE!" line,
// the pack's coins and gems, the crossed-out value price and the price on a
// buy button that checks the connection first. It is a frame skipper (the
// countdown polls) beside the plain window component on the same root. A
// purchase counts the coins, then the gems in, and then closes it.
#include "core/util/FrameSkipper.h"
#include "store/purchases/PurchaseModel.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class GemsCollectAnimationInstantiator;
class GridCoinCollectAnimationInstantiator;
class UGUINetworkedButton;

class LowPricePointStarterPackPopup : public FrameSkipper {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/LowPricePointStarterPackPopup";
    static constexpr float kCountDelay = 0.5f;

    engine::Ref<engine::Text> timeRemainingText;
    engine::Ref<engine::Text> valueText;
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::Text> gemText;
    engine::Ref<engine::Text> trueValueText;
    engine::Ref<engine::Text> buttonText;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<UGUINetworkedButton> purchaseButton;
    engine::Ref<GridCoinCollectAnimationInstantiator> coinAnimator;
    engine::Ref<GemsCollectAnimationInstantiator> gemAnimator;
    PurchaseModel package;
    int valueMultiplier = 5;

    void UpdateTimer();
    void OnPurchaseButtonClicked(bool connected);
    void OnPurchaseAttemptResult(bool result);
    void Close();

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetButtonsInteractable(bool on);
    void StopListening();
    void PlayGems();
    int resultToken_ = 0;
    bool closeDue_ = false;
};
