/*
 * Plays the step from one question to the next as two independent routines. SetupIcon starts
 * MoveHighlight on the icon to be highlighted and DoCorrectAnimation on one with a right answer,
 * but only when animation is asked for and the window's has not been seen; otherwise it shows the
 * resting state. Both routines reach the window through the stored reference, to toggle the
 * blocker and start the star effect.
 */
#include "trivia/progression/ZBLQuizProgressIconV2.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "trivia/progression/ZBLQuestionComplete.h"
#include "trivia/quiz/ZBLGameplayUI.h"
#include "trivia/quiz/ZBLQuizProgress.h"

namespace {
void Show(const engine::Ref<engine::Image>& image, bool on) {
    if (image) image->gameObject().SetActive(on);
}
void SetLocalY(engine::Transform& t, float y) {
    engine::Vector3 p = t.localPosition();
    p.y = y;
    t.SetLocalPosition(p);
}
}  // namespace

void ZBLQuizProgressIconV2::SetupIcon(const ZBLQuestionHistory* history, bool firstQuestion, bool highlightMe,
                                      bool animate, bool quizCompleted, ZBLQuestionComplete* qc) {
    questionComplete = qc;
    SetMask(firstQuestion);
    const bool animating = animate && qc && !qc->HasSeenAnimation;

    if (highlightMe) {
        if (animating) {
            StartRoutine(MoveHighlight());
        } else if (!history) {
            Show(highlight, true);
        } else {
            ShowResult(*history);
            return;
        }
    } else if (animating && quizCompleted) {
        // With the quiz completed, the blocker is raised here, because MoveHighlight, which
        // otherwise does it, is not started for this icon.
        Show(highlight, true);
        if (qc) qc->ToggleAnimationBlocker(true);
    }

    if (!history) {
        Show(checkMarkOverlay, false);
        Show(incorrectOverlay, false);
        return;
    }
    if (animating && history->pointsGained > 0) {
        StartRoutine(DoCorrectAnimation(quizCompleted));
        return;
    }
    // A wrong answer gets here even while animating, as only a right one has a routine of its own.
    ShowResult(*history);
}

engine::Routine ZBLQuizProgressIconV2::MoveHighlight() {
    if (!highlight) co_return;
    engine::Transform& moving = highlight->transform();
    SetLocalY(moving, -kHighlightTravel);
    if (questionComplete) questionComplete->ToggleAnimationBlocker(true);
    co_await engine::Seconds{2};
    // The highlight may be destroyed during the wait, which would leave `moving` dangling, so it
    // is checked again before use.
    if (!highlight) co_return;
    Show(highlight, true);
    engine::tween::LocalMoveY(moving, 0, 1);
}

engine::Routine ZBLQuizProgressIconV2::DoCorrectAnimation(bool quizCompleted) {
    Show(incorrectOverlay, false);
    // Emptied before the overlay is shown a second later, so that the fill and the mark both grow
    // from nothing.
    if (checkMarkOverlay) checkMarkOverlay->SetFillAmount(0);
    if (checkMark) checkMark->SetLocalScale({0, 0, 0});
    Show(highlight, true);
    co_await engine::Seconds{1};

    Show(checkMarkOverlay, true);
    if (checkMark) checkMark->gameObject().SetActive(true);
    engine::Sequence sequence = engine::Tweens::NewSequence();
    sequence.SetTarget(this);
    if (checkMarkOverlay) sequence.Append(engine::tween::FillAmount(*checkMarkOverlay, 1, 1));
    if (checkMark) sequence.Join(engine::tween::Scale(*checkMark, 1.0f, 1));
    engine::Ref<ZBLQuizProgressIconV2> self(this);
    // Fires 1 s into the sequence, as the fill ends and about 2 s after the routine began. The
    // icon may be gone by then, hence the checked reference.
    sequence.InsertCallback(1, [self, quizCompleted] {
        if (!self) return;
        ZBLQuestionComplete* window = self->questionComplete.get();
        if (quizCompleted)
            if (ZBLGameplayUI* screen = ZBLGameplayUI::Instance()) screen->ShowConfettiParticles(window);
        if (window) window->PlayStarParticleEffect(self->checkMark ? &self->checkMark->gameObject() : &self->gameObject());
    });
    if (highlight) {
        if (quizCompleted)
            sequence.Insert(1, engine::tween::Fade(*highlight, 0, 0.5f));
        else
            sequence.Insert(1, engine::tween::LocalMoveY(highlight->transform(), kHighlightTravel, 1));
    }
    // The sequence lasts 2 s at most: 1 s of fill, then up to 1 s for the highlight to leave. The
    // wait of 2.3 s lets it end before the blocker fades.
    co_await engine::Seconds{2.3f};
    if (questionComplete) questionComplete->ToggleAnimationBlocker(false);
}
