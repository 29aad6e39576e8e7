#pragma once
// The hint reminder's window: a tooltip bubble over the powerup row with its
// text and a pointer down to the buttons. It draws above everything while it
// shows and fades out before it goes.
#include <functional>
#include <string>
#include <vector>

#include "ui/windows/MXRWindow.h"

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

class ZBLHintReminderPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/ZBLHintReminderPopup";
    static constexpr int kUiLayer = 5;
    static constexpr const char* kSortingLayer = "Immediate";
    static constexpr float kFadeInDuration = 0.1f;
    static constexpr float kFadeOutDuration = 0.2f;

    // ---- fields, in declared order ----
    engine::Ref<engine::GameObject> toolTipParent;
    engine::Ref<engine::RectTransform> toolTipBox;
    engine::Ref<engine::Text> toolTipText;
    std::vector<engine::Ref<engine::RectTransform>> toolTipPick;
    engine::Ref<engine::CanvasGroup> cGroup;
    std::function<void()> onDestroyAction;

    void SetUpContent(const std::string& text);
    // Fades in over 0.1 s, shows itself and draws on the "Immediate" layer.
    void ShowToolTip(const std::vector<engine::Transform*>& objects);
    // Fades out over 0.2 s, then DestroyMe.
    void Dismiss();
    void DestroyMe();

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Awake() override;
};
