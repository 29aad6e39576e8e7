#pragma once
// The answer streak's small window: the streak (always 0 while the feature is
// off) and a close button.
#include "engine/object/Object.h"
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class ZBLStreakPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/ZBLStreakPopup";

    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Text> streakText;

    void Close() { CloseWindow(); }

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void OnEnable() override;
};
