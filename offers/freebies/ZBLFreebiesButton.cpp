/*
 * Shows a button with a countdown while the freebies manager has something available, and opens
 * its popup on a click. Start sets the first visibility and, if the object is active, begins a
 * refresh every second that rewrites the time and can hide the button. A click made over the
 * question-complete window in the game closes that window and brings it back when the popup
 * closes.
 */
#include "offers/freebies/ZBLFreebiesButton.h"

#include "core/app/SceneDictator.h"
#include "core/util/WidgetStyle.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/behaviour/MonolithWindows.h"
#include "offers/freebies/ZBLFreebiesManager.h"
#include "trivia/progression/ZBLQuestionComplete.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQuizProgress.h"
#include "ui/windows/MXRWindow.h"

using WidgetStyle::Hex;

void ZBLFreebiesButton::Start() {
    ZBLFreebiesManager* manager = ZBLFreebiesManager::Instance();
    ShownPart().SetActive(manager && manager->Available());
    if (btn) {
        engine::Ref<ZBLFreebiesButton> self(this);
        btn->onClick().RemoveAllListeners();
        btn->onClick().AddListener([self] {
            if (self) self->OnClick();
        });
    }
    // If the object is inactive by now, no refresh is scheduled.
    if (!gameObject().activeSelf()) return;
    UpdateTimerTxt();
    engine::Ref<ZBLFreebiesButton> self(this);
    InvokeRepeating(
        [self] {
            if (self) self->UpdateTimerTxt();
        },
        1, 1);
}

void ZBLFreebiesButton::UpdateTimerTxt() {
    // Once the object is off, this returns before the SetActive at the end, so the refresh can
    // hide the button but does not bring it back.
    if (!gameObject().activeSelf()) return;
    ZBLFreebiesManager* manager = ZBLFreebiesManager::Instance();
    if (!manager) {
        gameObject().SetActive(false);
        return;
    }
    if (remainTimer) remainTimer->SetText(manager->GetRemainTimeString());
    // The quiz that just reached the unlock level leaves the screen to its level-up.
    ZBLMainController* controller = ZBLMainController::Instance();
    const ZBLQuizProgress* quiz = controller ? controller->currentGame.get() : nullptr;
    // The levels must be equal: with an unlock level of 5, passing a quiz at level 5 hides the
    // button, while at level 6 availability decides.
    if (quiz && quiz->quizCompleted && quiz->SuccessfullyCompleted() &&
        MetaGameBehavior::Current().PlayerLevel() == manager->unlockLevel) {
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(manager->Available());
}

void ZBLFreebiesButton::OnClick() {
    ZBLFreebiesManager* manager = ZBLFreebiesManager::Instance();
    if (!manager) return;
    MXRWindow* popup = manager->ShowPopup(TrackerPurchasePoints::Freebies_Post_Question);
    const bool inGame = SceneDictator::InstanceExists() && SceneDictator::Instance()->IsInGameScene();
    auto* between = dynamic_cast<ZBLQuestionComplete*>(monolith::Current());
    // Without a popup the question-complete window stays open, since no closing popup would bring
    // it back.
    if (!popup || !inGame || !between) return;
    // The way back is set before the window closes.
    popup->Action_OnClose = [] { ZBLQuestionComplete::Reopen(); };
    between->Close();
}

ZBLFreebiesButton& ZBLFreebiesButton::Build(engine::GameObject& parent, engine::Vector2 at) {
    engine::GameObject& go = WidgetStyle::At(parent, "FreebiesButton", {1, 1}, at, {210, 90});
    auto& button = go.AddComponent<ZBLFreebiesButton>();
    // The component must exist first, because the layout stores its widgets in it.
    BuildLayout(go, button);
    return button;
}

void ZBLFreebiesButton::BuildLayout(engine::GameObject& go, ZBLFreebiesButton& button) {
    engine::Image& face = WidgetStyle::PillImage(go, Hex(0xE0457B), 90);
    button.btn = &WidgetStyle::TintButton(go, face);
    engine::GameObject& icon = WidgetStyle::At(go, "GiftIcon", {0, 0.5f}, {46, 2}, {76, 76});
    engine::Image& gift = WidgetStyle::ShapeImage(icon, "UI/Offers/gift_icon", engine::Color::white());
    gift.SetPreserveAspect(true);
    // The icon and the time label ignore raycasts, so that a click on them reaches the button's
    // face.
    gift.SetRaycastTarget(false);
    engine::GameObject& time = WidgetStyle::At(go, "Time", {1, 0.5f}, {-68, 0}, {124, 80});
    button.remainTimer = &WidgetStyle::Label(time, "Text", "", 32);
    button.remainTimer->SetRaycastTarget(false);
}
