/*
 * Shows the outcome of an answer by picking sprite and localized text, then fading the banner in;
 * sprites and widgets that are not set are skipped.
 */
#include "trivia/quiz/ZBLAnswerFeedbackDisplay.h"

#include "core/app/Localization.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void ZBLAnswerFeedbackDisplay::DisplayResult(bool correct) {
    auto& group = gameObject().GetOrAddComponent<engine::CanvasGroup>();
    // Made transparent before it is activated, so the banner can't flash at full strength ahead of
    // the fade.
    group.SetAlpha(0);
    if (resultImage) resultImage->SetSprite(correct ? correctSprite : incorrectSprite);
    if (resultText)
        resultText->SetText(correct ? Localization::Localize("correct_upper", "CORRECT")
                                    : Localization::Localize("incorrect_upper", "INCORRECT"));
    gameObject().SetActive(true);
    engine::tween::Fade(group, 1, 0.2f);
}

void ZBLAnswerFeedbackDisplay::Hide() { gameObject().SetActive(false); }
