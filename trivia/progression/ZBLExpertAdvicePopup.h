#pragma once
// The expert's advice on the question shown: the right answer, a pair of
// which one is right, or one answer ruled out. The answers left in play carry
// the expert's portrait; the others lock once the player continues, or once
// the question clock has run out. The quiz controller closes it when an
// answer arrives.
#include <functional>

#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class ZBLExpert;
enum class ZBLExpertOutcomes;

class ZBLExpertAdvicePopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/ZBLExpertAdvicePopup";

    // ---- fields, in declared order ----
    engine::Ref<engine::Image> expertImage;
    engine::Ref<engine::Text> expertAdvice;
    engine::Ref<engine::Text> expertName;
    engine::Ref<engine::Button> continueButton;
    std::function<void()> onCloseAction;
    engine::Ref<engine::Text> timerText;

    void Init(const ZBLExpert& expert, ZBLExpertOutcomes outcome, bool wasFree);
    void OnContinuePress();

    static void BuildTemplate(engine::GameObject& root);

protected:
    void FixedUpdate() override;

private:
    bool continued_ = false;
};
