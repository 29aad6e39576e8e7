#pragma once
// The appreciation pack's window: first four gift boxes to pick from (the
// picked one always reveals "3X"), then the sale itself with its coins, its
// price on a buy button that checks the connection, the "3X MORE!" line, the
// struck value and the sale's countdown. A reopening in the same sale goes
// straight to the sale.
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine
class GridCoinCollectAnimationInstantiator;
class TimerText;
class UGUINetworkedButton;

// One gift box: its button with the closed-box picture and the label it reveals.
class AppreciationGift : public engine::Behaviour {
public:
    engine::Ref<engine::Button> giftButton;
    engine::Ref<engine::Image> giftImage;
    engine::Ref<engine::Text> valueText;
    engine::Ref<engine::CanvasGroup> valueCanvas;
};

class KVAppreciationPackPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/KVAppreciationPackPopup";
    static constexpr const char* kSelectSound = "SelectGift";
    static constexpr const char* kOpenSound = "OpenGift";
    static constexpr const char* kClosedBoxArt = "UI/Offers/gift_box";
    static constexpr const char* multiplierValueDisplay = "3X";
    static constexpr int multiplierValue = 3;

    std::vector<std::string> multiplierValuesNotChosen{"1.5X", "2X", "2.5X"};
    engine::Ref<engine::GameObject> giftGroup;
    engine::Ref<engine::GameObject> purchaseGroup;
    std::string openBoxSp = "UI/Offers/gift_box_open";
    std::vector<engine::Ref<AppreciationGift>> rewardButtonsArray;
    engine::Ref<engine::Text> buyBtnTxt;
    engine::Ref<engine::Text> valueTxt;
    engine::Ref<engine::Text> multiplierTxt;
    engine::Ref<engine::Text> descriptionTxt;
    engine::Ref<engine::Text> limitedTimeText;
    engine::Ref<engine::Button> CloseBtn;
    engine::Ref<UGUINetworkedButton> BuyBtn;
    engine::Ref<TimerText> timer;
    engine::Ref<GridCoinCollectAnimationInstantiator> coinsAnimControl;

    void OnRewardButtonClick(AppreciationGift& clicked);
    void SetupPurchasePopup();
    void OnBuyClicked(bool connected);
    void OnPurchaseAttemptResult(bool result);
    void Close();

    // "$" and the package's price rounded up, times three, less a cent.
    static std::string ValueText(float salePrice);

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void StopListening();
    void ShowGiftView();
    engine::Sequence reveal_;
    bool listening_ = false;
};
