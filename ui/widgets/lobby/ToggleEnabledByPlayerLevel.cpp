/*
 * Compares the title's level with unlockLevel and sets the target active or inactive to match.
 * Apply does the work; the flags decide which lifecycle steps call it, and the refresh message
 * calls it again later. Register has to run once so that the message finds its handler.
 */
#include "ui/widgets/lobby/ToggleEnabledByPlayerLevel.h"

#include "core/app/NotificationCenter.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/ui/controls/Button.h"
#include "ui/widgets/lobby/UnlockableRules.h"

void ToggleEnabledByPlayerLevel::Register() {
    engine::TypeRegistry::Register<ToggleEnabledByPlayerLevel>("ToggleEnabledByPlayerLevel");
    NotificationCenter::RegisterHandler<ToggleEnabledByPlayerLevel>(kRefreshMessage,
                                                                    &ToggleEnabledByPlayerLevel::OnRefreshNotification);
}

void ToggleEnabledByPlayerLevel::Apply() {
    if (!target) return;
    const bool reached = unlockable_rules::TitleLevel() >= unlockLevel;
    // With unlockLevel 5, level 5 already counts as reached: the target goes on, or off if
    // enableAtLevel is false.
    target->SetActive(enableAtLevel ? reached : !reached);
}

void ToggleEnabledByPlayerLevel::Awake() {
    if (!target) target = &gameObject();
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) {
        // Held until OnDestroy and not dropped on disable, because with the default target Apply
        // may switch off this very object and a later refresh has to bring it back.
        bus->AddObserver(this, kRefreshMessage);
        observing_ = true;
    }
    if (awake) Apply();
}

void ToggleEnabledByPlayerLevel::Start() {
    if (start) Apply();
}

void ToggleEnabledByPlayerLevel::OnEnable() {
    if (enable) Apply();
}

void ToggleEnabledByPlayerLevel::OnDestroy() {
    if (observing_)
        if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->RemoveObserver(this, kRefreshMessage);
    observing_ = false;
}

void ToggleEnabledByPlayerLevel::OnRefreshNotification(const Notification&) { Apply(); }

void ToggleEnabledByPlayerLevel::SetLevelRequirement(int level) {
    unlockLevel = level;
    if (unlockable_rules::TitleLevel() >= level) Apply();
}

void ToggleEnabledByPlayerLevel::MakeChildButtonsInteractable(bool value) {
    if (!target) return;
    if (!buttonsFound_) {
        // Searched once, inactive children included; buttons added under the target later are not
        // picked up.
        for (engine::Button* b : target->GetComponentsInChildren<engine::Button>(true)) childButtons_.push_back(b);
        buttonsFound_ = true;
    }
    for (const auto& b : childButtons_)
        if (b) b->SetInteractable(value);
}
