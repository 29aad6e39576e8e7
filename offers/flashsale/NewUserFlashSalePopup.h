#pragma once
// The flash sale's window: the pack's coins and gems, its "$19.99" value, the
// discount line, a countdown refreshed every 60 frames and the price on the
// buy button. A purchase counts the coins and the gems in from their old
// balances and closes the window once the coins land; a failure shows its
// message next (whose OK opens the sale again) and hides the window. Whenever
// the window hides it tells the sale's handler. The root carries a plain
// window component beside this one, which closes it.
#include "core/util/FrameSkipper.h"
#include "engine/object/Object.h"

namespace engine {
class Button;
class Text;
class TimeSpan;
}  // namespace engine
class CurrencyCollectAnimationInstantiator;
class GridCoinCollectAnimationInstantiator;
class MXRWindow;
class PurchaseModel;

class NewUserFlashSalePopup : public FrameSkipper {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/NewUserFlashSalePopup";
    static constexpr int kFramesBetweenCountdowns = 60;

    engine::Ref<engine::Text> coinRewardText;
    engine::Ref<engine::Text> gemRewardText;
    engine::Ref<engine::Text> discountText;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Text> valueText;
    engine::Ref<engine::Text> timeRemainingText;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> buyButton;
    engine::Ref<GridCoinCollectAnimationInstantiator> coinAnimator;
    engine::Ref<CurrencyCollectAnimationInstantiator> gemAnimator;

    void BuyButtonPressed();
    void OnPurchaseResponse(bool success, const PurchaseModel* model);
    void UpdateTimeRemaining();
    void CloseButtonPressed();
    // The failure message's OK: the sale again.
    static void OnFailure();

    // "$19.99" above the localised "VALUE".
    static std::string ValueLine();
    static std::string DiscountLine();
    // The countdown as the window shows it: "{d}d {h}h {m}m", "00:00" at zero.
    static std::string CountdownText(const engine::TimeSpan& left);

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    MXRWindow* Window();
    void ShowTimeLeft();
    bool counting_ = false;
    bool closeDue_ = false;
};
