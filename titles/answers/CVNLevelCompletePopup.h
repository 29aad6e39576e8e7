#pragma once
// The results window of a guess-the-answers level, asked for by the level
// controller once the level is tracked and paid: the level's outcome, one row
// per round (its points, or the X signs of a round that scored nothing on its
// X's), the stars and coins the level paid, the live events' row, and
// CONTINUE back to the lobby. The coin balance counts up from what it was
// before the payment, which is already made, so leaving early loses nothing.
#include <vector>

#include "engine/routine/Routine.h"
#include "ui/windows/MXRWindow.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class CoinCurrencyCollectAnimationInstantiator;
class CVNLevelCompleteEventDisplay;
class CVNPhaseScoreLevelCompleteItem;

class CVNLevelCompletePopup : public MXRWindow {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Windows/CVNLevelCompletePopup";
    static constexpr const char* kCompleteTitle = "LEVEL COMPLETE";
    static constexpr const char* kFailedTitle = "LEVEL FAILED";

    engine::Ref<engine::Text> titleText;
    std::vector<engine::Ref<CVNPhaseScoreLevelCompleteItem>> phaseItems;
    engine::Ref<engine::Text> starsText;
    engine::Ref<engine::Text> coinsText;
    engine::Ref<engine::Transform> coinSource;
    engine::Ref<CoinCurrencyCollectAnimationInstantiator> coinAnim;
    engine::Ref<CVNLevelCompleteEventDisplay> eventDisplay;
    engine::Ref<engine::Button> continueButton;

    // What the window shows, kept for its tests.
    int shownStars = 0;
    int shownCoins = 0;
    bool shownSuccess = false;

    void OnContinue();

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void SetUp();
    engine::Routine Reveal();
    bool continued_ = false;
};
