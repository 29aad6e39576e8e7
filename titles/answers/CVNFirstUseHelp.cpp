/*
 * Introduces the end-round button and the hint button to the player with popups at the start of a
 * round. Each controller adds a hook to the gameplay screen's OnLevelStart list, retrying each
 * frame until the screen exists. When a round starts, the hook weighs the player's level, the econ
 * settings and saved flags, then starts a routine that waits for the main window queue to empty,
 * shows the popup, waits for it to become active and positions it. The saved flags are written
 * when that routine starts, not when the popup appears. The popups are built in code by templates
 * that Register ties to their paths.
 */
#include "titles/answers/CVNFirstUseHelp.h"

#include <vector>

#include "core/app/App.h"
#include "core/app/Localization.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "core/util/WidgetStyle.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Templates.h"
#include "engine/runtime/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "services/AdWindowWidgets.h"
#include "titles/answers/CVNEcon.h"
#include "titles/answers/CVNGameplayController.h"
#include "titles/answers/CVNGameplayUIController.h"
#include "titles/answers/CVNGuessWidgets.h"
#include "ui/widgets/MultiGraphicButton.h"
#include "ui/widgets/ftux/GameMaskOverlay.h"
#include "ui/windows/JNXWindowQueueController.h"
#include "ui/windows/MXRWindowSetting.h"

namespace {

using WidgetStyle::Hex;

// Without a player the level counts as 1, so level checks still have a number to work with.
int PlayerLevel() {
    const Player* player = App::Player();
    return player ? player->level() : 1;
}

// Counts windows that are open as well as those still waiting, so true means nothing is showing
// and nothing is about to.
bool MainQueueEmpty() {
    return MXRWindow::GetActiveAndQueuedWindowCountForQueue(JNXWindowQueueController::kMainQueue) == 0;
}

CVNGameplayUIController* Screen() { return CVNGameplayUIController::Instance(); }

// Subscribes `hook` to the screen's round opening.
bool Subscribe(std::function<void()> hook) {
    // False means there is no screen yet and the hook was dropped, so the caller has to try again.
    // Nothing here removes a hook once added, which is why the hooks hold a Ref and test it before
    // use.
    CVNGameplayUIController* screen = Screen();
    if (!screen) return false;
    screen->OnLevelStart.push_back(std::move(hook));
    return true;
}

// Does nothing for a null or already inactive window, so a second close request is harmless.
void CloseQuietly(MXRWindow* window) {
    if (window && window->gameObject().activeSelf()) MXRWindow::CloseWindow(&window->gameObject());
}

}  // namespace

// ---- end-round spotlight ----

const CVNEcon& CVNEndRoundBoosterFTUXController::Econ() const {
    // Fetched on first use and kept. The econ must be available by then, because the result is
    // dereferenced without a check.
    if (!econ_) econ_ = App::GetGameSpecificEcon<CVNEcon>();
    return *econ_;
}

// Two separate flags: this one stops the spotlight from showing again, while the used-free flag
// decides the price in NextPhaseCost. Seeing the spotlight does not use up the free round.
bool CVNEndRoundBoosterFTUXController::hasSeen() { return CPlayerPrefs::GetBool(kSeenKey, false); }
void CVNEndRoundBoosterFTUXController::setHasSeen(bool v) { CPlayerPrefs::SetBool(kSeenKey, v); }
bool CVNEndRoundBoosterFTUXController::HasUsedFree() { return CPlayerPrefs::GetBool(kUsedFreeKey, false); }
void CVNEndRoundBoosterFTUXController::SetHasUsedFree(bool v) { CPlayerPrefs::SetBool(kUsedFreeKey, v); }

void CVNEndRoundBoosterFTUXController::OnEnable() {
    // A negative unlock level switches the feature off, so no hook is added. Update makes the same
    // test before retrying.
    if (Econ().fastFinishBoosterUnlockLevel < 0) return;
    // Clears the flag in case an earlier spotlight was cut short before it could do so.
    isOnFTUX_ = false;
    TrySubscribe();
}

// The screen may be made after this piece: the hook is added once it exists,
// before the first round's banner has gone.
void CVNEndRoundBoosterFTUXController::Update() {
    if (!subscribed_ && Econ().fastFinishBoosterUnlockLevel >= 0) TrySubscribe();
}

// Called from both OnEnable and Update; subscribed_ keeps a second hook from being added, which
// would run OnQuestionBegin twice per round.
void CVNEndRoundBoosterFTUXController::TrySubscribe() {
    if (subscribed_) return;
    // The screen's list may outlive this controller, so the hook captures a Ref that tests false
    // once the controller is gone.
    engine::Ref<CVNEndRoundBoosterFTUXController> self(this);
    subscribed_ = Subscribe([self] {
        if (self) self->OnQuestionBegin();
    });
}

// The level must equal the unlock level exactly. With an unlock level of 5, a player at 5 gets the
// spotlight once, and a player at 4 or 6 does not.
bool CVNEndRoundBoosterFTUXController::CheckValid() const {
    const int unlock = Econ().fastFinishBoosterUnlockLevel;
    return unlock >= 0 && PlayerLevel() == unlock && !hasSeen();
}

void CVNEndRoundBoosterFTUXController::OnQuestionBegin() {
    if (!CheckValid()) return;
    StartRoutine(Spotlight());
    // Marked as seen and saved as soon as the routine starts, so another round beginning while it
    // still waits for the queue cannot start a second spotlight.
    setHasSeen(true);
    CPlayerPrefs::Save();
}

// Free only from the unlock level on and until the free use is spent. With an unlock level of 5
// and a cost of 40, level 4 pays 40, level 5 pays 0, and level 5 after the free use pays 40 again.
int CVNEndRoundBoosterFTUXController::NextPhaseCost() const {
    const CVNEcon& econ = Econ();
    if (PlayerLevel() < econ.fastFinishBoosterUnlockLevel || HasUsedFree()) return econ.fastFinishBoosterGemCost;
    return 0;
}

engine::Routine CVNEndRoundBoosterFTUXController::Spotlight() {
    isOnFTUX_ = true;
    while (!MainQueueEmpty()) co_await engine::NextFrame{};
    // The queue is checked again a frame later, which catches a window that is queued just as the
    // last one closes.
    co_await engine::NextFrame{};
    while (!MainQueueEmpty()) co_await engine::NextFrame{};
    // Looked up after the waiting, since the screen may have changed or gone in the meantime.
    CVNGameplayUIController* screen = Screen();
    CVNEndPhaseButton* end = screen ? screen->EndPhaseButton() : nullptr;
    auto* shown = MetaGameBehavior::Current().ShowUGUIMonolith<CVNEndRoundBoosterFTUXPopup>(false);
    popup = shown;
    if (!end || !shown) {
        isOnFTUX_ = false;
        co_return;
    }
    GameMaskOverlay* mask = GameMaskOverlay::Instance();
    // The mask is optional. It is only configured here; the overlay goes up once the popup is
    // active, so the screen does not darken with nothing to read.
    if (mask) {
        mask->SetOptions(engine::Color(0, 0, 0, kMaskAlpha), kMaskFadeIn, kMaskFadeOut);
        mask->SetBlockRaycasts(true);
        mask->SetInteractable(true);
    }
    engine::Ref<CVNEndRoundBoosterFTUXController> self(this);
    // This listener joins whatever the button already does when clicked. Its token is kept so that
    // exactly this one can be removed later.
    if (end->clickButton)
        listenerToken_ = end->clickButton->onClick().AddListener([self] {
            if (self) self->OnEndPhaseButtonUsed();
        });
    // The popup wakes a frame after the queue shows it.
    while (popup && !popup->gameObject().activeInHierarchy()) co_await engine::NextFrame{};
    // The Ref turns null if the popup is destroyed during the wait above, and there is then
    // nothing left to place.
    if (!popup) co_return;
    if (mask) mask->ShowOverlay({&popup->transform(), &end->transform()});
    if (auto* rect = popup->gameObject().GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, 0});
    // The popup needs the button's world position to line up its arrow. Its own buttons end the
    // spotlight through the same method as a click on the end-round button.
    popup->Setup(end->transform().position(), [self] {
        if (self) self->OnEndPhaseButtonUsed();
    });
    end->DoUnlockAnimation();
}

// Can be reached from the end-round button and from either popup button. The first call clears
// both the flag and the token, so a later one returns here.
void CVNEndRoundBoosterFTUXController::OnEndPhaseButtonUsed() {
    if (!isOnFTUX_ && !listenerToken_) return;
    isOnFTUX_ = false;
    CVNGameplayUIController* screen = Screen();
    if (CVNEndPhaseButton* end = screen ? screen->EndPhaseButton() : nullptr)
        if (end->clickButton && listenerToken_) end->clickButton->onClick().RemoveListener(listenerToken_);
    // Zero stands for no listener, both in the guard above and in the removal test.
    listenerToken_ = 0;
    // The callback holds its own Ref to the popup, because the mask may call it after this method
    // has returned.
    engine::Ref<CVNEndRoundBoosterFTUXPopup> shown = popup;
    auto hide = [shown] {
        if (shown) shown->Hide();
    };
    // With a mask, hiding the popup is left to the callback passed to CloseOverlay; without one,
    // the popup is hidden right away.
    if (GameMaskOverlay* mask = GameMaskOverlay::Instance())
        mask->CloseOverlay(true, hide);
    else
        hide();
}

void CVNEndRoundBoosterFTUXPopup::Setup(engine::Vector3 target, std::function<void()> action) {
    action_ = std::move(action);
    if (arrrow) {
        // Only x follows the target. The height stays as the template placed it, just below the
        // card.
        engine::Vector3 at = arrrow->position();
        at.x = target.x;
        arrrow->SetPosition(at);
    }
    engine::Ref<CVNEndRoundBoosterFTUXPopup> self(this);
    // The cast gives both entries the same pointer type, which the braced list needs. Either
    // button may be missing.
    for (engine::Button* b : {closeBtn.get(), static_cast<engine::Button*>(okBtn.get())}) {
        if (!b) continue;
        // Clears earlier listeners, so calling Setup again replaces the action and does not stack
        // a second one.
        b->onClick().RemoveAllListeners();
        b->onClick().AddListener([self] {
            if (!self) return;
            // The action is copied to a local first, so it stays valid even if running it destroys
            // the popup. For the same reason self is tested again before Hide.
            if (std::function<void()> run = self->action_) run();
            if (self) self->Hide();
        });
    }
}

// May be called twice for one click, by the button's listener and by the mask's callback; the
// inactive check in CloseQuietly absorbs the second call.
void CVNEndRoundBoosterFTUXPopup::Hide() { CloseQuietly(this); }

// ---- hint reminder ----

int CVNHintReminderController::lastLevelSeenOrHinted() { return CPlayerPrefs::GetInt(kLastUsedLevelKey, 0); }
void CVNHintReminderController::setLastLevelSeenOrHinted(int level) { CPlayerPrefs::SetInt(kLastUsedLevelKey, level); }
int CVNHintReminderController::numTimesSeen() { return CPlayerPrefs::GetInt(kNumSeenKey, 0); }
void CVNHintReminderController::setNumTimesSeen(int n) { CPlayerPrefs::SetInt(kNumSeenKey, n); }

void CVNHintReminderController::OnEnable() { TrySubscribe(); }

// Retries every frame until the gameplay screen exists, then costs only this test.
void CVNHintReminderController::Update() {
    if (!subscribed_) TrySubscribe();
}

void CVNHintReminderController::TrySubscribe() {
    if (subscribed_) return;
    engine::Ref<CVNHintReminderController> self(this);
    subscribed_ = Subscribe([self] {
        if (self) self->OnQuestionBegin();
    });
}

// All three conditions must hold: the reminder is enabled, the level is met and views remain. With
// a maximum of 3, view counts 0, 1 and 2 pass and 3 stops it.
bool CVNHintReminderController::CheckValid() const {
    const CVNEcon& econ = *App::GetGameSpecificEcon<CVNEcon>();
    return econ.HintReminderEnabled() && GameEcon::IsEnabledAndLevelMet(PlayerLevel(), econ.hintReminderUnlockLevel) &&
           numTimesSeen() < econ.hintReminderMaxViews;
}

void CVNHintReminderController::OnQuestionBegin() {
    // In any other mode the method ends here, with no popup and no tracking entry.
    if (CVNGameplayController::currentGameplayMode != OMBGameplayMode::normal) return;
    const CVNEcon& econ = *App::GetGameSpecificEcon<CVNEcon>();
    const int level = PlayerLevel();
    CVNGameplayController* game = CVNGameplayController::Instance();
    // The one-time introduction: at the tutorial level, with the pref never set, the popup shows
    // regardless of the view limit and the interval. Writing 0 below makes this branch fail from
    // then on. It does not add to the view count.
    if (level == MetaGameBehavior::Current().HintTutorialLevel() && engine::PlayerPrefs::GetInt(kFtuxShowKey, -1) == -1) {
        StartRoutine(ShowPopup());
        engine::PlayerPrefs::SetInt(kFtuxShowKey, 0);
    } else {
        // More levels than the interval must have passed. With the last reminder at level 10 and
        // an interval of 5, level 15 is refused because 5 <= 5, and level 16 is the first that can
        // show it.
        if (!CheckValid() || numTimesSeen() > econ.hintReminderMaxViews ||
            level - lastLevelSeenOrHinted() <= econ.hintReminderLevelInterval) {
            if (game) game->InjectTrackingInfo(kTrackingKey, false);
            return;
        }
        StartRoutine(ShowPopup());
        if (game) game->InjectTrackingInfo(kTrackingKey, true);
        // Counted when the routine starts, so a popup still waiting behind other windows already
        // uses up a view.
        setNumTimesSeen(numTimesSeen() + 1);
    }
    // Reached by both branches that start the popup, so the introduction also restarts the
    // interval. A refused round returns earlier and leaves the stored level alone.
    setLastLevelSeenOrHinted(level);
    CPlayerPrefs::Save();
}

engine::Routine CVNHintReminderController::ShowPopup() {
    while (!MainQueueEmpty()) co_await engine::NextFrame{};
    auto* shown = MetaGameBehavior::Current().ShowUGUIMonolith<CVNHintReminderPopup>(false);
    popup = shown;
    if (!shown) co_return;
    CVNGameplayUIController* screen = Screen();
    // Null when there is no screen or no hint button. The popup still shows then, but stays where
    // the template put it.
    engine::Ref<CVNHintButton> hint = screen ? screen->buttonPowerupHint.get() : nullptr;
    engine::Ref<CVNHintReminderController> self(this);
    // Tapping the hint button itself also dismisses the reminder, through an action meant to run
    // once.
    if (hint)
        hint->supplmentalOneTimeOnClickAction = [self] {
            if (self) self->OnReminderHintUsed();
        };
    if (shown->GotItBtn) {
        shown->GotItBtn->onClick().RemoveAllListeners();
        // The pending one-time action is dropped first, so a later tap on the hint button does not
        // try to dismiss a reminder that has already gone.
        shown->GotItBtn->onClick().AddListener([self, hint] {
            if (hint) hint->supplmentalOneTimeOnClickAction = nullptr;
            if (self) self->OnReminderHintUsed();
        });
    }
    // Kept invisible until the bubble has been moved to the hint button, so the player does not
    // see it jump from the template's position.
    if (shown->canvasGroup) shown->canvasGroup->SetAlpha(0);
    while (popup && !popup->gameObject().activeInHierarchy()) co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    if (!popup) co_return;
    // Both canvases draw with the screen's camera, so the button's world point is the popup's.
    if (hint)
        if (engine::Transform* bubble = popup->transform().Find("Anchor")) bubble->SetPosition(hint->transform().position());
    // Runs with or without a hint button; otherwise the popup would remain open but invisible.
    if (popup->canvasGroup) popup->canvasGroup->SetAlpha(1);
}

// Shared by the got-it button and the hint button. This controller does not raise the mask itself,
// so it closes the mask only if it is up, and otherwise hides the popup directly.
void CVNHintReminderController::OnReminderHintUsed() {
    engine::Ref<CVNHintReminderPopup> shown = popup;
    auto hide = [shown] {
        if (shown) shown->Hide();
    };
    if (GameMaskOverlay* mask = GameMaskOverlay::Instance(); mask && mask->IsEnabled())
        mask->CloseOverlay(true, hide);
    else
        hide();
}

void CVNHintReminderPopup::Awake() {
    MXRWindow::Awake();
    // The lifetime tested in Update is counted from this moment.
    createdAt_ = engine::Time::timeAsDouble();
}

// Dismisses the reminder by itself after kLifetime if the player taps neither button.
void CVNHintReminderPopup::Update() {
    if (!going_ && engine::Time::timeAsDouble() - createdAt_ >= kLifetime) Hide();
}

// The timer, the got-it button and the hint button can all end up here; going_ lets only the first
// call act.
void CVNHintReminderPopup::Hide() {
    if (going_) return;
    going_ = true;
    closeWindowCalledBeforeDisable = true;
    // An inactive popup is destroyed outright instead of being closed as a window. The end-round
    // popup differs: its Hide leaves an inactive window alone.
    if (gameObject().activeSelf())
        MXRWindow::CloseWindow(&gameObject());
    else
        engine::Object::Destroy(&gameObject());
}

// ---- templates ----

namespace {

// The caption size follows the height at 45 percent, rounded down: a button 110 high gets size 49.
// The height also shapes the pill.
MultiGraphicButton& GreenButton(engine::GameObject& parent, const std::string& name, const std::string& caption,
                                engine::Vector2 at, engine::Vector2 size) {
    engine::GameObject& go = WidgetStyle::At(parent, name, {0.5f, 0.5f}, at, size);
    engine::Image& face = WidgetStyle::PillImage(go, Hex(AdWindowWidgets::kButtonGreen), size.y);
    auto& button = go.AddComponent<MultiGraphicButton>();
    button.SetTargetGraphic(&face);
    WidgetStyle::Label(go, "Text", caption, static_cast<int>(size.y * 0.45f));
    return button;
}

engine::GameObject& Bubble(engine::GameObject& parent, engine::Vector2 at, engine::Vector2 size) {
    // A gold rim keeps the light bubble apart from the light keys under it.
    engine::GameObject& rim = WidgetStyle::At(parent, "BubbleRim", {0.5f, 0.5f}, at, {size.x + 12, size.y + 12});
    WidgetStyle::ShapeImage(rim, "shape/rounded_panel/44", Hex(0xF2B824)).SetRaycastTarget(false);
    // Created after the rim so that it draws over it. The rim is 12 larger in each direction,
    // which leaves 6 showing on every side.
    engine::GameObject& card = WidgetStyle::At(parent, "Bubble", {0.5f, 0.5f}, at, size);
    // The card takes taps, so they do not fall through to the keys beneath it; the rim lets them
    // pass.
    WidgetStyle::ShapeImage(card, "shape/rounded_panel/40", Hex(0xF6F1FF)).SetRaycastTarget(true);
    return card;
}

}  // namespace

void CVNEndRoundBoosterFTUXPopup::BuildTemplate(engine::GameObject& root) {
    WidgetStyle::Stretch(root);
    // The spotlight's mask darkens the screen; the window adds no veil of its own.
    root.AddComponent<MXRWindowSetting>().backgroundType = KVWindowBackgroundHandler::KVWindowBackgroundType::UNBLOCKED;
    auto& popup = root.AddComponent<CVNEndRoundBoosterFTUXPopup>();
    // Above the end-round button, which sits 1772 below the top of the screen.
    engine::GameObject& card = Bubble(root, {0, -430}, {900, 430});
    engine::GameObject& titleGo = WidgetStyle::At(card, "Title", {0.5f, 1}, {-30, -70}, {700, 90});
    AdWindowWidgets::Body(titleGo, Localization::Localize("cvn_end_round_unlocked_upper", "END ROUND UNLOCKED!"), 56);
    engine::GameObject& bodyGo = WidgetStyle::At(card, "Message", {0.5f, 0.5f}, {0, 10}, {800, 140});
    AdWindowWidgets::Body(bodyGo,
                          Localization::Localize("cvn_end_round_ftux",
                                                 "Reveal every answer and end the round now. Your first one is free!"),
                          44);
    popup.okBtn = &GreenButton(card, "okBtn", Localization::Localize("ok_upper", "OKAY"), {0, -140}, {380, 120});
    engine::GameObject& closeGo = WidgetStyle::At(card, "closeBtn", {1, 1}, {-30, -30}, {100, 100});
    engine::Image& closeFace = WidgetStyle::ShapeImage(closeGo, "shape/circle", Hex(0xE2553F));
    engine::Button& close = WidgetStyle::TintButton(closeGo, closeFace);
    engine::GameObject& cross = WidgetStyle::At(closeGo, "Cross", {0.5f, 0.5f}, {0, 0}, {46, 46});
    WidgetStyle::ShapeImage(cross, "shape/cross", engine::Color::white()).SetRaycastTarget(false);
    popup.closeBtn = &close;
    // The arrow under the card, pointing down at the button.
    engine::GameObject& arrow = WidgetStyle::At(card, "arrrow", {0.5f, 0}, {262, -60}, {100, 100});
    WidgetStyle::ShapeImage(arrow, "shape/arrow", Hex(0xFFE27A)).SetRaycastTarget(false);
    // A quarter turn clockwise, which makes the arrow shape point down.
    arrow.transform().SetLocalEulerAngles({0, 0, -90});
    // Kept so that Setup can move the arrow to the button's x; the 262 above is only its starting
    // place.
    popup.arrrow = arrow.GetComponent<engine::RectTransform>();
}

void CVNHintReminderPopup::BuildTemplate(engine::GameObject& root) {
    WidgetStyle::Stretch(root);
    // No veil: the hint button beside the bubble stays tappable.
    root.AddComponent<MXRWindowSetting>().backgroundType = KVWindowBackgroundHandler::KVWindowBackgroundType::UNBLOCKED;
    auto& popup = root.AddComponent<CVNHintReminderPopup>();
    // ShowPopup uses this group to hide the whole bubble while it is being positioned.
    popup.canvasGroup = &root.AddComponent<engine::CanvasGroup>();
    // "Anchor" goes to the hint button; the bubble sits above it, its tail pointing down.
    engine::GameObject& anchor = WidgetStyle::At(root, "Anchor", {0.5f, 0.5f}, {0, 0}, {10, 10});
    // ShowPopup finds the parent by the name "Anchor" and moves only that, so the bubble and tail
    // must be its children to travel with it. The card's lower edge is 250 - 150 = 100 above the
    // anchor, which leaves the hint button uncovered.
    engine::GameObject& card = Bubble(anchor, {130, 250}, {640, 300});
    engine::GameObject& textGo = WidgetStyle::At(card, "Message", {0.5f, 1}, {0, -80}, {580, 120});
    AdWindowWidgets::Body(textGo, Localization::Localize("cvn_hint_reminder", "Stuck? Use a hint to reveal an answer!"),
                          44);
    popup.GotItBtn = &GreenButton(card, "GotItBtn", Localization::Localize("got_it_upper", "GOT IT"), {0, -70},
                                  {320, 110});
    // Created after the card and so drawn over it: centred at 95 and 70 high, the tail spans 60 to
    // 130 and overlaps the card's lower edge at 100, leaving no gap.
    engine::GameObject& tail = WidgetStyle::At(anchor, "Tail", {0.5f, 0.5f}, {0, 95}, {70, 70});
    WidgetStyle::ShapeImage(tail, "shape/arrow", Hex(0xF2B824)).SetRaycastTarget(false);
    tail.transform().SetLocalEulerAngles({0, 0, -90});
}

// The controllers are registered by type alone, while the popups also get a template. The paths
// used here must be the popups' own kTemplatePath constants.
void CVNFirstUseHelp::Register() {
    engine::TypeRegistry::Register<CVNEndRoundBoosterFTUXController>("CVNEndRoundBoosterFTUXController");
    engine::TypeRegistry::Register<CVNEndRoundBoosterFTUXPopup>("CVNEndRoundBoosterFTUXPopup");
    engine::TypeRegistry::Register<CVNHintReminderController>("CVNHintReminderController");
    engine::TypeRegistry::Register<CVNHintReminderPopup>("CVNHintReminderPopup");
    engine::Templates::Register(CVNEndRoundBoosterFTUXPopup::kTemplatePath, &CVNEndRoundBoosterFTUXPopup::BuildTemplate);
    engine::Templates::Register(CVNHintReminderPopup::kTemplatePath, &CVNHintReminderPopup::BuildTemplate);
}
