#pragma once
// The button that takes the player into the leagues windows from a screen of
// the quiz. The screen that carries it says what happens on the way in (it
// usually closes itself) and on the way back (it usually reopens itself).
#include <functional>

#include "engine/object/Component.h"

namespace engine {
class Button;
}

namespace MXR::Social::Leagues {

class LeaguesEntryButton : public engine::Behaviour {
public:
    engine::Ref<engine::Button> button;
    // Run when a tap takes the player into the leagues windows.
    std::function<void()> onLeaguesEntryAction;
    // Run when the leagues window this button opened closes.
    std::function<void()> onExitLeaguesAction;

    // Runs the entry action, opens the title's leagues entry window and hands
    // it the exit action.
    void OnClick();

protected:
    void Awake() override;

private:
    int clickToken_ = 0;
};

}  // namespace MXR::Social::Leagues
