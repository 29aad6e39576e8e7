#pragma once
// The answer board of the guess-the-answers screen: the covered slots that
// flip open, the ring of chasing lights around them, the suggestion strip
// under the typed word, the round banner and the results window's score row.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/object/Component.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine
class CVNAnswer;
class CVNPhaseState;
class CVNSuggestedWordButton;

// One slot of the board.
class CVNAnswerDisplay : public engine::Behaviour {
public:
    engine::Ref<engine::Text> answerText;
    engine::Ref<engine::Text> myPointValue;
    engine::Ref<engine::Text> indexText;
    engine::Ref<engine::GameObject> numBG;
    engine::Ref<engine::Image> cover;
    engine::Ref<engine::Image> incorrectAnswerOverlay;
    engine::Color disableCoverColor{0.25f, 0.27f, 0.45f, 1};
    const CVNAnswer* myAnswer = nullptr;
    // Never consulted.
    int cropLength = 0;

    void Init(const CVNAnswer& answer, int index);
    void Disable();
    void ShowIndex();
    void RevealAnswer(int points, const std::string& displayAs, bool animateAlreadySubmitted);
    engine::Routine AnimateAlreadySubmitted();
    // Where flying stars start.
    engine::Transform& PointsTransform();
    static std::string CropAnswer(const std::string& text) { return text; }

private:
    engine::Routine Flip(int points);
    void StopSlotRoutines();
    std::vector<engine::RoutineHandle> running_;
};

// The ring of lights around the board: two opposite lights chase around it.
class CVNAnswerBoxLights : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Image>> lightImgs;
    engine::Color highlightColor{1, 0.93f, 0.6f, 1};
    float timeGap = 0.1f;

    void StopLights();
    // A slow breathing of every light; nothing in the title starts it.
    void DoGapFlash();

protected:
    void Start() override;

private:
    engine::Routine Chase();
    void Pulse(size_t light, float duration, int loops);
    std::vector<engine::Tween> tweens_;
};

// The two suggestion buttons under the typed word.
class CVNAcceptableAnswerDisplay : public engine::Behaviour {
public:
    engine::Ref<CVNSuggestedWordButton> wordButton1;
    engine::Ref<CVNSuggestedWordButton> wordButton2;
    engine::Ref<engine::CanvasGroup> wordParentObject;

    void Setup();
    void OnTextUpdate(const CVNPhaseState& round);
    static void OnSuggestedWordClicked(const std::string& word);

private:
    void ShowGroup(bool on);
};

// The banner of a round's opening.
class CVNPhaseUIDisplay : public engine::Behaviour {
public:
    engine::Ref<engine::Image> phaseIndexImage;
    std::vector<std::string> phaseSprites;
    engine::Ref<engine::GameObject> phaseThree_2x_points;
    engine::Ref<engine::CanvasGroup> group;

    // Shows the banner of the round now starting, then runs `onClose`.
    void DisplayPhase(std::function<void()> onClose);

private:
    engine::Routine Closing(std::function<void()> onClose);
};

// One score row of the results window.
class CVNPhaseScoreLevelCompleteItem : public engine::Behaviour {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Text> scoreTxt;
    engine::Ref<engine::GameObject> incorrectSignGroup;

    void Hide();
    void SetUpText(const std::string& text);
    void SetUpIncorrectSigns();
};
