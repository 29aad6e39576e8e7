#pragma once
// Opened by the quiz controller after a wrong answer that a free extra life
// redeems. Its button continues the quiz with the replacement question. The
// rewarded-video form comes with the extra-life feature.
#include <string>

#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class ZBLExtraLifePopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/ZBLExtraLifePopup";

    void Init(bool rewarded, const std::string& adTag) {
        isRewarded = rewarded;
        tag = adTag;
    }
    bool isRewarded = false;
    std::string tag;
    engine::Ref<engine::Button> continueButton;

    // The quiz goes on, then the popup closes.
    void OnContinueClicked();

    // The dimmed backdrop, panel, banner, heart and message the two extra-life
    // windows share; returns the panel.
    static engine::GameObject& BuildLayout(engine::GameObject& root, const std::string& title,
                                           const std::string& message, bool heartFull);
    // A captioned pill button on the panel at height `y` from its bottom.
    static engine::Button& AddButton(engine::GameObject& panel, const std::string& name, const std::string& caption,
                                     float y, bool primary);
    static void BuildTemplate(engine::GameObject& root);
    static void Register();
};
