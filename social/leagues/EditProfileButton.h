#pragma once
// The button that opens the player's profile editor, shown once a feature
// with profiles (leagues, tournaments, a leaderboard event) is open.
#include "engine/object/Component.h"

namespace engine {
class Button;
}

class EditProfileButton : public engine::Behaviour {
public:
    engine::Ref<engine::Button> button;

    static bool ProfileUnlocked();
    void OnButtonClicked();

    static constexpr const char* kTemplatePath = "Prefabs/Leagues/EditProfileButton";
    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Awake() override;
};
