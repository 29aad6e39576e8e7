#pragma once
// The side menu of the quiz's result windows: HOME leaves for the lobby,
// CLOSE goes back to where it was opened from. The opener says what each
// way out does first. Here also the level-complete window it was stacked on,
// which it may step back to.
#include <functional>

#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
}
class LevelCompletePopup;

class KVFeatureMenu : public MXRWindow {
public:
    engine::Ref<LevelCompletePopup> levelCompletePopup;

    // Run when the player leaves through HOME, before the title's home action.
    std::function<void()> OnGotoHomeAction;
    // Run when the menu closes any other way (CLOSE, the back key).
    std::function<void()> OnNonHomeCloseAction;

    engine::Ref<engine::Button> homeButton;
    engine::Ref<engine::Button> closeButton;

    void OnClickHome();
    void OnClickClose();

    static void Register();

protected:
    void OnDisable() override;

private:
    bool leavingHome_ = false;
};
