/*
 * Joins a button to a callback given from outside: Setup stores it, OnEnable wires the button to
 * OnClick, and OnClick runs it if one is set.
 */
#include "trivia/progression/ZBLStarMultiplierButton.h"

#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"

void ZBLStarMultiplierButton::Setup(const std::string& text, std::function<void()> onTap) {
    doOnTap = std::move(onTap);
    if (displayText) displayText->SetText(text);
}

void ZBLStarMultiplierButton::SetSelectedUI(bool selected) {
    // A selected button stops taking taps until a later call deselects it.
    if (myButton) myButton->SetInteractable(!selected);
}

void ZBLStarMultiplierButton::OnClick() {
    if (doOnTap) doOnTap();
}

void ZBLStarMultiplierButton::OnEnable() {
    if (!myButton) return;
    // The tap is this component's alone, however often the button is enabled.
    myButton->onClick().RemoveAllListeners();
    // The listener may outlive this component, so it checks the reference on each tap.
    engine::Ref<ZBLStarMultiplierButton> self(this);
    myButton->onClick().AddListener([self] {
        if (self) self->OnClick();
    });
}
