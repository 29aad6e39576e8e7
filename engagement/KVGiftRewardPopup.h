#pragma once
// The gift popup: a closed box with the number of rewards inside. A tap on
// the box grants the gift (unless the caller already did) and reveals the
// rewards one by one; after the last one the popup closes itself.
#include <string>
#include <vector>

#include "engine/runtime/Event.h"
#include "framework/economy/GiftReward.h"
#include "framework/economy/GiftRewardSource.h"
#include "ui/currency/GiftRewardUIParams.h"
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class GiftRewardUI;

class KVGiftRewardPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/KVGiftRewardPopup";
    static constexpr const char* kOpenGiftSound = "OpenGift";
    static constexpr const char* kClosedBoxSprite = "UI/Gifts/gift_box_closed";

    engine::Ref<engine::Button> closedGiftBox;
    engine::Ref<engine::Text> tapToOpen;
    engine::Ref<engine::GameObject> rewardsGroup;
    engine::Ref<GiftRewardUI> giftRewardUi;
    // The box was tapped.
    engine::Event<> OnGiftBoxOpened;
    // The popup closed.
    engine::Event<> OnGiftBoxCollected;

    // Draws a gift of the source; the popup grants it when the box opens.
    void Setup(GiftRewardSource rewardSource);
    // Shows rewards the caller has already granted.
    virtual void Setup(const std::vector<GiftReward>& rewards, GiftRewardSource rewardSource,
                       std::function<void()> tourneyTierChangeAni);
    virtual void SetupRewards(const std::vector<GiftReward>& rewards, GiftRewardSource rewardSource,
                              bool postCollectLogic);
    virtual void Close();

    void SetupUI(int rewardCount);
    void OnClick_GiftBox();

    // The reveal views the popup made for its gift, in order.
    const std::vector<GiftRewardUIParams>& RewardViews() const { return views_; }

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    // The dimmed screen, the closed box with its tap-to-open label and the
    // rewards group holding the reveal widget made from `revealTemplate`.
    static void BuildLayout(engine::GameObject& root, KVGiftRewardPopup& popup, const std::string& revealTemplate);

private:
    std::vector<GiftRewardUIParams> views_;
    int boxListener_ = 0;
    bool closing_ = false;
};
