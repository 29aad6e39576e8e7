#pragma once
// The button that opens the player's profile editor. The editor comes with
// the leagues screens; until then only the button exists, for the screens
// that point at it.
#include "engine/object/Component.h"

namespace engine {
class Button;
}

class EditProfileButton : public engine::Behaviour {
public:
    engine::Ref<engine::Button> button;

    static constexpr const char* kTemplatePath = "Prefabs/Leagues/EditProfileButton";
    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Awake() override;
};
