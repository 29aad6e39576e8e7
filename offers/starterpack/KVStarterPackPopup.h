#pragma once
// The starter pack's window: the chest, the coins, the countdown and the
// price on a buy button that checks the connection first. The first sight
// starts the countdown and marks the popup shown; a purchase switches ads off
// and counts the coins in before the window closes.
#include "engine/text/Decimal.h"
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class FrameSkipper;
class GridCoinCollectAnimationInstantiator;
class UGUINetworkedButton;

class KVStarterPackPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/KVStarterPackPopup";

    bool madePurchase = false;
    engine::Ref<UGUINetworkedButton> button;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Text> timeRemaining;
    engine::Ref<engine::Text> text_coins_amount;
    engine::Ref<engine::Text> text_purchase_price;
    engine::Ref<engine::Text> text_dollar_value;
    engine::Ref<GridCoinCollectAnimationInstantiator> coinAnimator;

    void OnPurchaseClicked(bool connected);
    void UpdateTimeRemaining();
    void OnPurchaseResponse(bool success, const engine::Decimal& coins);
    // After either message: the offer again while time remains, else the store.
    static void OnFailure();
    void Close();

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void OnEnable() override;
    void Update() override;

private:
    engine::Ref<FrameSkipper> skipper_;
    bool closeDue_ = false;
};
