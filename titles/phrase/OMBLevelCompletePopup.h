#pragma once
// The phrase title's level-complete popup, as far as the portrait screens use
// it: its window type, and its next-level action. The popup itself comes with
// the phrase game.
#include <functional>

#include "ui/windows/MXRWindow.h"

class OMBLevelCompletePopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/OMBLevelCompletePopup";

    // What the next-level action starts; the game's own flow sets it.
    std::function<void()> onNextLevel;

    // The next level: closes the popup and runs the next-level action.
    void NextQuizButtonClicked();

    static void Register();
};
