#pragma once
// The religious edition's question screen: the main quiz's screen with answer
// buttons skinned by the chapter style's pictures, no video question, no
// category name or rank display, a final-question border, and a re-skin of
// the answer buttons whenever the style changes.
#include <memory>
#include <string>

#include "trivia/quiz/ZBLGameplayUI.h"
#include "trivia/quiz/ZBLQuestionButton.h"

class Notification;

class HVSGameplayUI : public ZBLGameplayUI {
public:
    static constexpr const char* kTemplatePath = "game/Halvesta/Gameplay/ZBLGameplayUI";

    // ---- overrides, in slot order ----
    std::string gameName() const override { return "Daily Halvesta"; }
    void OnScreenStart() override;
    void StartGameplay(std::shared_ptr<ZBLQuizProgress> quiz) override;
    void UpdateGameState(std::shared_ptr<ZBLQuizProgress> quiz) override;
    using ZBLGameplayUI::StartGameplay;
    using ZBLGameplayUI::UpdateGameState;

    // Every answer button takes the current style's answer art.
    void UpdaAnswerButtonLook();
    // "SwapExistingSwappables": the style changed.
    void SwapExistingSwappables(const Notification& notification);

    static void BuildTemplate(engine::GameObject& root);
    static void Register();

protected:
    void OnDestroy() override;

private:
    bool observing_ = false;
};

class HVSQuestionButton : public ZBLQuestionButton {
public:
    // ---- editor references: the result art of an answered button ----
    std::string correctRegularBG, correctPressBG, incorrectRegularBG, incorrectPressBG;

    // ---- overrides, in slot order ----
    void SetupButton(const std::string& answer, bool isDailyQuiz) override;
    void SetAnswerSelectedState(const std::string& correctAnswer, const std::string& selectedAnswer) override;

    // The current style's answer art (regular and pressed).
    void UpdateSprite();
    // The face, its sprite states and the multi-graphic overlays.
    void SetButtonSprites(const std::string& regular, const std::string& press);
    // The face's sprite now.
    std::string CurrentSprite() const;
};
