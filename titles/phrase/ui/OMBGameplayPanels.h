#pragma once
// The phrase screen's token counter and the two panels that cover the board:
// the wrong-guess panel (guess again for a rewarded video, or reveal the
// answer) and the level-fail panel (the stars earned, quit, play again).
#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class CanvasGroup;
class Text;
}  // namespace engine
class Notification;
class OMBGameplayState;

class OMBIncorrectGuessDisplay : public engine::Behaviour {
public:
    static constexpr const char* kVideoResponse = "OnVideoResponse";

    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Button> buttonGuessAgain;
    engine::Ref<engine::Button> buttonRevealAnswer;
    bool isShown = false;

    void Show();
    void Hide();
    void OnButtonGuessAgain();
    void OnButtonRevealAnswer();
    void OnVideoResponse(const Notification& notif);

    static void Register();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool observing_ = false;
};

class OMBLevelFailDisplay : public engine::Behaviour {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Text> starsEarnedLabel;
    engine::Ref<engine::Button> buttonQuit;
    engine::Ref<engine::Button> buttonPlayAgain;

    void Show();
    void Hide();
    void OnButtonQuit();
    void OnButtonPlayAgain();
    int EntryCost() const;

protected:
    void Awake() override;
};

class OMBTokenDisplay : public engine::Behaviour {
public:
    static constexpr float textTweenDuration = 0.3f;

    engine::Ref<engine::Text> tokenTitleText;
    engine::Ref<engine::Text> tokenText;
    engine::Ref<engine::Text> vowelText;
    engine::Ref<engine::Text> consonantText;
    engine::Ref<engine::CanvasGroup> ootDisplayBanner;
    engine::Ref<engine::Text> ootBannerTextBody;
    // The number the counter shows now.
    int tokenAmount = 0;
    // The running count, kept so a test can see whether the counter moved.
    engine::Tween countTween;

    void Setup(int initial);
    void UpdateState(const std::shared_ptr<OMBGameplayState>& state);
    void ShowOutOfTokens();
    static std::string GetLetterCostDisplay(int cost);
};
