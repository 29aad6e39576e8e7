#pragma once
// Opened by the quiz controller after a right question-of-the-day answer:
// shows the prize, pays it on COLLECT with the coins or gems flying to their
// counter, then either offers the bonus question (after the first question)
// or ends the question of the day. It has no close control, so the end always
// goes through the manager's Complete.
#include <string>

#include "trivia/quiz/ZBLEcon.h"
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class GridCoinCollectAnimationInstantiator;
class GemsCollectAnimationInstantiator;

class ZBLQotdRewardPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/ZBLQotdRewardPopup";

    engine::Ref<engine::Text> description;
    engine::Ref<engine::GameObject> rewardGroup;
    engine::Ref<engine::Text> rewardValue;
    engine::Ref<engine::Image> rewardImg;
    // The sprite names of the coin and the gem pictures.
    std::string coinSp = "shape/coin";
    std::string gemSp = "shape/gem";
    engine::Ref<engine::Button> collectButton;
    engine::Ref<engine::GameObject> bonusQuestionGroup;
    engine::Ref<engine::Button> bonusQuestionButton;
    engine::Ref<GridCoinCollectAnimationInstantiator> coinAnim;
    engine::Ref<GemsCollectAnimationInstantiator> gemAnim;
    bool isBonus = false;
    // The reward Init was given.
    ZBLReward reward;

    void Init(const ZBLReward& rewardToGive, bool bonus);
    void OnClick_Collect(const ZBLReward& collected);
    void SwitchToBonusQuestionState();
    void OnClick_BonusQuestion();
    void OnQOTDFinished();
    void Close();

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

private:
    // The animation ended: the bonus offer, or the end.
    void OnCollectAnimationDone();
};
