#pragma once
// The ask-an-expert chooser of the question screen, opened when no owned
// expert of the question's category is available: available experts first,
// then those cooling down (with a paid speed-up), then locked rows for the
// experts not owned. The quiz controller closes it when an answer arrives.
#include <functional>
#include <string>

#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class GemsCollectAnimationInstantiator;
class ZBLAskExpertDisplay;
class ZBLExpert;

class ZBLAskExpertPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/ZBLAskExpertPopup";
    static constexpr float kToolTipSeconds = 3.5f;

    // ---- fields, in declared order ----
    std::string expertRowTemplate;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::GameObject> expertListParent;
    engine::Ref<engine::Text> timerText;
    engine::Ref<GemsCollectAnimationInstantiator> gemsCollect;
    std::function<void()> onCloseContinueAction;
    std::function<void()> onRefundAction;
    bool forceFree = false;
    bool speedUpUnused = false;
    engine::Ref<engine::GameObject> currentTT;

    void SetupPopup();
    void OnClickExpert(const ZBLExpert& expert);
    void OnClickSpeedUp(const ZBLExpert& expert, ZBLAskExpertDisplay& row);
    void Close(bool resumeGame);
    void RefundAndClose();

    static void Register();
    static void BuildTemplate(engine::GameObject& root);

protected:
    void OnEnable() override;
    void FixedUpdate() override;

private:
    void RefreshTimer();
};
