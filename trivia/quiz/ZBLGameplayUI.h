#pragma once
// The question screen of the main trivia title: renders the quiz on screen,
// reveals the answers in a timed sequence, runs the countdown and hands taps
// and time-outs to the quiz controller. It holds no quiz logic.
#include <functional>
#include <memory>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/app/Singletons.h"
#include "engine/base/Math.h"
#include "engine/routine/Routine.h"
#include "trivia/quiz/ZBLTimerDisplay.h"

namespace engine {
class CanvasGroup;
class Image;
class ParticleSystem;
class Text;
class VideoPlayer;
}  // namespace engine
class CoinCurrencyCollectAnimationInstantiator;
class HBHotSwappedSprite;
class DailyQuizQuestionData;
class ZBLAnswerFeedbackDisplay;
class ZBLCategoryRankDisplay;
class ZBLHintButton;
class ZBLPowerupButton;
class ZBLRerollQuestionButton;
class ZBLCountdownOverlay;
class ZBLFlyout;
class ZBLQuestionButton;
class ZBLQuizProgress;
class ZBLQuestionComplete;

class ZBLGameplayUI : public MonoSingleton<ZBLGameplayUI> {
public:
    // ---- virtual operations, in slot order (after the singleton's two) ----
    virtual std::string gameName() const { return "Zorbalee"; }
    virtual void OnScreenStart();
    virtual void StartGameplay(std::shared_ptr<ZBLQuizProgress> quiz);
    virtual void UpdateGameState(std::shared_ptr<ZBLQuizProgress> quiz);

    // The controller's calls: the quiz it runs.
    void StartGameplay();
    void UpdateGameState();
    int gameplayStarts = 0;
    int stateUpdates = 0;

    // ---- fields, in declared order ----
    std::vector<engine::Ref<ZBLQuestionButton>> questionButtons;
    engine::Ref<CoinCurrencyCollectAnimationInstantiator> coinStatView;
    engine::Ref<ZBLTimerDisplay> timer;
    // Part of the layout, inactive; the question flow does not start it.
    engine::Ref<ZBLCountdownOverlay> countDown;
    engine::Ref<engine::CanvasGroup> gameplayCanvasGroup;
    engine::Ref<engine::Text> questionText;
    engine::Ref<engine::GameObject> questionImageGroup;
    engine::Ref<engine::GameObject> questionVideoGroup;
    engine::Ref<engine::GameObject> questionVideoPlayGroup;
    engine::Ref<engine::Text> questionImageText;
    engine::Ref<engine::Text> questionVideoText;
    engine::Ref<engine::Image> questionImage;
    engine::Ref<engine::VideoPlayer> questionVideo;
    engine::Ref<engine::Text> categoryNameText;
    // Each powerup button may be absent. The ask-an-expert button comes with
    // its own feature and fills its slot then.
    engine::Ref<ZBLHintButton> hintButton;
    engine::Ref<ZBLRerollQuestionButton> rerollButton;
    engine::Ref<ZBLPowerupButton> expertButton;
    engine::Ref<engine::GameObject> feedbackGroup;
    engine::Ref<ZBLAnswerFeedbackDisplay> answerFeedback;
    // The category rank display's object; stays hidden until rank progress is shown.
    engine::Ref<ZBLCategoryRankDisplay> rankDisplay;
    engine::Ref<ZBLFlyout> myFlyout;
    engine::Ref<engine::GameObject> questionFrameBg;
    engine::Ref<engine::Image> gameplayChestDisplay;
    engine::Ref<engine::Image> gameplayBorder;
    std::string woodenChest, silverChest, goldenChest;
    std::string normalGameplayBorder, finalLevelGameplayBorder, dailyQuizShowGameplayBorder;
    engine::Ref<engine::ParticleSystem> confettiParticles;
    engine::Ref<engine::GameObject> boosterButtonRoot;
    int countdownTime = 3;
    int quizTime = 7;
    std::shared_ptr<ZBLQuizProgress> currentLevelData;
    bool gameStarted = false;
    engine::RoutineHandle videoPreparation;
    engine::RoutineHandle waitingForVideoComplete;

    // Seeds the answer shuffle when set (then counts up per shuffle); a fresh
    // time-based seed otherwise.
    std::optional<std::uint32_t> shuffleSeed;
    void ShuffleAnswers(std::vector<std::string>& answers);

    void StartDailyQuizShow(const DailyQuizQuestionData& question);
    void StopTimer();
    void ContinueTimer(float seconds);
    void HideTimer();
    void HideQuestionButtons();
    void FadeOutPowerups();
    void SetGameplayAlpha(bool visible);
    void SwapOutTimerForCoinStatView();
    void PlayDailyQuizShowCollection(int amount, engine::GameObject* buttonObject);
    void ShowConfettiParticles(ZBLQuestionComplete* questionComplete);
    ZBLTimerDisplay* getTimer() const { return timer.get(); }
    engine::GameObject* BoosterButtonRoot() const { return boosterButtonRoot.get(); }
    // The present powerup buttons: hint, reroll, expert.
    std::vector<ZBLPowerupButton*> getPowerupButtons() const;

    // Video events (public for the video component's listeners).
    void OnVideoPrepared();
    void OnVideoError(const std::string& message);
    void OnVideoPlay();
    void OnVideoEnded();

    // The question screen's template, laid out for the portrait game scene.
    static constexpr const char* kTemplatePath = "Gameplay/ZBLGameplayUI";
    static void BuildTemplate(engine::GameObject& root);
    static void Register();

    // The reveal waits of 3 s, 0.25 s and 0.5 s (0.1 s each when hurried).
    static float RevealWait(float seconds);

    // The component classes a title's template brings in place of the main
    // title's; each adds its component to the object it is given.
    struct Components {
        ZBLGameplayUI& (*screen)(engine::GameObject&);
        ZBLQuestionButton& (*answerButton)(engine::GameObject&);
        ZBLHintButton& (*hintButton)(engine::GameObject&);
        // The self-skinning element of the backdrop and the question text.
        HBHotSwappedSprite& (*swappedSprite)(engine::GameObject&);
        // The answer faces take the style's art through their own element.
        bool answerFacesSwap = true;
    };
    static const Components& MainTitleComponents();
    // The question screen's layout under `root`, with `components`.
    static ZBLGameplayUI& BuildLayout(engine::GameObject& root, const Components& components);

protected:
    void Start() override;
    // Starts the answer reveal of the question on screen, once per question.
    void StartReveal();
    void DressLastQuestion(const ZBLQuizProgress& quiz);
    bool revealStarted_ = false;

private:
    // The rank bar after an answer that counted towards the rank; hidden otherwise.
    void ShowRankProgress(const ZBLQuizProgress& quiz, bool correct);
    engine::Routine RevealAnswers();
    engine::Routine LevelFlyouts();
    engine::Routine PrepareVideo();
    engine::Routine VideoWatchdog(double seconds);
    // Every present powerup button hears the timer's ticks, after what already does.
    void AddPowerupTicks();
    void UnsubscribeVideo();

    // The question text's laid-out colour: the quiz show writes light text
    // straight on the screen (no frame), the next question restores it.
    std::optional<engine::Color> questionInk_;
    int preparedToken_ = 0, errorToken_ = 0, endToken_ = 0;
    bool videoPrepared_ = false;
};
