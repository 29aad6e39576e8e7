#pragma once
// On a store button: a tap records whether the purchase came from the lobby's
// or the game scene's store button.
#include "engine/object/Component.h"

class ZBLPurchasePointTracker : public engine::Behaviour {
public:
    // The scene's store point (Game_Store or Lobby_Store); nothing in other scenes.
    void OnClick();

protected:
    void Start() override;
};
