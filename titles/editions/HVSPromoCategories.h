#pragma once
// The religious edition's special categories: every won promo quiz ends on
// the promo's window, entry from it is free, the promo's proxy event stays out
// of the event buttons and lists, and the lobby has its own promo button.
#include <memory>
#include <string>

#include "events/trivia/ZBLPromoCategoriesHandler.h"
#include "events/trivia/ZBLPromoCategoriesPopup.h"
#include "events/trivia/ZBLPromoCategoriesProxyEventHandler.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class FrameSkipper;
class Notification;

class HVSPromoCategoriesHandler : public ZBLPromoCategoriesHandler {
public:
    static constexpr const char* kTemplatePath = "Managers/HVSPromoCategoriesHandler";

    void InitSpwaner() override { ZBLPromoCategoriesHandler::InitSpwaner(); }
    bool CanAddProxyEvent() override { return true; }
    bool ShouldShowEndOfQuiz(const std::string& /*quizCategory*/) const override { return true; }
};

class HVSPromoCategoriesProxyEventHandler : public ZBLPromoCategoriesProxyEventHandler {
public:
    bool IsEventHidden() override { return true; }
};

class HVSPromoCategoriesLobbyButton : public engine::Behaviour {
public:
    static constexpr const char* kLobbyPieceName = "HVSPromoCategoriesLobbyButton";
    static constexpr int kUpdateEveryFrames = 60;

    engine::Ref<engine::Button> playButton;
    engine::Ref<engine::Text> promoText;
    engine::Ref<engine::Image> promoImage;
    engine::Ref<FrameSkipper> updateLogicSkipper;

    void UpdateButton();
    void OnClick();
    void OnLocalize(const Notification& n);

    static void BuildTemplate(engine::GameObject& root);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool observing_ = false;
};

class HVSPromoCategoriesPopup : public ZBLPromoCategoriesPopup {
public:
    engine::Ref<engine::Text> giftProgressText;
    engine::Ref<engine::Text> collectButtonText;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Text> CategoryCompleteText;
    engine::Ref<engine::GameObject> progressBody;
    engine::Ref<engine::GameObject> completeBody;

    void SetupUI() override;
    void OnGemsRewardAnimComplete() override;
    void OnButtonClickLobby() override;
    void CloseButtonClicked() override;

    // A reward of the quiz just played is waiting to be collected.
    static bool RewardDue(const ZBLPromoCategoriesHandler& handler, const ZBLPromoCategory& promo);

    static void BuildTemplate(engine::GameObject& root);
};

namespace HVSPromoCategories {
constexpr const char* kPopupTemplatePath = "game/Halvesta/Prefabs/Windows/ZBLPromoCategoriesPopup";
void Register();
}  // namespace HVSPromoCategories
