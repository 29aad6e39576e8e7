/*
 * Runs one answer button through the life of a question. SetupButton resets the look and stores
 * the answer, and a tap passes that text to ZBLMainController. After the pick,
 * SetAnswerSelectedState compares the stored text with the right and the chosen answer, then fades
 * or colours the button. In the daily quiz show it also schedules ShowStake, which puts the amount
 * in place of the answer. Buttons are reused, so each setup has to undo what the last question
 * left behind.
 */
#include "trivia/quiz/ZBLQuestionButton.h"

#include "ui/themes/ZBLHotSwappedSprite.h"

#include "core/app/CompanyDevices.h"
#include "core/persistence/CPlayerPrefs.h"
#include "engine/object/GameObject.h"
#include "engine/routine/Scheduler.h"
#include "engine/text/Format.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/DailyQuizQuestionData.h"
#include "events/framework/DailyQuizShowManager.h"
#include "trivia/progression/ZBLExpertEcon.h"
#include "trivia/quiz/ZBLGameplayUI.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQuestionOfTheDayManager.h"
#include "ui/currency/CurrencyParticles.h"

namespace {
constexpr float kFade = 0.35f;

// Switches the parent rather than the text itself, so whatever else sits in that holder appears
// and disappears with it.
void SetParentActive(engine::Text* text, bool on) {
    if (text && text->gameObject().parent()) text->gameObject().parent()->SetActive(on);
}
}  // namespace

engine::Image* ZBLQuestionButton::buttonImage() const { return GetComponent<engine::Image>(); }
engine::Button* ZBLQuestionButton::button() const { return GetComponent<engine::Button>(); }

void ZBLQuestionButton::SetupButton(const std::string& answer, bool isDailyQuiz) {
    // ShowStake hides the answer and shows the stake, so both are put back here for the next
    // question.
    if (myText) myText->gameObject().SetActive(true);
    SetParentActive(dailyQuizShowCoinText.get(), false);
    if (engine::Button* b = button()) {
        // Without this, a reused button would gain a listener per question and report one tap
        // several times.
        b->onClick().RemoveAllListeners();
        engine::Ref<ZBLQuestionButton> self = this;
        b->onClick().AddListener([self] {
            if (self) self->OnButtonClicked();
        });
    }
    if (engine::Image* image = buttonImage()) {
        // A promo's button art shows in its own colours.
        auto* styled = GetComponent<ZBLHotSwappedSprite>();
        // White leaves the art untinted, so a styled sprite wins over both the daily quiz colour
        // and the default.
        image->SetColor(styled && styled->IsStyled() ? engine::Color::white() : isDailyQuiz ? dailyQuizColor : defaultColor);
    }
    myAnswer = answer;
    if (myText) {
        myText->SetText(answer);
        myText->SetColor({1, 1, 1, 1});
    }
    // Test devices only: the debug switch marks the right answer.
    if (myText && CPlayerPrefs::GetBool("hackAnswer") && CompanyDevices::Instance()->CompanyDevice()) {
        ZBLMainController* controller = ZBLMainController::Instance();
        if (controller && controller->currentGame && controller->currentGame->currentQuestionData &&
            controller->currentGame->currentQuestionData->answer == answer)
            myText->SetColor({0, 1, 0, 1});
    }
    if (expertSprite) expertSprite->gameObject().SetActive(false);
}

void ZBLQuestionButton::SetButtonState(bool shown, bool immediate) {
    auto& group = gameObject().GetOrAddComponent<engine::CanvasGroup>();
    // A fade still running would keep writing alpha and override the new target, even one set at
    // once.
    engine::Tweens::Kill(&group);
    const float alpha = shown ? 1.0f : 0.0f;
    if (immediate)
        group.SetAlpha(alpha);
    else
        engine::tween::Fade(group, alpha, kFade);
    // This takes effect at once while the fade may still be running, so a button on its way out no
    // longer takes taps.
    if (engine::Button* b = button()) b->SetEnabled(shown);
}

void ZBLQuestionButton::LockButton() {
    auto& group = gameObject().GetOrAddComponent<engine::CanvasGroup>();
    engine::Tweens::Kill(&group);
    engine::tween::Fade(group, 0.5f, kFade);
    if (engine::Button* b = button()) b->SetEnabled(false);
}

void ZBLQuestionButton::DisplayExpert(const ZBLExpert& expert) {
    if (!expertSprite) return;
    expertSprite->SetSprite(expert.mySprite);
    expertSprite->gameObject().SetActive(true);
}

void ZBLQuestionButton::OnButtonClicked() {
    if (ZBLMainController* controller = ZBLMainController::Instance()) controller->OnAnswerClicked(myAnswer);
}

// With B right and C picked, A and D fade out, B takes the correct colour and C the incorrect one.
// On a time-out the selected answer is "!", which marks no ordinary answer as picked, so only the
// right one stays.
void ZBLQuestionButton::SetAnswerSelectedState(const std::string& correctAnswer, const std::string& selectedAnswer) {
    const bool isCorrect = myAnswer == correctAnswer;
    const bool isPicked = myAnswer == selectedAnswer;
    if (!isCorrect && !isPicked) {
        SetButtonState(false, false);
        return;
    }
    if (engine::Image* image = buttonImage()) image->SetColor(isCorrect ? correctColor : incorrectColor);

    if (DailyQuizShowManager::IsShowPlaying()) {
        // The stake of the question on screen; the board's current one without it.
        DailyQuizShowManager* show = DailyQuizShowManager::Instance();
        int cost = show->CurrentQuestion ? show->CurrentQuestion->rewardCost : 0;
        ZBLMainController* controller = ZBLMainController::Instance();
        if (controller && controller->currentGame && controller->currentGame->currentQuestionData &&
            controller->currentGame->currentQuestionData->dailyQuizQuestionData)
            cost = controller->currentGame->currentQuestionData->dailyQuizQuestionData->rewardCost;
        const bool timedOut = selectedAnswer == "!";
        // The stake shows on the pick, or on the right answer after a time-out.
        if (isPicked || (timedOut && isCorrect)) {
            // After a time-out nothing is picked, so this is false and the right answer shows the
            // stake as lost.
            const bool won = isPicked && isCorrect;
            engine::Ref<ZBLQuestionButton> self = this;
            // The wait leaves the answer and its new colour on view before the stake replaces the
            // text. The button may be gone by then, hence the test of self.
            engine::Scheduler::Delay(
                self, 1,
                [self, won, cost] {
                    if (self) self->ShowStake(won, cost);
                },
                true);
        }
        // Leaving here keeps the particles below out of the quiz show.
        return;
    }

    ZBLQuestionOfTheDayManager* qotd = ZBLQuestionOfTheDayManager::Instance();
    // Only a right pick outside the question of the day sets these off. A right answer that was
    // merely revealed does not.
    if (rankupEffect && !(qotd && qotd->IsPlaying()) && isCorrect && isPicked)
        rankupEffect->PlayParticles(engine::Vector3{0, 0, 0}, 5, true);
}

// The text and the collection call carry the same sign: a lost stake of 50 reads "-50" and is
// passed on as -50.
void ZBLQuestionButton::ShowStake(bool won, int cost) {
    if (myText) myText->gameObject().SetActive(false);
    if (dailyQuizShowCoinText) {
        dailyQuizShowCoinText->SetText(engine::Format(won ? "+{0}" : "-{0}", cost));
        SetParentActive(dailyQuizShowCoinText.get(), true);
    }
    if (ZBLGameplayUI* screen = ZBLGameplayUI::Instance())
        screen->PlayDailyQuizShowCollection(won ? cost : -cost, &gameObject());
}
