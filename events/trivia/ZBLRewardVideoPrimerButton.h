#pragma once
// One reward card's watch button in the primer's window: collected, the
// current one (it listens for the video's answer) or locked (grey, a tap only
// explains). The current button shows the video through the ad road.
#include "engine/base/Math.h"
#include "engine/object/Component.h"

namespace engine {
class Text;
}  // namespace engine
struct Notification;
class UGUINetworkedButton;
class ZBLRewardVideoPrimerPopup;

class ZBLRewardVideoPrimerButton : public engine::Behaviour {
public:
    static constexpr const char* kVideoResponse = "OnVideoResponse";
    static constexpr float kToolTipDuration = 3.5f;

    engine::Ref<UGUINetworkedButton> rewardButton;
    engine::Ref<engine::Text> watchText;
    engine::Ref<engine::GameObject> lockIcon;
    engine::Ref<engine::GameObject> watchContainer;
    engine::Ref<engine::GameObject> collectedText;
    engine::Ref<ZBLRewardVideoPrimerPopup> popup;
    bool isLocked = false;

    void UpdateButton(int buttonIndex, ZBLRewardVideoPrimerPopup* rvpPopup);
    void WatchButtonClicked(bool connected);
    void OnVideoResponse(const Notification& notification);
    void UnlockRewardButton();

    bool Listening() const { return observing_; }
    int ButtonIndex() const { return buttonIndex_; }

    static void Register();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Observe();
    void StopObserving();
    void Tint(const engine::Color& colour);
    void RememberColours();
    engine::Color faceColour_ = engine::Color::white();
    engine::Color textColour_ = engine::Color::white();
    bool coloursKept_ = false;
    int buttonIndex_ = -1;
    bool observing_ = false;
};
