#pragma once
// Opened by the quiz controller after a wrong answer with no free life: buy a
// life with gems and go on, or end the quiz.
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class ZBLLossAversionPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/ZBLLossAversionPopup";

    engine::Ref<engine::Button> keepPlayingButton;
    engine::Ref<engine::Button> noThanksButton;
    // The gem price on the keep-playing button.
    engine::Ref<engine::Text> costText;

    // Buys the life and continues with the replacement question; short of
    // gems the gem store opens instead and the popup stays.
    void OnKeepPlayingClicked();
    // The quiz continues without a life, which ends it.
    void OnNoThanksClicked();

    static void BuildTemplate(engine::GameObject& root);
    static void Register();
};
