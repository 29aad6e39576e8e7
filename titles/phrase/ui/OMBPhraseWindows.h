#pragma once
// The phrase screen's two small windows: the reminder that the phrase can be
// solved at any time, and the how-to-play card with the level's letter prices.
#include "engine/object/Component.h"
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class OMBSolveReminder : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "game/Ombrisa/Prefabs/Windows/OMBSolveReminder";
    static constexpr const char* kText = "Tap SOLVE when you know the phrase!";

    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> solveButton;

protected:
    void Awake() override;
};

class OMBHowToPlayPopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "game/Ombrisa/Prefabs/Windows/OMBHowToPlayPopup";
    static constexpr const char* kLineBuy = "Spend your tokens to buy the letters of the hidden phrase.";
    static constexpr const char* kLineSolve = "Tap SOLVE when you know it, then type the missing letters.";
    static constexpr const char* kLineCost = "Consonants cost {0}. Vowels cost {1}.";

    engine::Ref<engine::Text> lineCostText;
    engine::Ref<engine::Button> closeButton;

protected:
    void Awake() override;
    void Start() override;
};

namespace OMBPhraseWindows {
void Register();
}
