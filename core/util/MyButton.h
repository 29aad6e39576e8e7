#pragma once
// The base of every button component: ties the UI button of its object to the
// most derived OnButtonClick and plays the standard click.
#include "engine/object/Component.h"

namespace engine {
class Button;
}

class MyButton : public engine::Behaviour {
public:
    // The subclass plays its own sound: the base click stays silent.
    bool useCustomSound = false;
    // The UI button of the same object, taken at start.
    engine::Ref<engine::Button> button;

    // The click: the default button sound. Overrides call it first, then act.
    virtual void OnButtonClick();

protected:
    void Start() override;
};
