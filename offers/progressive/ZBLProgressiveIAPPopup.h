#pragma once
// The progressive sale's offer window: the current tier's coins (and gems
// where the title sells them) with their tier pictures, the free bonus, what
// the package is worth, a countdown refreshed every 30 frames and what the
// next tier brings; at the top tier a banner and a shine on the buy button.
// Before the first tier it previews the tier-1 package and cannot buy.
#include <string>

#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class Image;
class Text;
class TimeSpan;
}  // namespace engine
namespace engine::render {
class Sprite;
}
class CoinCurrencyCollectAnimationInstantiator;
class FrameSkipper;
class GemsCollectAnimationInstantiator;
class PurchaseModel;
class ZBLProgressiveIAPHandler;

class ZBLProgressiveIAPPopup : public MXRWindow {
public:
    using TierPicture = std::shared_ptr<const engine::render::Sprite>;
    static constexpr const char* kTemplatePath = "Prefabs/Windows/ZBLProgressiveIAPPopup";
    // Seconds the coins take to land before the window closes.
    static constexpr float kCollectSeconds = 1.5f;

    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::Text> gemText;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Text> freeText;
    engine::Ref<engine::Text> valueText;
    engine::Ref<engine::Text> timeRemainingText;
    engine::Ref<engine::Text> nextTierText;
    engine::Ref<engine::Image> coinImage;
    engine::Ref<engine::Image> gemImage;
    TierPicture coinLowSprite, coinMedSprite, coinMaxSprite;
    TierPicture gemLowSprite, gemMedSprite, gemMaxSprite;
    engine::Ref<engine::GameObject> gemGroup;
    engine::Ref<engine::GameObject> coinGroup;
    engine::Ref<engine::GameObject> maxValueGroup;
    engine::Ref<engine::GameObject> purchaseButtonShine;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> purchaseButton;
    engine::Ref<CoinCurrencyCollectAnimationInstantiator> coinAnimation;
    engine::Ref<GemsCollectAnimationInstantiator> gemAnimation;
    engine::Ref<FrameSkipper> frameSkipper;

    std::shared_ptr<PurchaseModel> currentModel;
    bool supportsGems = true;
    // No tier reached yet: the tier-1 package is shown and cannot be bought.
    bool previewOnly = false;

    void SetupUI();
    void UpdateTimerText();
    void OnClickPurchase();
    void OnPurchaseResult(bool purchased);
    void Close();

    // "$0.00" of ceiling((1 + bonus) x price) - 0.01.
    static std::string ValueText(float bonus, float salePrice);
    // "Deal ends in {d}d {h}h {m}m".
    static std::string CountdownText(const engine::TimeSpan& left);
    // The next-tier line for `remaining` levels and the top bonus.
    static std::string NextTierText(int topBonusPercent, int remaining);
    static std::string MaxValueText();

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The failure message's OK: the offer again, as a flyout.
    static void ReopenAsFlyout();
    bool closing_ = false;
};
