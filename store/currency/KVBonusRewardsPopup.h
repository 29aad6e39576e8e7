#pragma once
// The tier window: every bonus level with its star, gem and coin percentages,
// the player's level and progress, and an information page.
#include <vector>

#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine
class KVBonusRewardsRow;

class KVBonusRewardsPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/KVBonusRewardsPopup";
    static constexpr const char* kInfoText =
        "Every purchase earns 50 bonus points for each dollar.\n\nBonus levels add extra stars to every star award "
        "and extra gems and coins to every purchase.";

    engine::Ref<KVBonusRewardsRow> rowObject;
    engine::Ref<engine::Transform> rowParent;
    engine::Ref<engine::Button> infoButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> infoPopupCloseButton;
    engine::Ref<engine::GameObject> infoPopup;
    engine::Ref<engine::GameObject> primaryPopup;
    engine::Ref<engine::Text> bonusLevelText;
    engine::Ref<engine::Text> bonusPointsText;

    // Swaps the primary and the information page.
    void ToggleInfo();
    // The rows shown, in list order (the template row first).
    std::vector<KVBonusRewardsRow*> Rows() const;

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void OnEnable() override;

private:
    std::vector<engine::Ref<KVBonusRewardsRow>> rows_;
};
