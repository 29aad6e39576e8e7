#pragma once
// The lobby's right column: the remove-ads button while the ads manager offers
// ad control, else the pets button. On the level-complete screen it registers
// itself with the scene's ad gating, which toggles it with the ad buttons.
#include "engine/object/Component.h"

class KVLobbyRightColUIController : public engine::Behaviour {
public:
    bool isLevelComplete = false;
    engine::Ref<engine::GameObject> petsButton;
    engine::Ref<engine::GameObject> removeAdsButton;

    void ToggleTopSlotButtons();

protected:
    void OnEnable() override;
};
