/*
 * Makes one event system current for the whole run and tunes it for touch, then offers a static
 * switch for all UI input. DisableInputs records what it turned off in a shared static list, and
 * EnableInputs empties that list again, so the pair needs no controller to work.
 */
#include "core/util/UUI_EventsController.h"

#include <algorithm>

#include "core/app/KVManagerLoader.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Screen.h"

namespace {
// The drag threshold is given for a 160 dpi screen.
constexpr float kReferenceDpi = 160;
}  // namespace

void UUI_EventsController::Start() {
    if (!eventSystem) eventSystem = GetComponent<engine::EventSystem>();
    engine::EventSystem* system = eventSystem.get();
    if (!system) return;
    engine::EventSystem::SetCurrent(system);
    // The run's one input system: every later scene keeps using it. Under a
    // kept parent (the manager loader) it is kept already.
    if (!transform().parent()) engine::DontDestroyOnLoad(&gameObject());
    const int threshold = system->pixelDragThreshold();
    // Scales with screen density but never goes below the configured value: a threshold of 10
    // becomes 30 at 480 dpi, while 96 dpi would give 6 and so stays at 10.
    system->SetPixelDragThreshold(
        std::max(threshold, static_cast<int>(engine::Screen::dpi() * threshold / kReferenceDpi)));
    system->SetSendNavigationEvents(false);
    // One finger at a time, so two controls can't be pressed together.
    engine::Input::SetMultiTouchEnabled(false);
}

void UUI_EventsController::Register() {
    engine::TypeRegistry::Register<UUI_EventsController>("UUI_EventsController");
    engine::Templates::Register(kTemplatePath, [](engine::GameObject& root) {
        root.SetTag(KVManagerLoader::kPreserveTag);  // at the scene root, across loads
        auto& controller = root.AddComponent<UUI_EventsController>();
        controller.eventSystem = &root.AddComponent<engine::EventSystem>();
    });
    KVManagerLoader::AddManagerTemplate(kTemplatePath);
}

void UUI_EventsController::DisableInputs() {
    for (engine::EventSystem* system : engine::Object::FindObjectsOfType<engine::EventSystem>()) {
        // Systems that are already off aren't recorded, so EnableInputs won't wake them from the
        // list, and a second DisableInputs adds no duplicates.
        if (!system->enabled()) continue;
        system->SetEnabled(false);
        switchedOff_.emplace_back(system);
    }
}

void UUI_EventsController::EnableInputs() {
    std::vector<engine::Ref<engine::EventSystem>> off;
    // The list is emptied first, so InputsDisabled is already false for code that runs while the
    // systems come back on.
    off.swap(switchedOff_);
    // A system destroyed since it was switched off leaves an empty reference, which is skipped.
    for (const auto& system : off)
        if (system) system->SetEnabled(true);
    // The controller's own system is turned on whether or not it was in the list.
    if (UUI_EventsController* self = Instance(); self && self->eventSystem) self->eventSystem->SetEnabled(true);
}
