#pragma once
// The free-video offer for coins or gems: the free-hint window with a gem form
// (its own picture, banner and texts, the gems flying into their balance) and
// a low-gems form that a quiz opens when the player runs short of gems.
#include "services/KVFreeHintPopup.h"

namespace engine {
class Image;
}  // namespace engine
class GemsCollectAnimationInstantiator;

class KVRewardedVideoPopup : public KVFreeHintPopup {
public:
    engine::Ref<GemsCollectAnimationInstantiator> myCollect;
    // Sprite names of the offer picture and the collect icon per currency.
    std::string freeCoinSprite;
    std::string freeGemSprite;
    std::string collectGemIcon;
    std::string collectCoinIcon;
    engine::Ref<engine::Image> freeCurrencyImage;
    engine::Ref<engine::Image> collectCurrencyImage;
    engine::Ref<engine::Text> bannerText;
    engine::Ref<engine::GameObject> lowGemPopup;
    engine::Ref<engine::GameObject> regularPromptPopup;
    engine::Ref<engine::Text> lowGemText;
    engine::Ref<UGUINetworkedButton> lowGemWatchButton;
    engine::Ref<engine::Button> lowGemCloseButton;
    bool isLowGems = false;

    void UpdateLogic() override;
    void SetUp() override;
    void OnVideoResponse(const Notification& notification) override;
    void OnCollectClicked() override;
    void CloseSorry() override;

    // Gems, in the low-gems form or the regular one, then the set-up.
    void InitAsLowGems(bool lowGems);

    // The window with this component and every panel, sprite and animation.
    static void BuildTemplate(engine::GameObject& root);
    // The same window with the plain free-hint component (coins only).
    static void BuildBaseTemplate(engine::GameObject& root);
    static void Register();

protected:
    void OnDisable() override;

private:
    void WireWatchButton(const engine::Ref<UGUINetworkedButton>& button);
    void SetUpGems();
};
