/*
 * The scene references are public fields that may be left empty; the code tests them before use.
 * Awake or Start hooks a widget to its button or event, and the public methods then drive it: the
 * indicator is told of a wrong guess, the panel is opened with a round's result. Little state
 * outlives a call, mainly the running tweens, the listener token, the round index and the one-time
 * tap action.
 */
#pragma once
// The feedback widgets around the guess-the-answers keyboard: the X signs of
// wrong guesses with their fly-in, the hint button, the red screen flash, a
// blinking text, the word checker's placeholder and the incorrect-answers
// panel.
#include <functional>
#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class CanvasGroup;
class ContentSizeFitter;
class HorizontalLayoutGroup;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine
class CVNEcon;
class CVNPhaseState;
class CurrencyParticles;
class GemsCollectAnimationInstantiator;

class CVNGuessesRemainingIndicator : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> smallSigns;
    // Slot i pairs with slot i of smallSigns, where its flight ends. The two lists may differ in
    // length.
    std::vector<engine::Ref<engine::GameObject>> animaSigns;
    engine::Ref<engine::Transform> animaSignRoot;
    engine::Ref<engine::HorizontalLayoutGroup> layout;
    engine::Ref<engine::ContentSizeFitter> sizeFitter;

    void UpdateIncorrectGuessesUI(const CVNPhaseState& round);
    void HideSignAnima();
    // The round must already count the new wrong guess, since its last X is the one held back
    // until the landing. A null round stops a running animation and starts none.
    void DoIncorrectAnswerAnimation(std::shared_ptr<CVNPhaseState> round, engine::Transform& answersBox);
    // The small X's shown now.
    int ShownSmallSigns() const;

private:
    engine::Routine StartAnswerAnimation(std::shared_ptr<CVNPhaseState> round, engine::Ref<engine::Transform> box);
    void KillTweens(size_t sign);
    // Indexed like animaSigns and sized by KillTweens, which must run before a tween is stored.
    std::vector<engine::Tween> moveTweens_, scaleTweens_;
};

class CVNHintButton : public engine::Behaviour {
public:
    engine::Ref<engine::Text> labelCost;
    engine::Ref<engine::Button> button;
    // Run once after the next tap, then cleared.
    std::function<void()> supplmentalOneTimeOnClickAction;

    void Initialize();
    void OnButtonClick();

protected:
    void Awake() override;
};

class CVNScreenflashy : public engine::Behaviour {
public:
    engine::Ref<engine::Image> screenflashy;
    engine::Ref<engine::ParticleSystem> borderParticleSystem_0;
    engine::Ref<engine::ParticleSystem> borderParticleSystem_1;

    void Show();
    void Hide();
    // Keeps the flash above the banner.
    void Fit();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // 0 stands for no subscription; OnDestroy tests it before removing the handler.
    int adToggledToken_ = 0;
};

class CVNTextFadeCycle : public engine::Behaviour {
public:
    engine::Ref<engine::Text> myText;
    void FadeIn() {}
    void FadeOut() {}

protected:
    void Start() override;
};

// The word checker has no behaviour of its own.
class CVNSimpleWordChecker : public engine::Behaviour {};

class CVNIncorrectAnswersUIDisplay : public engine::Behaviour {
public:
    static constexpr const char* kRewardsCaption = "REWARDS";
    static constexpr const char* kScoredMessage = "You scored {0} points in round {1}!";
    static constexpr const char* kNoPointsMessage =
        "You scored 0 points this round. Don't give up! Spend gems to clear your X's and guess again.";
    static constexpr const char* kClearSource = "Remove All Xs";

    std::vector<engine::Ref<engine::GameObject>> incorrectAnswerIcons;
    engine::Ref<engine::Button> continueBtn;
    engine::Ref<engine::Text> continueBtnText;
    engine::Ref<engine::Text> contentText;
    engine::Ref<engine::Button> clearAllIncorrectsBtn;
    engine::Ref<engine::Text> clearAllXsCostTxt;
    engine::Ref<engine::Button> FailLevelBtn;
    engine::Ref<CurrencyParticles> gemParticleSystem;
    engine::Ref<GemsCollectAnimationInstantiator> gemStatView;
    engine::Ref<engine::CanvasGroup> buttonRootCanvas;
    // The round just played, counted from 1 and stored by ShowUpUI. OnContinue ends the level at 3
    // and starts the next round at other values.
    int phaseindex = 0;

    void ShowUpUI(int correctAnswers, int roundIndex);
    void OnContinue();
    void OnClearAllXs();
    void OnFailLevel();

protected:
    void Awake() override;

private:
    engine::Routine ShowIcons();
    engine::Routine CloseAndClear();
};
