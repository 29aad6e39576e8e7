#pragma once
// The waterfall sale's window, "SUPER SALE": the gems of the step's gem pack,
// that pack's struck value, the sale price on a buy button that checks the
// connection first and a countdown of the offer's minutes. A purchase counts
// the gems in and closes it; the manager handles failures.
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class GemsCollectAnimationInstantiator;
class TimerText;
class UGUINetworkedButton;

class KVWaterfallSalePopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/KVWaterfallSalePopup";

    engine::Ref<engine::Text> titleTxt;
    engine::Ref<engine::Text> buyBtnTxt;
    engine::Ref<engine::Text> valueTxt;
    engine::Ref<engine::Text> descriptionTxt;
    engine::Ref<engine::Button> CloseBtn;
    engine::Ref<UGUINetworkedButton> BuyBtn;
    engine::Ref<TimerText> timer;
    engine::Ref<GemsCollectAnimationInstantiator> gemAnimControl;

    void SetupPopup();
    void OnBuyClicked(bool connected);
    void AnimateCoins(int gemsPurchased);
    void OnGemAnimFinished();
    void Close();

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void OnEnable() override;
};
