/*
 * Keeps the star counter and the blocker in step with the icon animation. InformQuizProgressIcons
 * sets the counter to the total without the current question's points, and PlayStarParticleEffect
 * later counts it up to the full total. Once the animation has been seen, Setup writes the full
 * total at once instead.
 */
#include "trivia/progression/ZBLQuestionCompleteV2.h"

#include "core/app/Localization.h"
#include "core/util/TweenCoinsText.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/text/Decimal.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "trivia/progression/ZBLQuizProgressIcon.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "ui/currency/CurrencyParticles.h"

void ZBLQuestionCompleteV2::Setup() {
    SetupCommon(Localization::Localize("continue_upper", "CONTINUE"));
    std::shared_ptr<ZBLQuizProgress> quiz = Quiz();
    if (HasSeenAnimation && starCollectText && quiz) {
        starCollectText->HaltImmediate();
        starCollectText->Set(engine::Decimal(quiz->totalPointsGained()));
    }
}

void ZBLQuestionCompleteV2::InformQuizProgressIcons() {
    std::shared_ptr<ZBLQuizProgress> quiz = QuizForIcons();
    if (!quiz) return;

    const bool intro = quiz->previousQuestions.empty();
    if (doubleStars) doubleStars->SetActive(intro);
    if (starCollectText) {
        starCollectText->gameObject().SetActive(!intro);
        if (!intro) {
            // With a total of 120, of which the current question gave 30, the counter starts at 90
            // and the star effect later raises it to 120. An index outside the history subtracts
            // nothing.
            int before = quiz->totalPointsGained();
            const int index = quiz->quizProgressIndex;
            if (index >= 0 && index < static_cast<int>(quiz->previousQuestions.size()))
                before -= quiz->previousQuestions[index].pointsGained;
            starCollectText->HaltImmediate();
            starCollectText->Set(engine::Decimal(before));
        }
    }

    SetupProgressIcons(*quiz, IconLook::CurrentQuestion);
}

void ZBLQuestionCompleteV2::PlayStarParticleEffect(engine::GameObject* starPosObject) {
    if (!starParticleSystem) return;
    std::shared_ptr<ZBLQuizProgress> quiz = Quiz();
    const int total = quiz ? quiz->totalPointsGained() : 0;
    starParticleSystem->gameObject().SetActive(true);
    if (starPosObject) starParticleSystem->SetOrigin(*starPosObject);
    if (starCollectText) {
        // The amount passed is a tenth of the whole total, rounded down: 120 gives 12 and 9 gives
        // 0.
        starParticleSystem->PlayParticles(starCollectText->transform().position(), total / 10, true);
        starCollectText->CountUp(engine::Decimal(total), 0.5f);
    }
}

void ZBLQuestionCompleteV2::ToggleAnimationBlocker(bool on) {
    if (!animationBlocker) return;
    engine::Image& blocker = *animationBlocker;
    // A fade left from an earlier off call could otherwise finish later and deactivate the blocker
    // that this call turns on.
    engine::Tweens::Kill(&blocker);
    engine::Color c = blocker.color();
    c.a = on ? 0 : kBlockerAlpha;
    blocker.SetColor(c);
    if (on) blocker.gameObject().SetActive(true);
    engine::Tween fade = engine::tween::Fade(blocker, on ? kBlockerAlpha : 0, kBlockerFade);
    if (!on) {
        // The reference is checked when the fade ends, since the object may be gone by then.
        engine::Ref<engine::GameObject> object(&blocker.gameObject());
        fade.OnComplete([object] {
            if (object) object->SetActive(false);
        });
    }
}
