#pragma once
// The introduction shown before a trivia player's first leaderboard: continue
// opens the leaderboard window in front, close just closes.
#include "ui/windows/KVWindow.h"

namespace engine {
class Button;
}

class ZBLLeaderboardIntroPopup : public KVWindow {
public:
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> continueButton;

    static constexpr const char* kTemplatePath = "Prefabs/Windows/ZBLLeaderboardIntroPopup";
    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void OnEnable() override;

private:
    void OnContinue();
};
