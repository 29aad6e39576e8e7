#pragma once
// The phrase title's promo window and lobby button. The window shows the
// promo's progress towards its gem reward; from the lobby its CONTINUE starts
// a promo level for free, after a level it shows the level's outcome, and once
// the reward is due it collects the gems and returns to normal play.
#include <memory>
#include <string>

#include "events/trivia/ZBLPromoCategoriesPopup.h"
#include "core/util/FrameSkipper.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class Notification;
class OMBPromoCategoriesGameplayState;

class OMBPromoCategoriesPopup : public ZBLPromoCategoriesPopup {
public:
    static constexpr const char* kTemplatePath = "game/Ombrisa/Prefabs/Windows/ZBLPromoCategoriesPopup";
    static constexpr const char* kNoPromoError =
        "OMBPromoCategoriesPopup attempted to show & SetupUI without a currentPromo! Closing window!";

    engine::Ref<engine::GameObject> gameplayProgressBar;
    engine::Ref<engine::Text> rewardButtonText;
    engine::Ref<engine::Text> bannerText;
    engine::Ref<engine::Text> progressBarText;
    // The running promo level when the window opened over one.
    std::shared_ptr<OMBPromoCategoriesGameplayState> promoState;

    int entryCost() const override;
    ZBLPromoCategoriesHandler* PromoHandler() const override;
    void SetupUI() override;
    void OnRewardButtonClicked() override;
    void OnGemsRewardAnimComplete() override;
    void OnButtonClickedCatSelectMenu() override;
    engine::Routine WaitForCoinAnimation() override;
    void CloseButtonClicked() override;
    virtual void PlayPromoCategory();

    // The window after a wrong answer.
    void SetupAsLevelFailure();

    // The reward of the level just played is waiting to be collected.
    bool RewardDue() const;

    static void BuildTemplate(engine::GameObject& root);
};

class OMBPromoCategoriesLobbyButton : public FrameSkipper {
public:
    static constexpr const char* kLobbyPieceName = "OMBPromoCategoriesLobbyButton";
    static constexpr int kUpdateEveryFrames = 60;

    engine::Ref<engine::Button> playButton;
    engine::Ref<engine::Text> promoText;
    engine::Ref<engine::Image> promoImage;

    void UpdateButton();
    void OnClick();
    void OnLocalize(const Notification& n);
    bool Shown() const { return shown_; }

    static void BuildTemplate(engine::GameObject& root);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool observing_ = false;
    bool shown_ = false;
};

namespace OMBPromoCategories {
// The handler's manager template, the window, the lobby button, the proxy
// event class, the promo controller's type and message handlers.
void Register();
}  // namespace OMBPromoCategories
