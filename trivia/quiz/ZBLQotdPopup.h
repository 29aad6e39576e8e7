#pragma once
// The question of the day's start popup, opened from the lobby element:
// PLAY starts today's question, the cross closes it.
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class ZBLQotdPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/ZBLQotdPopup";

    engine::Ref<engine::Button> playButton;
    engine::Ref<engine::Button> closeButton;

    void OnClick_Play();
    void OnClick_Close();

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Awake() override;
};
