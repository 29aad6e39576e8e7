/*
 * Each tier button is bound to its index, and a tap stores that index in ZBLMainController, where
 * the choice lives. Refresh reads it back, marks the matching button and posts kStarMultiChanged.
 * Setup, taps, server syncs and state changes all end in Refresh, which asks RefreshLockedState
 * first, so a locked picker neither marks a tier nor posts.
 */
#include "trivia/progression/ZBLStarMultiplierPicker.h"

#include <algorithm>

#include "core/app/NotificationCenter.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/text/Format.h"
#include "engine/ui/controls/Button.h"
#include "framework/economy/GameEcon.h"
#include "trivia/progression/ZBLStarMultiplierButton.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLEcon.h"
#include "trivia/quiz/ZBLMainController.h"

namespace {
constexpr const char* kServerSync = "OnServerSync";
}

void ZBLStarMultiplierPicker::Register() {
    engine::TypeRegistry::Register<ZBLStarMultiplierPicker>("ZBLStarMultiplierPicker");
    engine::TypeRegistry::Register<ZBLStarMultiplierButton>("ZBLStarMultiplierButton");
    NotificationCenter::RegisterHandler<ZBLStarMultiplierPicker>(kServerSync, &ZBLStarMultiplierPicker::OnServerSync);
}

bool ZBLStarMultiplierPicker::FeatureLocked() {
    return !GameEcon::IsEnabledAndLevelMet(Level(), ZBLDataParser::Econ().variableEntryUnlock);
}

int ZBLStarMultiplierPicker::UnlockLevel() { return ZBLDataParser::Econ().variableEntryUnlock; }

void ZBLStarMultiplierPicker::SetNewState(UiLockedState state) {
    KVUnlockableUIElement::SetNewState(state);
    Refresh();
}

void ZBLStarMultiplierPicker::OnClickLocked() {
    if (UnlockLevel() == -1) return;
    KVUnlockableUIElement::OnClickLocked();
}

void ZBLStarMultiplierPicker::OnEnable() {
    KVUnlockableUIElement::OnEnable();
    if (!observing_)
        if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) {
            // The flag is set only once a center has taken the observer, so an enable without a
            // center leaves it false and the next enable tries again.
            bus->AddObserver(this, kServerSync);
            observing_ = true;
        }
    Setup();
}

void ZBLStarMultiplierPicker::OnDisable() {
    if (observing_)
        if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->RemoveObserver(this, kServerSync);
    observing_ = false;
}

void ZBLStarMultiplierPicker::OnServerSync(const Notification&) { Refresh(); }

void ZBLStarMultiplierPicker::Setup() {
    if (hasSetup) return;
    const ZBLEcon& econ = ZBLDataParser::Econ();
    const std::vector<int>& costs = econ.variableEntryCost;
    if (costs.empty()) {
        gameObject().SetActive(false);
        engine::Log::Error("Error parsing variable entry cost knobs");
        return;
    }
    // The smaller count keeps the index valid in both lists: 4 costs and 3 buttons wire tiers 0 to
    // 2.
    const size_t tiers = std::min(costs.size(), myButtons.size());
    for (size_t i = 0; i < tiers; ++i) {
        if (!myButtons[i]) continue;
        // The multiplier list may be shorter than the cost list. With 4 costs and multipliers {1,
        // 2}, tiers 2 and 3 are labelled "1X".
        const int multiplier = i < econ.variableMultipliers.size() ? econ.variableMultipliers[i] : 1;
        engine::Ref<ZBLStarMultiplierPicker> self(this);
        const int tier = static_cast<int>(i);
        // What is stored is the tier index, not the multiplier, because Refresh compares it with
        // button positions.
        myButtons[i]->Setup(engine::Format("{0}X", multiplier), [self, tier] {
            ZBLMainController::setCurrentMultiplier(tier);
            if (self) self->Refresh();
        });
    }
    Refresh();
    // Reached only after the buttons are wired, so an empty cost list leaves the flag false and a
    // later Setup reads the costs again.
    hasSetup = true;
}

void ZBLStarMultiplierPicker::Refresh() {
    if (!RefreshLockedState()) return;
    const int chosen = ZBLMainController::currentMultiplier();
    for (size_t i = 0; i < myButtons.size(); ++i)
        if (myButtons[i]) myButtons[i]->SetSelectedUI(static_cast<int>(i) == chosen);
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->PostNotification(this, kStarMultiChanged);
}

bool ZBLStarMultiplierPicker::RefreshLockedState() {
    const bool unlocked = GameEcon::IsEnabledAndLevelMet(Level(), ZBLDataParser::Econ().variableEntryUnlock);
    if (lockedParentObject) lockedParentObject->SetActive(!unlocked);
    for (const auto& b : myButtons)
        if (b && b->myButton) b->myButton->SetInteractable(unlocked);
    return unlocked;
}
