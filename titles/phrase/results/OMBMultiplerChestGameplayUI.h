#pragma once
// The chest strip of the gameplay screen: four chests from Wooden to Diamond,
// showing the chests lost, the one in play with its wrong-letter marks, and
// the ones still to lose; a tap shows the tooltip that explains them.
#include <optional>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine

class OMBMultiplierChestChestUI;

class OMBMultiplerChestGameplayUI : public engine::Behaviour {
public:
    static constexpr const char* kTemplatePath = "game/Ombrisa/Prefabs/Gameplay/OMBChestStrip";
    static constexpr const char* kTooltipText = "Every 2 wrong letters cost your chest a step. Lose 4 and it is gone!";
    static constexpr float kTooltipFadeSeconds = 0.1f;
    static constexpr float kTooltipHoldSeconds = 3.5f;

    // Index i shows chest type i, 0 Wooden to 3 Diamond.
    std::vector<engine::Ref<OMBMultiplierChestChestUI>> chestChestUIs;
    engine::Ref<engine::CanvasGroup> chestUICanvasGroup;
    engine::Ref<engine::Button> chestsUIButton;
    engine::Ref<engine::Button> tooltipButton;
    // The canvas group on the tooltip's button.
    engine::Ref<engine::CanvasGroup> tooltipCanvasGroup;
    std::optional<engine::Sequence> toolTipSeq;

    void InitChestUI(bool displayUI);
    // `animated` is not used.
    void SetChestStates(int currentChestIndex, int currentIncorrects, bool animated);
    // Shows the tooltip, or ends the one showing.
    void OnChestsUIButtonClicked();
    void ChestClicked() { OnChestsUIButtonClicked(); }

    static void Register();

protected:
    void OnDestroy() override;
};
