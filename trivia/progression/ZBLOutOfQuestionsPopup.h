#pragma once
// Tells the player that the chosen category has no questions left; "OK" goes
// back to the lobby. The quiz controller opens it as a flyout or a window.
#include "ui/windows/KVWindow.h"

namespace engine {
class Button;
}

class ZBLOutOfQuestionsPopup : public KVWindow {
public:
    engine::Ref<engine::Button> okButton;

    // Loads the lobby and closes the popup.
    void OnOkClicked();
    // Only closes the popup.
    void Close();

    static constexpr const char* kTemplatePath = "Prefabs/Windows/ZBLOutOfQuestionsPopup";
    static void BuildTemplate(engine::GameObject& root);
    static void Register();
};
