#include "social/competition/ZBLPortraitCollectionProgressbar.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "social/competition/OMBPortraitCollectionController.h"
#include "trivia/quiz/ZBLMainController.h"

namespace {
int QuizStars() {
    ZBLMainController* controller = ZBLMainController::Instance();
    if (!controller || !controller->currentGame) return 0;
    const ZBLQuizProgress& quiz = *controller->currentGame;
    return quiz.hasCollectedChest ? quiz.finalStarReward : quiz.GetQuizBaseStarReward();
}
}  // namespace

float ZBLPortraitCollectionProgressbar::FillFor(int withoutStars) {
    OMBPortraitCollectionController* portraits = OMBPortraitCollectionController::Instance();
    if (!portraits) return 0;
    const OMBPortraitProgress* event = portraits->currentProgress();
    if (!event) return 0;
    const int goal = portraits->GetCollectionNextUnlockCost();
    if (goal <= 0) return 1;
    const float share = static_cast<float>(std::max(0, event->starsCollected - std::max(0, withoutStars))) / goal;
    return std::clamp(share, 0.0f, 1.0f);
}

void ZBLPortraitCollectionProgressbar::Show(float value) {
    shownFill_ = value;
    if (fill) fill->SetFillAmount(value);
    if (percentText) percentText->SetText(fmt::format("{}%", static_cast<int>(std::floor(value * 100))));
}

void ZBLPortraitCollectionProgressbar::SetCurrentFillState() {
    fillTween_.Kill();
    Show(FillFor(QuizStars()));
}

void ZBLPortraitCollectionProgressbar::Init(bool animate) {
    const float from = shownFill_;
    const float to = FillFor(0);
    fillTween_.Kill();
    if (!animate || to <= from) {
        Show(to);
        return;
    }
    engine::Ref<ZBLPortraitCollectionProgressbar> self(this);
    fillTween_ = engine::Tweens::To([self] { return self ? self->shownFill_ : 0.0f; },
                                    [self](float v) {
                                        if (self) self->Show(v);
                                    },
                                    to, kFillDuration)
                     .SetTarget(this);
}
