#pragma once
// Owns the scene's UI input system and switches all UI input off and on, e.g.
// while a paid entry's coins fly. Off means every enabled input system of the
// loaded scenes (a scene may have been given more than one); on brings back
// exactly those.
#include <vector>

#include "core/app/Singletons.h"

namespace engine {
class EventSystem;
}

class UUI_EventsController : public MonoSingleton<UUI_EventsController> {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Managers/UUI_EventsController";

    engine::Ref<engine::EventSystem> eventSystem;

    static void EnableInputs();
    static void DisableInputs();
    // Input is switched off through this class.
    static bool InputsDisabled() { return !switchedOff_.empty(); }

    // The type name and the manager template (the run's input system), listed
    // with the manager loader.
    static void Register();

protected:
    void Start() override;

private:
    static inline std::vector<engine::Ref<engine::EventSystem>> switchedOff_;
};
