#pragma once
// Opened by the quiz controller after a wrong question-of-the-day answer:
// OK ends the question of the day and goes back to the lobby.
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class ZBLQotdIncorrectPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/ZBLQotdIncorrectPopup";

    engine::Ref<engine::Button> okButton;

    void OnClick_OK();

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Awake() override;
};
