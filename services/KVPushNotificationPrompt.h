#pragma once
// A yes/no prompt for notifications: each showing counts as seen; yes asks
// the system for the permission.
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class KVPushNotificationPrompt : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/KVPushNotificationPrompt";

    engine::Ref<engine::Button> yesButton;
    engine::Ref<engine::Button> noThanksButton;

    void OnClickYes();
    void OnClickNoThanks();

    static void BuildTemplate(engine::GameObject& root);

protected:
    void Start() override;
};
