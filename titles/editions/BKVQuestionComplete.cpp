/*
 * Adapts the base question-complete screen through two overrides: one picks which button is
 * visible, the other shrinks the screen for long quizzes. BuildTemplate lets the base class lay
 * out the window first, then fills the two references that are this class's own; the resize
 * depends on one of them, otherInfoTransform.
 */
#include "titles/editions/BKVQuestionComplete.h"

#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "trivia/quiz/ZBLQuizProgress.h"

void BKVQuestionComplete::Register() {
    engine::TypeRegistry::Register<BKVQuestionComplete>("BKVQuestionComplete");
    engine::Templates::Register(kTemplatePath, &BKVQuestionComplete::BuildTemplate);
}

void BKVQuestionComplete::SetupRemoveAdsButton() {
    if (howToPlayButton) howToPlayButton->gameObject().SetActive(true);
    if (removeAdsButton) removeAdsButton->gameObject().SetActive(false);
}

void BKVQuestionComplete::ResizeForAdsArea(const std::shared_ptr<ZBLQuizProgress>& progress) {
    // With a limit of 5, a quiz of 6 questions is the first to be shrunk.
    if (!progress || progress->quizLength <= kLongQuiz) return;
    if (parentLayoutGroup) parentLayoutGroup->transform().SetLocalScale({kLongQuizScale, kLongQuizScale, 1});
    if (otherInfoTransform) {
        // From where the block was laid out: the window is reused between questions.
        engine::Vector3 p = otherInfoTransform->localPosition();
        if (!otherInfoRestY_) otherInfoRestY_ = p.y;
        // Moves the block by 15% of its rest y towards the parent's origin: a rest y of -400 gives
        // -400 + 60 = -340. Starting from the current y, a second call would give -289 instead.
        p.y = *otherInfoRestY_ + *otherInfoRestY_ * -0.15f;
        otherInfoTransform->SetLocalPosition(p);
    }
}

void BKVQuestionComplete::BuildTemplate(engine::GameObject& root) {
    WidgetStyle::Stretch(root);
    auto& window = root.AddComponent<BKVQuestionComplete>();
    ZBLQuestionComplete::BuildLayout(root, window, false);
    window.safeArea = root.GetComponent<engine::RectTransform>();
    // Under the strip: how the points of a question are counted.
    engine::GameObject& info = WidgetStyle::At(root, "OtherInfo", {0.5f, 1}, {0, -1500}, {860, 80});
    WidgetStyle::Label(info, "Text", "Every second left on the clock is a point", 40, WidgetStyle::Hex(0xD9D0FF))
        .SetRaycastTarget(false);
    window.otherInfoTransform = &info.transform();
}
