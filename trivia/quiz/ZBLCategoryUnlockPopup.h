#pragma once
// The reveal of the category that unlocks at the player's level: a "?" to tap,
// then the category's name with a flourish, then a tap to continue, which
// starts the quiz controller over. Nothing in the quiz flow opens it.
#include "engine/object/Component.h"

namespace engine {
class Button;
class ParticleSystem;
class Text;
}  // namespace engine

class ZBLCategoryUnlockPopup : public engine::Behaviour {
public:
    // ---- fields, in declared order ----
    engine::Ref<engine::Button> unlockButton;
    engine::Ref<engine::Text> newCategoryText;
    engine::Ref<engine::Text> continueText;
    engine::Ref<engine::ParticleSystem> revealFlourish;

    // The first tap: shows the name and makes the next tap close.
    void UnlockCategory();
    // Deactivates the popup, asks for an interstitial and re-initialises the quiz.
    void Close();

    static constexpr const char* kTemplatePath = "Prefabs/Quiz/ZBLCategoryUnlockPopup";
    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void OnEnable() override;
};
