#pragma once
// One row of the freebies ladder: its number, discount, reward icon and
// amounts, its buy button (a plain one for free offers, one that checks the
// connection for paid ones) with the price, and the lock over it until it is
// the row to claim.
#include <functional>
#include <string>

#include "engine/object/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine
struct ZBLFreebiesData;

class ZBLFreebiesItem : public engine::Behaviour {
public:
    static constexpr const char* kFreeTemplate = "Prefabs/Freebies/ZBLFreebiesItem";
    static constexpr const char* kPaidTemplate = "Prefabs/Freebies/ZBLFreebiesNetItem";

    engine::Ref<engine::Text> titleTxt;
    engine::Ref<engine::Text> discountTxt;
    engine::Ref<engine::Image> rewardIcon;
    engine::Ref<engine::Text> singltRewardAmountTxt;
    engine::Ref<engine::GameObject> multipleRewardAmountRoot;
    engine::Ref<engine::Text> multipleCoinRewardAmountTxt;
    engine::Ref<engine::Text> multipleGemRewardAmountTxt;
    // A plain button, or the networked one of the paid rows.
    engine::Ref<engine::Button> purchaseBtn;
    engine::Ref<engine::Text> priceTxt;
    engine::Ref<engine::GameObject> previousPriceTxt;
    engine::Ref<engine::Text> previousPriceLabel;
    engine::Ref<engine::GameObject> locker;
    engine::Ref<engine::GameObject> particleGo;

    void UpdateUI(const ZBLFreebiesData& data, int offerIndex, bool unlocked, std::function<void(bool)> onClick,
                  bool unlockAnimation);
    // The sparkle shows only while the scroller is taller than it plus 0.3.
    void CheckOfftheScrollerRect(const engine::RectTransform& scroller);
    bool Interactable() const;
    void SetInteractable(bool on);
    bool Unlocking() const { return static_cast<bool>(unlock_); }

    static void BuildTemplate(engine::GameObject& root, bool networked);
    static void Register();

protected:
    void OnDestroy() override;

private:
    void Unlock();
    std::function<void(bool)> onClick_;
    engine::Sequence unlock_;
};
