#pragma once
// A rewarded-video button placed inside another screen: "+25" with a play
// mark; a watched video shows a thank-you panel whose collect button pays the
// coins (they fly into the balance when the screen has a coin animation), a
// video not finished shows a sorry panel, and a missing connection or video
// opens the widget's own message popup.
//
// The widget acts on a video result only while a video it started itself is
// under way, and then once.
#include <functional>
#include <string>

#include "engine/object/Component.h"
#include "engine/text/Decimal.h"
#include "services/AdEntryTag.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class GridCoinCollectAnimationInstantiator;
class KVMessagePopup;
class Notification;
class UGUINetworkedButton;

class KVRewardedVideoUI : public engine::Behaviour {
public:
    static constexpr const char* kTemplatePath = "Prefabs/UI/KVRewardedVideoUI";

    engine::Ref<engine::GameObject> group_start;
    engine::Ref<engine::Text> desc_text;
    engine::Ref<UGUINetworkedButton> Button_FreeHint;
    engine::Ref<engine::GameObject> group_sorry;
    engine::Ref<UGUINetworkedButton> Button_WatchAnother;
    engine::Ref<engine::Button> Button_Close_Sorry;
    engine::Ref<engine::GameObject> group_success;
    engine::Ref<engine::Button> Button_CollectHint;
    bool hideTextWhileCollecting = false;
    engine::Ref<engine::Text> message_thankYou;
    engine::Ref<GridCoinCollectAnimationInstantiator> coinsAnim;
    engine::Ref<engine::Text> coin_amount;
    engine::Ref<KVMessagePopup> localPopup;
    engine::Decimal reward;
    AdEntryTag initTag = AdEntryTag::unknown;
    std::string freeCoinEventName = "Default:KVRewardedVideoUI";
    std::function<void()> completeCallback;

    void InitWithTag(AdEntryTag tag, const std::string& eventName);
    void SetUp();
    void OnFreeHintClick(bool connected);
    void OnVideoResponse(const Notification& notification);
    void OnCollectClicked();
    void CloseSorry();
    void DoCompleteCallback();
    bool VideoUnderWay() const { return videoUnderWay_; }

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowLocalPopup(const std::string& title, const std::string& message, const std::string& button);
    bool videoUnderWay_ = false;
};
