#include "social/leagues/LeaguesEntryButton.h"

#include "engine/object/GameObject.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "ui/windows/MXRWindow.h"

namespace MXR::Social::Leagues {

void LeaguesEntryButton::Awake() {
    if (!button) button = GetComponent<engine::Button>();
    if (!button || clickToken_) return;
    engine::Ref<LeaguesEntryButton> self(this);
    clickToken_ = button->onClick().AddListener([self] {
        if (self) self->OnClick();
    });
}

void LeaguesEntryButton::OnClick() {
    // Copied first: the entry action may close the screen and destroy this button.
    std::function<void()> onExit = onExitLeaguesAction;
    if (onLeaguesEntryAction) onLeaguesEntryAction();
    engine::GameObject* opened = MetaGameBehavior::Current().OnLeaguesEntryButtonClicked();
    MXRWindow* window = opened ? opened->GetComponent<MXRWindow>() : nullptr;
    if (!window || !onExit) return;
    std::function<void()> previous = std::move(window->Action_OnClose);
    window->Action_OnClose = [previous, onExit] {
        if (previous) previous();
        onExit();
    };
}

}  // namespace MXR::Social::Leagues
