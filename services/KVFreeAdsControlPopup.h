#pragma once
// The thank-you after a video that switched interstitials off for a number of
// levels; its continue button hides it.
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class KVFreeAdsControlPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/KVFreeAdsControlPopup";

    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> description;
    engine::Ref<engine::Text> continueText;
    engine::Ref<engine::Button> continueButton;

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Awake() override;
    void OnEnable() override;
};
