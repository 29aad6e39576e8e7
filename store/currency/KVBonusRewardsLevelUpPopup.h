#pragma once
// The short celebration of a new bonus level: the old level number turns into
// the new one after a second with a burst, and the window closes two seconds later.
#include "ui/windows/MXRWindow.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class KVBonusRewardsLevelUpPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/KVBonusRewardsLevelUpPopup";
    static constexpr const char* kBodyKey = "bonus_rewards_levelup_body";
    // As stored with the key; the packaged table gives the shown text its line break.
    static constexpr const char* kBodyDefault = "YOU'VE UNLOCKED/n BONUS LEVEL {0}!";
    static constexpr float kRevealDelay = 1.0f;
    static constexpr float kCloseDelay = 2.0f;

    engine::Ref<engine::Text> bonusLevelText;
    engine::Ref<engine::Text> newLevelDescText;
    int newLevel = 0;

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void OnEnable() override;

private:
    engine::Routine Reveal();
};
