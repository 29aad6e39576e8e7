#pragma once
// Owns the scene's UI input system and switches all UI input off and on, e.g.
// while a paid entry's coins fly. Without a controller in the scene, the first
// switch puts one on the current input system's object.
#include "core/app/Singletons.h"

namespace engine {
class EventSystem;
}

class UUI_EventsController : public MonoSingleton<UUI_EventsController> {
public:
    engine::Ref<engine::EventSystem> eventSystem;

    static void EnableInputs();
    static void DisableInputs();
    // The held controller, else one made on the current input system; null without either.
    static UUI_EventsController* Find();

protected:
    void Start() override;

private:
    // The input system of this controller (its own object's when none is set).
    engine::EventSystem* System();
};
