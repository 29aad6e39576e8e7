/*
 * Turns left clicks and submit events into onClick through Press, which does nothing unless the
 * button is active and interactable.
 */
#include "engine/ui/controls/Button.h"

#include "engine/input/EventData.h"

namespace engine {

void Button::Press() {
    if (!IsActive() || !IsInteractable()) return;
    onClick_.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    Press();
}

void Button::OnSubmit(BaseEventData&) {
    Press();
    // The click may have closed the window the button is on.
    if (!alive() || !IsActive() || !IsInteractable()) return;
    DoStateTransition(SelectionState::Pressed, false);
    StartRoutine(FinishSubmit());
}

Routine Button::FinishSubmit() {
    co_await RealSeconds{colors().fadeDuration};
    // The state is read after the wait, so a change made during the fade is what gets shown.
    DoStateTransition(currentSelectionState(), false);
}

}  // namespace engine
