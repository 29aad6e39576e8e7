#pragma once
// The low-balance gift's flyout: two fixed lines, the coin amount and COLLECT;
// the coin flight's end closes it.
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class GridCoinCollectAnimationInstantiator;

class LowBalanceCoinGiftPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/LowBalanceCoinGiftPopup";

    engine::Ref<engine::Text> description_line1;
    engine::Ref<engine::Text> description_line2;
    engine::Ref<engine::Button> collectButton;
    engine::Ref<engine::Text> rewardValue;
    engine::Ref<GridCoinCollectAnimationInstantiator> coinAnim;

    void OnClick_Collect();

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Awake() override;
    void OnEnable() override;
};
