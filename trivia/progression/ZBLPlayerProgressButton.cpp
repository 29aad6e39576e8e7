/*
 * Connects the click of the Button on the same object, at Start, to a request that
 * MetaGameBehavior show the progress window. Without a Button nothing is connected.
 */
#include "trivia/progression/ZBLPlayerProgressButton.h"

#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "trivia/progression/ZBLPlayerProgressWindow.h"

void ZBLPlayerProgressButton::Start() {
    auto* button = GetComponent<engine::Button>();
    if (!button) return;
    engine::Ref<ZBLPlayerProgressButton> self(this);
    button->onClick().AddListener([self] {
        if (self) self->OnClick();
    });
}

void ZBLPlayerProgressButton::OnClick() { MetaGameBehavior::Current().ShowUGUIMonolith<ZBLPlayerProgressWindow>(false); }
