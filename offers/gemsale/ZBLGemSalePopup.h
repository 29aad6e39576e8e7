#pragma once
// The gem sale's window: the "50%" badge, the gem pile and gems, the
// crossed-out true value and the price on a buy button that checks the
// connection first. A purchase counts the gems in and then closes it; a
// failure shows its message and gives both buttons back.
#include <string>

#include "store/purchases/PurchaseModel.h"
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class GemsCollectAnimationInstantiator;
class UGUINetworkedButton;

class ZBLGemSalePopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/ZBLGemSalePopup";

    engine::Ref<engine::Text> pctFreeText;
    engine::Ref<engine::Text> gemAmountText;
    engine::Ref<engine::Text> trueValueText;
    engine::Ref<engine::Text> purchaseButtonText;
    engine::Ref<UGUINetworkedButton> purchaseButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<GemsCollectAnimationInstantiator> gemAnimator;
    PurchaseModel package;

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
    int resultToken_ = 0;
    bool closeDue_ = false;
};
