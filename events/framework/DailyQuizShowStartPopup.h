#pragma once
// The daily quiz show's start popup, opened by the quiz controller on the
// first show entry of a day: PLAY opens the board, the cross the lobby.
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class DailyQuizShowStartPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/DailyQuizShowStartPopup";
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> playButton;

    void OnClick();
    void Close();

    static void BuildTemplate(engine::GameObject& root);

protected:
    void Awake() override;
};
