#pragma once
// The piggy bank's window: the banked gems, the percent and its fill, the pig,
// the description and the price on a buy button that checks the connection
// first. While a purchase runs it cannot be closed; a completed one counts the
// gems in and closes, a failure or no connection shows its message and closes.
#include <array>
#include <functional>

#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class GemsCollectAnimationInstantiator;
class UGUINetworkedButton;

class ZBLPiggyBankPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/ZBLPiggyBankPopup";
    static constexpr float kCollectDelay = 1.5f;

    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Text> description;
    engine::Ref<UGUINetworkedButton> buyBtn;
    engine::Ref<engine::Text> buyBtnTxt;
    engine::Ref<engine::Text> percentTxt;
    engine::Ref<engine::Image> fillMaskPercentProgressBar;
    engine::Ref<engine::Text> gemAmountTxt;
    std::array<engine::Ref<engine::GameObject>, 3> piggyIcons;
    engine::Ref<GemsCollectAnimationInstantiator> gemAnimation;
    std::function<void()> OnPopupClosed;

    static std::string DefaultText();
    static std::string FullText();

    // Fills the window from the bank.
    void Refresh();
    void OnClickBuy(bool connected);
    void OnPurchaseAttemptResult(bool success);
    void Close();

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void StopListening();
    void ShowMessage(bool offline);
    int resultToken_ = 0;
};
