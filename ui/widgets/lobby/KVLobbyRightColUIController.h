#pragma once
// The lobby's right column: the remove-ads button while the ads manager offers
// ad control, else the pets button.
#include "engine/object/Component.h"

class KVLobbyRightColUIController : public engine::Behaviour {
public:
    bool isLevelComplete = false;
    engine::Ref<engine::GameObject> petsButton;
    engine::Ref<engine::GameObject> removeAdsButton;

protected:
    void OnEnable() override;
};
