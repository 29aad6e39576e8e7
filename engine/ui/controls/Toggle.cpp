/*
 * Runs an on/off control and the group that keeps at most one of its active members on. Clicks and
 * submits pass through InternalToggle to SetIsOn, and Set then changes the value, consults the
 * group, fades the graphic and raises the event. Set and NotifyToggleOn call each other: a member
 * turning on makes the group call Set(false) on the rest. The group keeps plain pointers, so
 * membership has to follow OnEnable, OnDisable and the destructor.
 */
#include "engine/ui/controls/Toggle.h"

#include <algorithm>

#include "engine/input/EventData.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/detail/CloneRefs.h"

namespace engine {

namespace {
constexpr float kFadeDuration = 0.1f;
}

// ---- Toggle ----

Toggle::~Toggle() {
    // The group's list does not own its toggles, so a pointer left in it would dangle once this
    // object is gone.
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}

void Toggle::SetIsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = Ref<Graphic>(graphic);
    PlayEffect(true);
}

void Toggle::SetGroup(ToggleGroup* group) { JoinGroup(group, true); }

// With remember false, OnEnable re-registers with the group already stored. Leaving first and
// registering again puts the toggle at the back of the list, which matters to EnsureValidState
// because it favours the front. A toggle that joins while on turns the other members off, with
// their callbacks.
void Toggle::JoinGroup(ToggleGroup* group, bool remember) {
    if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
    if (remember) group_ = Ref<ToggleGroup>(group);
    if (group && IsActive()) group->RegisterToggle(this);
    if (group && isOn_ && IsActive()) group->NotifyToggleOn(this);
}

void Toggle::Set(bool value, bool sendCallback) {
    if (isOn_ == value) return;
    bool before = isOn_;
    // Written before the group is asked, because AnyTogglesOn and the nested Set calls read it.
    // With A on and B tapped, B is already on when A gets Set(false), so A finds a member on and
    // stays off. Tapping A alone finds none on, and A goes back on unless switching off is
    // allowed.
    isOn_ = value;
    ToggleGroup* g = group_.get();
    if (g && g->isActiveAndEnabled() && IsActive()) {
        // The last toggle on in a group that may not be empty stays on.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
            isOn_ = true;
            g->NotifyToggleOn(this, sendCallback);
        }
    }
    PlayEffect(toggleTransition_ == ToggleTransition::None);
    // Nothing changed when the group kept it on: no change to report.
    if (sendCallback && isOn_ != before) onValueChanged_.Invoke(isOn_);
}

void Toggle::InternalToggle() {
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) { InternalToggle(); }

void Toggle::PlayEffect(bool instant) {
    if (Graphic* g = graphic_.get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0.0f : kFadeDuration, true);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    JoinGroup(group_.get(), false);
    PlayEffect(true);
}

void Toggle::OnDisable() {
    // The value and group_ are kept, so OnEnable can join the same group again.
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
    Selectable::OnDisable();
}

void Toggle::Start() { PlayEffect(true); }

// Writes the value directly: no callback is raised and no group is told. The group hears of a
// toggle that is on when JoinGroup runs.
void Toggle::CopyStateFrom(const Component& original) {
    Selectable::CopyStateFrom(original);
    auto* o = dynamic_cast<const Toggle*>(&original);
    if (!o) return;
    isOn_ = o->isOn_;
    toggleTransition_ = o->toggleTransition_;
    cloneRefs_.Copy(original, o->graphic_, graphic_, *this);
    cloneRefs_.Copy(original, o->group_, group_, *this);
}

// ---- ToggleGroup ----

ToggleGroup::~ToggleGroup() = default;

void ToggleGroup::RegisterToggle(Toggle* toggle) {
    if (toggle && std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) toggles_.push_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
    toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), toggle), toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    // A toggle that is not registered cannot turn the members off.
    if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end()) return;
    // A copy: callbacks may join or leave the group.
    std::vector<Ref<Toggle>> others;
    for (Toggle* t : toggles_)
        if (t != toggle) others.emplace_back(t);
    for (const Ref<Toggle>& t : others)
        if (Toggle* x = t.get()) x->Set(false, sendCallback);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* t : toggles_)
        if (t->isOn()) on.push_back(t);
    return on;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (Toggle* t : toggles_)
        if (t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool old = allowSwitchOff_;
    // Without this, Set would turn the last member on again, as no other would be on by then.
    allowSwitchOff_ = true;
    std::vector<Ref<Toggle>> members(toggles_.begin(), toggles_.end());
    for (const Ref<Toggle>& t : members)
        if (Toggle* x = t.get()) x->Set(false, sendCallback);
    allowSwitchOff_ = old;
}

void ToggleGroup::EnsureValidState() {
    if (!allowSwitchOff_ && !AnyTogglesOn() && !toggles_.empty()) {
        Toggle* first = toggles_.front();
        first->SetIsOn(true);
        // Set passes the group by when the group or the toggle is inactive; this call does not
        // depend on that.
        NotifyToggleOn(first);
    }
    // This part also runs when switching off is allowed. With A, B and C on in list order, B and C
    // go off; A, still on, keeps Set from turning them back on.
    std::vector<Toggle*> on = ActiveToggles();
    if (on.size() > 1) {
        Toggle* keep = GetFirstActiveToggle();
        std::vector<Ref<Toggle>> rest;
        for (Toggle* t : on)
            if (t != keep) rest.emplace_back(t);
        for (const Ref<Toggle>& t : rest)
            if (Toggle* x = t.get()) x->SetIsOn(false);
    }
}

void ToggleGroup::OnEnable() {
    UIBehaviour::OnEnable();
    EnsureValidState();
}

void ToggleGroup::Start() { EnsureValidState(); }

// Members are not copied, since toggles register themselves when enabled.
void ToggleGroup::CopyStateFrom(const Component& original) {
    if (auto* o = dynamic_cast<const ToggleGroup*>(&original)) allowSwitchOff_ = o->allowSwitchOff_;
}

}  // namespace engine
