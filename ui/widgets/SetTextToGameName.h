#pragma once
// A text that shows the game's configured name.
#include "engine/object/Component.h"

class SetTextToGameName : public engine::Behaviour {
protected:
    void Start() override;
};
