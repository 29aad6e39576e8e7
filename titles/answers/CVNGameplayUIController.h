#pragma once
// The screen of a guess-the-answers level, a scene singleton of the game
// scene: it draws the round the level controller hands it (question, board,
// guess, points, round indicator, X signs) and plays the timed parts: the
// round opening, the flourish after each submission, the end-of-round
// sequence that calls the controller back, and the reveals of a lost or
// early-ended round. It decides nothing about the rules.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/app/Singletons.h"
#include "engine/base/Math.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace engine
class CVNAcceptableAnswerDisplay;
class CVNAnswer;
class CVNAnswerDisplay;
class CVNEcon;
class CVNEndPhaseButton;
class CVNGuessesRemainingIndicator;
class CVNHintButton;
class CVNIncorrectAnswersUIDisplay;
class CVNKeyboard;
class CVNPhaseState;
class CVNPhaseUIDisplay;
class CVNScreenflashy;
class CurrencyParticles;

class CVNGameplayUIController : public MonoSingleton<CVNGameplayUIController> {
public:
    static constexpr const char* kTemplatePath = "Gameplay/CVNGameplayUIController";
    static constexpr const char* kDontGiveUpPopup = "CVNDontGiveUpPopup";
    static constexpr const char* kCorrectSound = "CVNCorrectAnswer";
    static constexpr const char* kIncorrectSound = "CVNIncorrectAnswer";

    // ---- editor-made objects ----
    engine::Ref<engine::CanvasGroup> gameplayGroup;
    engine::Ref<engine::Text> questionText;
    engine::Ref<engine::Text> currentWordText;
    engine::Ref<engine::Text> pointsText;
    engine::Ref<engine::GameObject> pointsMultiplierText;
    engine::Ref<engine::Transform> pointsRoot;
    // Makes one star under the parent it is given.
    std::function<engine::GameObject&(engine::Transform& parent)> starTemplate;
    engine::Ref<engine::GameObject> roundIndicator;
    engine::Ref<engine::Image> roundImg;
    engine::Ref<engine::Image> roundIndicatorHighlightImg;
    std::vector<std::string> roundSprites;
    std::vector<engine::Ref<CVNAnswerDisplay>> myAnswerDisplays;
    engine::Ref<engine::Transform> answersBox;
    engine::Ref<CVNKeyboard> keyBoard;
    engine::Ref<engine::Button> buttonSubmit;
    engine::Ref<CVNHintButton> buttonPowerupHint;
    engine::Ref<CVNAcceptableAnswerDisplay> suggestedAnswerDisplay;
    engine::Ref<CVNGuessesRemainingIndicator> GuessesRemainingIndicator;
    engine::Ref<CVNIncorrectAnswersUIDisplay> incorrectAnswersDisplay;
    engine::Ref<CVNPhaseUIDisplay> phaseDisplay;
    engine::Ref<CVNScreenflashy> screenflashy;
    engine::Ref<CVNEndPhaseButton> nextPhaseButton;
    engine::Ref<CurrencyParticles> gemAnim;
    // Where gem particles land: the gem balance view.
    engine::Ref<engine::Transform> gemTarget;
    engine::Ref<engine::RectTransform> questionHighLight;
    engine::Ref<engine::CanvasGroup> questionHighLightCG;
    engine::Ref<engine::CanvasGroup> questionTweenLightCG;
    engine::Ref<engine::GameObject> threeXsPointOverlay;
    std::vector<engine::Ref<engine::Transform>> elementsToMaskOnIncorrect;
    engine::Ref<engine::Text> tutorialText;

    // ---- state ----
    int defaultFontSize = 70;
    std::unordered_map<const CVNAnswer*, engine::Ref<CVNAnswerDisplay>> sortedAnswerDisplays;
    std::deque<engine::Ref<engine::GameObject>> starsPool;
    bool florishingAnswerSubmission = false;
    engine::Tween pointsTextTween;
    // Stars launched since the screen started; the debug page shows it.
    int starsFlown = 0;
    // Run when a round's opening ends.
    std::vector<std::function<void()>> OnLevelStart;

    // ---- the level controller's calls ----
    void StartGameplay(std::shared_ptr<CVNPhaseState> newState, bool skipPhaseDisplay);
    void UpdateGameplayState(std::shared_ptr<CVNPhaseState> updatedState);
    void FlourishAnswerSubmission(std::shared_ptr<CVNPhaseState> updatedState, bool correctAnswer);
    void ToggleScreenFlashy(bool show);

    // ---- the screen's own ----
    void SubmitAnswer();
    void ToggleTopUI();
    void DoEndPhaseEarlyAnimation();
    void StartShowAnswerIndex();
    engine::Routine FlyStars(engine::Vector3 from, int amount);
    engine::GameObject* GetAStar();
    CVNEndPhaseButton* EndPhaseButton() const { return nextPhaseButton.get(); }
    void ShowIncorrectAnswersDisplay(int correctAnswers, int phraseIndex);
    void UpdateTutorialText(const std::string& text);
    void PlayGemParticles(engine::Vector3 endPosition, int particleCount, bool animateStatView);
    // The size the guess is drawn at for its length.
    static int FontSizeFor(size_t characters, int defaultSize);

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine FlourishCorrect(std::shared_ptr<CVNPhaseState> round);
    engine::Routine FlourishIncorrect(std::shared_ptr<CVNPhaseState> round);
    engine::Routine ShowAnswerIndex();
    engine::Routine QuestionHighlight();
    engine::Routine DoPhaseComplete(std::shared_ptr<CVNPhaseState> round);
    engine::Routine DoLevelFailedAnimation(std::shared_ptr<CVNPhaseState> round);
    engine::Routine EndPhaseEarlyRoutine(std::shared_ptr<CVNPhaseState> round);
    void RunOnLevelStart();
    void SetFlourishing(bool starts);
    void SetSubmitUsable(const CVNPhaseState& round);
    int PastRounds() const;
    CVNAnswerDisplay* DisplayFor(const CVNAnswer* answer) const;

    const CVNEcon* econ_ = nullptr;
    std::shared_ptr<CVNPhaseState> round_;
    engine::RoutineHandle highlight_;
    engine::RoutineHandle phaseComplete_;
    int windowClosedToken_ = 0;
    int flourishesRunning_ = 0;
};

// The end-round button: buys an early end of the round for gems.
class CVNEndPhaseButton : public engine::Behaviour {
public:
    static constexpr const char* kSource = "End Round";

    engine::Ref<engine::Button> clickButton;
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::GameObject> costGroup;
    engine::Ref<engine::Text> unlockLevelText;
    engine::Ref<engine::GameObject> locker;

    int Price() const;
    void RefreshPrice();
    void OnGameStart();
    void OnNextPhasePressed();
    void EndPhaseEarly();
    void DoUnlockAnimation();

protected:
    void Awake() override;

private:
    const CVNEcon* econ_ = nullptr;
    const CVNEcon& Econ();
};
