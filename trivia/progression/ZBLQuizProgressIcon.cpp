/*
 * Puts an icon into its resting state from a question's history. SetupIcon sets the mask and
 * highlight, then lets ShowResult choose the overlays, or hides both when there is no history.
 */
#include "trivia/progression/ZBLQuizProgressIcon.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "trivia/quiz/ZBLQuizProgress.h"

namespace {
void Show(const engine::Ref<engine::Image>& image, bool on) {
    if (image) image->gameObject().SetActive(on);
}
}  // namespace

void ZBLQuizProgressIcon::Awake() {
    if (checkMark) checkMark->gameObject().SetActive(false);
}

void ZBLQuizProgressIcon::SetMask(bool firstQuestion) {
    if (auto* mask = GetComponent<engine::Mask>()) mask->SetEnabled(firstQuestion);
}

void ZBLQuizProgressIcon::ShowResult(const ZBLQuestionHistory& history) {
    // Points alone decide the result, so an answer worth 0 shows as incorrect. Both sides are set
    // on each call, which clears an earlier result.
    const bool right = history.pointsGained > 0;
    Show(checkMarkOverlay, right);
    if (checkMark) checkMark->gameObject().SetActive(right);
    Show(incorrectOverlay, !right);
}

void ZBLQuizProgressIcon::SetupIcon(const ZBLQuestionHistory* history, bool firstQuestion, bool highlightMe,
                                    bool /*animate*/, bool /*quizCompleted*/, ZBLQuestionComplete* /*qc*/) {
    SetMask(firstQuestion);
    Show(highlight, highlightMe);
    if (history) {
        ShowResult(*history);
    } else {
        Show(checkMarkOverlay, false);
        Show(incorrectOverlay, false);
    }
}

void ZBLQuizProgressIcon::DoCheckMarkAnimation() {
    if (!checkMark) return;
    engine::Transform& mark = *checkMark;
    // Stops a pop still running, which would compete for the same scale. The new one starts from 0
    // and takes 1.05 s in all.
    engine::Tweens::Kill(&mark);
    mark.SetLocalScale({0, 0, 0});
    engine::Tweens::NewSequence()
        .Append(engine::tween::Scale(mark, 1.4f, 0.7f))
        .Append(engine::tween::Scale(mark, 1.0f, 0.35f))
        .SetTarget(&mark);
}
