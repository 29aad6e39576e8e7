#include "core/util/UUI_EventsController.h"

#include <algorithm>

#include "engine/input/EventSystem.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Screen.h"

namespace {
// The drag threshold is given for a 160 dpi screen.
constexpr float kReferenceDpi = 160;
}  // namespace

UUI_EventsController* UUI_EventsController::Find() {
    if (UUI_EventsController* held = Instance()) return held;
    engine::EventSystem* current = engine::EventSystem::current();
    if (!current) return nullptr;
    auto& made = current->gameObject().AddComponent<UUI_EventsController>();
    made.eventSystem = current;
    return _Instance.get() == &made ? &made : Instance();
}

engine::EventSystem* UUI_EventsController::System() {
    if (!eventSystem) eventSystem = GetComponent<engine::EventSystem>();
    return eventSystem.get();
}

void UUI_EventsController::Start() {
    engine::EventSystem* system = System();
    if (!system) return;
    engine::EventSystem::SetCurrent(system);
    const int threshold = system->pixelDragThreshold();
    system->SetPixelDragThreshold(
        std::max(threshold, static_cast<int>(engine::Screen::dpi() * threshold / kReferenceDpi)));
    system->SetSendNavigationEvents(false);
}

void UUI_EventsController::EnableInputs() {
    if (UUI_EventsController* self = Find())
        if (engine::EventSystem* system = self->System()) system->SetEnabled(true);
}

void UUI_EventsController::DisableInputs() {
    if (UUI_EventsController* self = Find())
        if (engine::EventSystem* system = self->System()) system->SetEnabled(false);
}
