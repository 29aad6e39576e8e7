/*
 * Keeps three flags (pointer inside, pointer down, selected), derives one state from them and
 * shows it as a tint, a sprite or an animator trigger. The event handlers set a flag and go
 * through EvaluateAndTransitionToSelectionState, which draws nothing on a non-interactable
 * control; the property setters go through OnSetProperty, which can also show Disabled. Both end
 * in the virtual DoStateTransition. Enabled controls are also kept in one shared list, joined in
 * OnEnable and left in OnDisable or the destructor.
 */
#include "engine/ui/controls/Selectable.h"

#include <algorithm>

#include "engine/input/EventData.h"
#include "engine/input/EventSystem.h"
#include "engine/media/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/detail/CloneRefs.h"

namespace engine {

namespace {
// Built on first use, so it exists whenever a control first asks for it. The pointers are not
// owning, which is why the destructor has to unlist too.
std::vector<Selectable*>& List() {
    static std::vector<Selectable*> list;
    return list;
}
// Does nothing when `s` is not listed, so OnDisable followed by the destructor is fine. The others
// keep their order.
void Unlist(Selectable* s) {
    auto& v = List();
    v.erase(std::remove(v.begin(), v.end(), s), v.end());
}
}  // namespace

Selectable::Selectable() = default;

Selectable::~Selectable() { Unlist(this); }

// This is the live list, not a copy: enabling or disabling a control while looping over it changes
// it under the loop.
const std::vector<Selectable*>& Selectable::allSelectables() { return List(); }

void Selectable::SetInteractable(bool value) {
    if (interactable_ == value) return;
    // Set before the selection is dropped, so an OnDeselect raised by that finds the control
    // non-interactable and draws nothing; OnSetProperty below then shows Disabled.
    interactable_ = value;
    if (!value) {
        if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == &gameObject())
            es->SetSelectedGameObject(nullptr);
    }
    OnSetProperty();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::EffectiveInteractable(gameObject());
}

void Selectable::SetTransition(Transition t) {
    if (transition_ == t) return;
    transition_ = t;
    OnSetProperty();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    targetGraphic_ = Ref<Graphic>(graphic);
    // Also set for a null graphic, so Awake does not replace a deliberate null with the object's
    // own graphic.
    targetGraphicSet_ = true;
    OnSetProperty();
}

Image* Selectable::image() const { return dynamic_cast<Image*>(targetGraphic_.get()); }

void Selectable::SetColors(const ColorBlock& colors) {
    if (colors_ == colors) return;
    colors_ = colors;
    // Out-of-range values are pulled in rather than refused: a multiplier of 8 is stored as 5, a
    // fade of -1 as 0.
    colors_.colorMultiplier = Mathf::Clamp(colors_.colorMultiplier, 1.0f, 5.0f);
    colors_.fadeDuration = std::max(0.0f, colors_.fadeDuration);
    OnSetProperty();
}

void Selectable::SetSpriteState(const SpriteState& state) {
    if (spriteState_ == state) return;
    spriteState_ = state;
    OnSetProperty();
}

void Selectable::SetAnimationTriggers(const AnimationTriggers& triggers) {
    if (triggers_ == triggers) return;
    triggers_ = triggers;
    OnSetProperty();
}

// The order of the tests is the priority. A left press selects the control as well, so with the
// pointer still over it the state goes Pressed, then Selected on release, not Highlighted.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (isPointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

bool Selectable::IsPressed() const { return IsActive() && isPointerDown_; }

void Selectable::Select() {
    EventSystem* es = EventSystem::current();
    // While the event system is in the middle of a selection change, a nested one is dropped, not
    // queued.
    if (!es || es->alreadySelecting()) return;
    es->SetSelectedGameObject(&gameObject());
}

// ---- pointer and selection ----

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // Pressing a control selects it, as on a device.
    if (IsInteractable()) {
        // The system that sent the event wins over the current one. Selecting comes before
        // isPointerDown_ is set, so an OnSelect raised here does not see the press yet.
        EventSystem* es = eventData.eventSystem() ? eventData.eventSystem() : EventSystem::current();
        if (es && !es->alreadySelecting()) es->SetSelectedGameObject(&gameObject(), eventData);
    }
    // Recorded even when not interactable, though nothing is drawn then. If the control becomes
    // interactable with the button still held, it shows Pressed.
    isPointerDown_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    isPointerDown_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    isPointerInside_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    // A held press is kept: the state tests it before the pointer's place, so the control still
    // looks pressed after the pointer slides off.
    isPointerInside_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(BaseEventData&) {
    hasSelection_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData&) {
    hasSelection_ = false;
    EvaluateAndTransitionToSelectionState();
}

// ---- lifecycle ----

void Selectable::Awake() {
    // References copied from an original are resolved first. If no graphic was ever set, the
    // lookup then overrides the copied one, so a clone tints the graphic on its own object.
    cloneRefs_.ResolvePending(*this);
    if (!targetGraphicSet_) targetGraphic_ = Ref<Graphic>(GetComponent<Graphic>());
}

void Selectable::OnEnable() {
    UIBehaviour::OnEnable();
    auto& v = List();
    // The search keeps a control from being listed twice.
    if (std::find(v.begin(), v.end(), this) == v.end()) v.push_back(this);
    // Records the verdict about to be shown, so OnCanvasGroupChanged reacts only to later changes.
    lastGroupsVerdict_ = CanvasGroup::EffectiveInteractable(gameObject());
    isPointerDown_ = false;
    EventSystem* es = EventSystem::current();
    // The object may have been selected while this control was disabled, so the flag is read from
    // the event system instead of waiting for OnSelect.
    hasSelection_ = es && es->currentSelectedGameObject() == &gameObject();
    DoStateTransition(currentSelectionState(), true);
}

void Selectable::OnDisable() {
    Unlist(this);
    InstantClearState();
}

void Selectable::OnCanvasGroupChanged() {
    // The effective flag is read live in IsInteractable; this only re-shows the
    // state when the groups' verdict changed.
    bool allowed = CanvasGroup::EffectiveInteractable(gameObject());
    if (allowed == lastGroupsVerdict_) return;
    lastGroupsVerdict_ = allowed;
    // EvaluateAndTransitionToSelectionState would return early when the groups have just forbidden
    // interaction, and Disabled would not appear.
    OnSetProperty();
}

void Selectable::OnSetProperty() {
    // Setters may run on an inactive control: the value is stored, and OnEnable shows it later.
    if (!alive() || !IsActive()) return;
    DoStateTransition(currentSelectionState(), false);
}

void Selectable::EvaluateAndTransitionToSelectionState() {
    if (!IsActive() || !IsInteractable()) return;
    DoStateTransition(currentSelectionState(), false);
}

void Selectable::InstantClearState() {
    isPointerInside_ = false;
    isPointerDown_ = false;
    hasSelection_ = false;
    // Applies the neutral look directly, since DoStateTransition returns early on an inactive
    // object. White is used rather than normalColor, which leaves the graphic's own colour
    // untinted.
    switch (transition_) {
        case Transition::ColorTint: StartColorTween(Color::white(), true); break;
        case Transition::SpriteSwap: DoSpriteSwap(std::string()); break;
        case Transition::Animation: TriggerAnimation(triggers_.normalTrigger); break;
        case Transition::None: break;
    }
}

// ---- transitions ----

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (!gameObject().activeInHierarchy()) return;
    Color tint;
    const std::string* sprite = nullptr;
    const std::string* trigger = nullptr;
    // Static, because `sprite` keeps its address. Normal has no sprite of its own; the empty name
    // makes DoSpriteSwap put the base one back.
    static const std::string kNone;
    switch (state) {
        case SelectionState::Normal:
            tint = colors_.normalColor;
            sprite = &kNone;
            trigger = &triggers_.normalTrigger;
            break;
        case SelectionState::Highlighted:
            tint = colors_.highlightedColor;
            sprite = &spriteState_.highlightedSprite;
            trigger = &triggers_.highlightedTrigger;
            break;
        case SelectionState::Pressed:
            tint = colors_.pressedColor;
            sprite = &spriteState_.pressedSprite;
            trigger = &triggers_.pressedTrigger;
            break;
        case SelectionState::Selected:
            tint = colors_.selectedColor;
            sprite = &spriteState_.selectedSprite;
            trigger = &triggers_.selectedTrigger;
            break;
        case SelectionState::Disabled:
            tint = colors_.disabledColor;
            sprite = &spriteState_.disabledSprite;
            trigger = &triggers_.disabledTrigger;
            break;
    }
    switch (transition_) {
        case Transition::ColorTint: StartColorTween(tint * colors_.colorMultiplier, instant); break;
        case Transition::SpriteSwap: DoSpriteSwap(*sprite); break;
        case Transition::Animation: TriggerAnimation(*trigger); break;
        case Transition::None: break;
    }
}

void Selectable::StartColorTween(Color target, bool instant) {
    Graphic* g = targetGraphic_.get();
    if (!g) return;
    g->CrossFadeColor(target, instant ? 0.0f : colors_.fadeDuration, true, true);
}

// Shows a named sprite and remembers what it replaced; an empty name restores that. With base A,
// highlighted B and pressed C, A is recorded when B appears, kept when C follows, and restored by
// the empty name. A state without a sprite therefore falls back to A.
void Selectable::DoSpriteSwap(const std::string& spriteName) {
    Image* img = image();
    if (!img) return;
    if (spriteName.empty()) {
        if (!swapped_) return;
        swapped_ = false;
        if (!baseSpriteName_.empty())
            img->SetSprite(baseSpriteName_);
        else
            img->SetSprite(baseSprite_);
        baseSprite_.reset();
        return;
    }
    // Only the first swap records the base. Recording on each one would take the highlighted
    // sprite for the image's own.
    if (!swapped_) {
        swapped_ = true;
        baseSpriteName_ = img->spriteName();
        // The sprite itself is held only when it has no name to set it by again.
        baseSprite_ = baseSpriteName_.empty() ? img->sprite() : nullptr;
    }
    img->SetSprite(spriteName);
}

void Selectable::TriggerAnimation(const std::string& trigger) {
    if (transition_ != Transition::Animation || trigger.empty()) return;
    Animator* animator = GetComponent<Animator>();
    if (!animator || !animator->isActiveAndEnabled() || !animator->controller()) return;
    // Clears all five before setting one, so a trigger left over from an earlier state cannot fire
    // beside the new one. Parameters the controller lacks are skipped.
    for (const std::string* t : {&triggers_.normalTrigger, &triggers_.highlightedTrigger, &triggers_.pressedTrigger,
                                 &triggers_.selectedTrigger, &triggers_.disabledTrigger})
        if (!t->empty() && animator->HasParameter(*t)) animator->ResetTrigger(*t);
    if (animator->HasParameter(trigger)) animator->SetTrigger(trigger);
}

// Copies settings only. Pointer and selection flags and the swap record keep their defaults in a
// new clone, and nothing is drawn here; OnEnable does that.
void Selectable::CopyStateFrom(const Component& original) {
    auto* o = dynamic_cast<const Selectable*>(&original);
    if (!o) return;
    interactable_ = o->interactable_;
    transition_ = o->transition_;
    cloneRefs_.Copy(original, o->targetGraphic_, targetGraphic_, *this);
    targetGraphicSet_ = o->targetGraphicSet_;
    colors_ = o->colors_;
    spriteState_ = o->spriteState_;
    triggers_ = o->triggers_;
}

}  // namespace engine
