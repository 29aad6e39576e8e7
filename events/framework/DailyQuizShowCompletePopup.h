#pragma once
// The end of today's episode: the final answer's result, the gem prize when
// it was right (COLLECT), else CONTINUE; either way back to the lobby.
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class GemsCollectAnimationInstantiator;

class DailyQuizShowCompletePopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/DailyQuizShowCompletePopup";
    engine::Ref<GemsCollectAnimationInstantiator> gemCollector;
    engine::Ref<engine::Text> resultText;
    engine::Ref<engine::GameObject> rewardSection;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Text> buttonText;
    engine::Ref<engine::Button> collectButton;
    bool canCollect = false;

    void ShowPopup(bool correct);
    void CollectOrContinue();
    void CloseWindow();

    static void BuildTemplate(engine::GameObject& root);

private:
    bool collecting_ = false;
};
