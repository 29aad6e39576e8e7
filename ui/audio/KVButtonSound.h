#pragma once
// Makes its object's button play the default button sound on every click.
#include "engine/object/Component.h"

namespace engine {
class Button;
}

class KVButtonSound : public engine::Behaviour {
public:
    engine::Ref<engine::Button> button;

    void PlaySound();

protected:
    void Start() override;
};
