#pragma once
// Asks the player to turn notifications on in the system settings. Continue
// opens them and the popup stays; back with notifications allowed, it closes.
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class HBNotificationPopup : public MXRWindow {
public:
    static constexpr const char* kTypeName = "HBNotificationPopup";
    static constexpr const char* kTemplatePath = "Prefabs/Windows/HBNotificationPopup";
    static constexpr const char* kBellPicture = "game/Zorbalee/UI/Lobby/bell";

    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> continueButton;

    void OnContinuePressed();

    static void BuildTemplate(engine::GameObject& root);

protected:
    void OnEnable() override;
    void OnApplicationPause(bool pause) override;
};
