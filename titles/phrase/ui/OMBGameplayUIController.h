#pragma once
// The phrase level's screen, a scene singleton of the game scene: it shows
// the level state the loop hands it (board, keyboard, tokens), turns taps into
// loop calls, and runs the screen's own parts: solve mode over the dark
// overlay, the wrong-guess and level-fail panels, the out-of-tokens banner and
// pulse, the top bar's rules and the first two levels' help.
#include <memory>
#include <string>

#include "core/app/Singletons.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine
class OMBAnswerDisplay;
class OMBEcon;
class OMBGameplayController;
class OMBGameplayState;
class OMBIncorrectGuessDisplay;
class OMBKeyboard;
class OMBLevelFailDisplay;
class OMBPowerupButton;
class OMBTokenDisplay;

class OMBGameplayUIController : public MonoSingleton<OMBGameplayUIController> {
public:
    using StatePtr = std::shared_ptr<OMBGameplayState>;

    static constexpr const char* kTemplatePath = "game/Ombrisa/Prefabs/Gameplay/OMBGameScreen";
    static constexpr const char* kCorrectSound = "CorrectAnswer";
    static constexpr float kLevelCompleteDelay = 0.55f;
    static constexpr float kOverlayAlpha = 0.75f;

    // ---- set in the screen layout ----
    engine::Ref<engine::CanvasGroup> topBarCanvasGroup;
    engine::Ref<engine::CanvasGroup> topBarButtonsGroup;
    engine::Ref<engine::CanvasGroup> gameplayCanvasGroup;
    engine::Ref<engine::CanvasGroup> solveRowCanvasGroup;
    engine::Ref<OMBKeyboard> keyBoard;
    engine::Ref<OMBAnswerDisplay> answerDisplay;
    engine::Ref<OMBTokenDisplay> tokenDisplay;
    engine::Ref<OMBIncorrectGuessDisplay> incorrectGuessDisplay;
    engine::Ref<OMBLevelFailDisplay> levelFailDisplay;
    engine::Ref<engine::Button> howToPlayButton;
    engine::Ref<engine::Button> leaguesButton;
    engine::Ref<engine::Button> eventsButton;
    engine::Ref<engine::Button> removeAdsButton;
    engine::Ref<engine::Button> freeGemsButton;
    engine::Ref<engine::Button> buttonSolve;
    engine::Ref<engine::Button> buttonExitSolve;
    engine::Ref<OMBPowerupButton> buttonPowerupHint;
    engine::Ref<engine::GameObject> banner;
    engine::Ref<engine::Text> bannerText;
    engine::Ref<engine::Image> ootSolveButtonHighlight;
    engine::Ref<engine::Text> tutorialText;
    engine::Ref<engine::GameObject> solveButtonTutorial;

    // ---- runtime ----
    const OMBEcon* econ = nullptr;
    engine::Sequence solveButtonHighlightTween;

    OMBAnswerDisplay* AnswerDisplay() const { return answerDisplay.get(); }

    // ---- the level controllers' calls ----
    virtual void StartGameplay(const StatePtr& newState);
    // Keyboard, answer board and token display, in that order.
    virtual void UpdateGameplayState(const StatePtr& updatedState);
    // The quit confirmation; its "YES" ends the level as "Quit".
    virtual void AbortLevel();
    // Pays what the level earned, tracks its end, deletes its save and shows
    // the level-fail panel.
    virtual void ShowLevelFail(const std::string& failReason);
    virtual void OnIncorrectAnswerSubmitted();
    virtual void ShowSolveButtonTutorial();

    // ---- the screen's own ----
    void ShowTutorial(const StatePtr& newState);
    void UpdateTutorialText(const std::string& text);
    void ToggleTopUI();
    void OnButtonSolveClicked();
    void OnSolveModeToggled(bool isOn);
    void OnAnswerSubmitted(bool isCorrect);
    // The retry a finished rewarded video pays for.
    void GuessAgain();
    void OnOutOfTokens();

    void OnHowToPlayClicked();
    void OnRemoveAdsClicked();
    void OnFreeGemsClicked();

    static void Register();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SetupBoard(const StatePtr& state);
    void SetSolveRow(bool on, float alpha);
    void SetTopBar(bool interactable);

    engine::Ref<OMBGameplayController> subscribedTo_;
    int solveModeToken_ = 0;
    int answerToken_ = 0;
    int outOfTokensToken_ = 0;
    int windowClosedToken_ = 0;
};
