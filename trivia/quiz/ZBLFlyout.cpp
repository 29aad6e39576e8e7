#include "trivia/quiz/ZBLFlyout.h"

#include "engine/object/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

engine::Routine ZBLFlyout::DisplayFlyout(std::string text, float seconds) {
    if (flyoutText) flyoutText->SetText(text);
    if (!flyoutObject) co_return;
    engine::Ref<engine::CanvasGroup> group = &flyoutObject->GetOrAddComponent<engine::CanvasGroup>();
    group->SetAlpha(0);
    flyoutObject->SetActive(true);
    // In over 0.2 s and a 0.2 s hold, the text's time, then 0.2 s out: 3.6 s for 3 s of text.
    engine::tween::Fade(*group, 1, 0.2f);
    co_await engine::Seconds{0.2f};
    co_await engine::Seconds{0.2f};
    co_await engine::Seconds{seconds};
    if (group) engine::tween::Fade(*group, 0, 0.2f);
    co_await engine::Seconds{0.2f};
    if (flyoutObject) flyoutObject->SetActive(false);
}
