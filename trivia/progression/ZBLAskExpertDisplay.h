#pragma once
// One expert row of the ask-an-expert chooser: available (ask), cooling down
// (a countdown and a paid speed-up) or locked for an expert not owned.
#include <functional>
#include <string>

#include "core/util/FrameSkipper.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class ZBLExpert;
class ZBLExpertProgressData;
class ZBLExpertProficiencyDisplay;

class ZBLAskExpertDisplay : public FrameSkipper {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Experts/ZBLAskExpertDisplay";

    // ---- fields, in declared order ----
    engine::Ref<engine::Image> expertImage;
    engine::Ref<engine::Image> lockImage;
    engine::Ref<engine::GameObject> cooldownOverlay;
    engine::Ref<engine::Text> expertName;
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::Text> speedupCostText;
    engine::Ref<ZBLExpertProficiencyDisplay> proficiencyDisplay;
    engine::Ref<engine::Button> speedUpButton;
    engine::Ref<engine::Button> askExpertButton;
    engine::Ref<engine::GameObject> timerParent;
    const ZBLExpert* expert = nullptr;
    // Null for an expert the player does not own.
    ZBLExpertProgressData* myProgressData = nullptr;
    std::string displayingProf;
    std::function<void()> onClickAction;
    std::function<void()> onClickSpeedUp;

    void Init(const ZBLExpert& shown, ZBLExpertProgressData* progress, const std::string& subcat);
    // Turns the row available once the cooldown is over, else shows what is
    // left as "h:m:s" (whole days not shown).
    void UpdateTimeRemaining();
    void PressAskExpert();
    void PressSpeedUp();

    static void BuildTemplate(engine::GameObject& root);
};
