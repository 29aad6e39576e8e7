/*
 * Shows up to two live-event buttons and keeps them current. A controller takes the handlers in
 * the order the events controller gives them, matches each by event type to a display record and
 * sets up the button of the same position; enabling the object or a bus message runs that whole
 * pass again. The level-complete row instead animates the caption of one button, with the
 * highlight that the button's builder adds. Register has to run before the attach functions, which
 * create their pieces by path from the templates it registers.
 */
#include "titles/editions/HVSEventButtons.h"

#include "core/app/NotificationCenter.h"
#include "core/util/WidgetStyle.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "events/framework/KVEventHandler.h"
#include "events/framework/KavelinEventsController.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLQuizProgress.h"

namespace {

bool InGameScene() { return MetaGameBehavior::Current().getActiveSceneType() == SceneType::Game; }

void Hide(ZBLGameEventButton* button) {
    if (button) button->gameObject().SetActive(false);
}

// Outside the game scene the first test already passes, so the handler's own say counts only
// during a game. The data goes in before the object is switched on, so the button is filled by the
// time it shows.
void ShowAndSetUp(ZBLGameEventButton& button, const std::shared_ptr<KVEventHandler>& handler,
                  const CVNGameEventEcon& displayEcon, bool questionComplete) {
    if (!InGameScene() || handler->DisplayGameplayEventButton()) {
        button.SetupEventButton(displayEcon, handler, false, questionComplete);
        button.gameObject().SetActive(true);
    } else {
        button.gameObject().SetActive(false);
    }
}

}  // namespace

// ---- the button ----

HVSGameEventButton& HVSGameEventButton::Build(engine::GameObject& root) {
    if (!root.GetComponent<engine::RectTransform>()) root.AddComponent<engine::RectTransform>();
    // The edition's component is added first and handed to the shared builder to fill in. The
    // downcast relies on that builder returning the very component it was given.
    auto& button = static_cast<HVSGameEventButton&>(ZBLGameEventButton::Build(root, root.AddComponent<HVSGameEventButton>()));
    // Over the face and under the icon and caption: lights the whole pill.
    engine::GameObject& glow = WidgetStyle::Child(root, "Highlighter");
    WidgetStyle::Stretch(glow);
    glow.transform().SetAsFirstSibling();
    // Starts with zero alpha, so the glow can stay active all the time and only its alpha is
    // animated.
    engine::Image& light = WidgetStyle::PillImage(glow, WidgetStyle::Hex(0xFFD36B, 0), 150);
    // The glow is stretched over the whole button and must not take the touches meant for it.
    light.SetRaycastTarget(false);
    button.highlighter = &light;
    return button;
}

// ---- the pair of buttons ----

void HVSGameEventButtonUIController::Awake() {
    // Only message names are given here; Register ties them to the member functions. Without a bus
    // observing_ stays false, and OnDestroy then has nothing to undo.
    NotificationCenter* bus = NotificationCenter::DefaultCenter();
    if (!bus) return;
    bus->AddObserver(this, kMessageControllerUpdate);
    bus->AddObserver(this, kMessageHandlerProgress);
    bus->AddObserver(this, kMessageLocalize);
    observing_ = true;
}

void HVSGameEventButtonUIController::OnDestroy() {
    if (!observing_) return;
    // The bus is fetched again and checked, as it may already be gone when the scene is torn down.
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) {
        bus->RemoveObserver(this, kMessageControllerUpdate);
        bus->RemoveObserver(this, kMessageHandlerProgress);
        bus->RemoveObserver(this, kMessageLocalize);
    }
    observing_ = false;
}

// Every activation redraws, which also gives the first display without waiting for a message.
void HVSGameEventButtonUIController::OnEnable() { UpdateDisplay(); }

void HVSGameEventButtonUIController::OnGameEventControllerUpdate(const Notification&) { UpdateDisplay(); }
void HVSGameEventButtonUIController::OnGameEventHandlerProgress(const Notification&) { UpdateDisplay(); }
void HVSGameEventButtonUIController::OnLocalize(const Notification&) {
    // A hidden pair starts no routine; its next OnEnable redraws it anyway.
    if (isActiveAndEnabled()) StartRoutine(UpdateNextFrame());
}

engine::Routine HVSGameEventButtonUIController::UpdateNextFrame() {
    // One frame later the redraw no longer depends on the order in which the observers of the
    // language message are reached.
    co_await engine::NextFrame{};
    UpdateDisplay();
}

// Linear search in which the first record of a type wins over later duplicates. The result points
// into eventDisplayValues, so it holds only until that vector changes. An unknown type is logged
// and gives null.
const CVNGameEventEcon* HVSGameEventButtonUIController::Find(const std::string& type) const {
    for (const CVNGameEventEcon& econ : eventDisplayValues)
        if (econ.eventName == type) return &econ;
    engine::Log::Error("no display econ found for event of type '" + type + "'");
    return nullptr;
}

// Both buttons are hidden first, so each early return leaves no button of an ended event behind.
// The second handler is looked at only once the first has a record: with handlers A and B and a
// record for A alone, button1 is set up for A and button2 stays hidden.
void HVSGameEventButtonUIController::UpdateDisplay() {
    Hide(button1.get());
    Hide(button2.get());
    if (!KavelinEventsController::EventsEnabled()) return;
    KavelinEventsController* controller = KavelinEventsController::Instance();
    // A local list rather than a reference, so it can't change under this pass while the buttons
    // are set up. A missing controller counts as an empty list.
    const KavelinEventsController::HandlerList handlers =
        controller ? controller->GetOrderedEventHandlers() : KavelinEventsController::HandlerList{};
    if (handlers.empty() || !handlers[0]) return;
    const CVNGameEventEcon* first = Find(handlers[0]->EventType());
    if (!first) return;
    if (button1) SetupEventButton(handlers[0], *button1, *first);
    if (handlers.size() < 2 || !handlers[1]) return;
    if (const CVNGameEventEcon* second = Find(handlers[1]->EventType()))
        if (button2) SetupEventButton(handlers[1], *button2, *second);
}

void HVSGameEventButtonUIController::SetupEventButton(const std::shared_ptr<KVEventHandler>& handler,
                                                      ZBLGameEventButton& button, const CVNGameEventEcon& displayEcon) {
    // The plain pair never reports a completed question; the between-question subclass overrides
    // this one step.
    ShowAndSetUp(button, handler, displayEcon, false);
}

void HVSQuestionCompleteEventButtonUIController::SetupEventButton(const std::shared_ptr<KVEventHandler>& handler,
                                                                  ZBLGameEventButton& button,
                                                                  const CVNGameEventEcon& displayEcon) {
    // UpdateDisplay reaches this override through the virtual call, so this window differs from
    // the plain pair only in the flag. It is true when the current quiz was completed
    // successfully, and stays false without a controller or a current game.
    bool won = false;
    if (ZBLMainController* quiz = ZBLMainController::Instance(); quiz && quiz->currentGame)
        won = quiz->currentGame->SuccessfullyCompleted();
    ShowAndSetUp(button, handler, displayEcon, won);
}

void HVSGameEventButtonUIController::BuildPair(engine::GameObject& root, HVSGameEventButtonUIController& controller,
                                               float gap) {
    // The controller already sits on the root while its buttons are still unset; the null checks
    // in Hide and UpdateDisplay cover a pass that runs before this method ends.
    if (!root.GetComponent<engine::RectTransform>()) root.AddComponent<engine::RectTransform>();
    WidgetStyle::Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {gap + 450, 160});
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& go = *engine::GameObject::Create<engine::RectTransform>(
            "EventButton" + std::to_string(i + 1), &root);
        HVSGameEventButton& button = HVSGameEventButton::Build(go);
        // The buttons sit half a gap to each side of the centre: the default gap of 470 gives x =
        // -235 and 235 in a root 470 + 450 = 920 wide.
        go.GetComponent<engine::RectTransform>()->SetAnchoredPosition({(i == 0 ? -0.5f : 0.5f) * gap, 0});
        // Built hidden; UpdateDisplay turns a button on once an event claims it.
        go.SetActive(false);
        (i == 0 ? controller.button1 : controller.button2) = &button;
    }
    controller.eventDisplayValues = CVNGameEventEcon::Load(HVSEventButtons::kDisplaysPath);
}

// ---- the level-complete row ----

engine::Routine HVSLevelCompleteEventDisplay::DolevelCompleteUpdateAnimation(HandlerPtr handler,
                                                                           engine::Ref<ZBLGameEventButton> eventButton) {
    // The routine runs on across two waits, so the handler and the button are taken by value and
    // don't depend on the caller's copies.
    if (!eventButton || !eventButton->eventText || !handler) co_return;
    engine::Ref<engine::Text> caption = eventButton->eventText;
    // Stays empty for a button of the shared type, and the highlight steps are then skipped while
    // the caption still pulses.
    engine::Ref<engine::Image> glow;
    if (auto* own = dynamic_cast<HVSGameEventButton*>(eventButton.get())) glow = own->highlighter;
    // Read before the first tween starts, so the caption returns to its own size whatever that
    // was, not to a fixed 1.
    const engine::Vector3 rest = caption->transform().localScale();
    engine::tween::Scale(caption->transform(), rest * kPulseScale, kPulseSeconds);
    if (glow) engine::tween::Fade(*glow, kHighlightAlpha, kPulseSeconds);
    co_await engine::Seconds{kPulseSeconds};
    // The window can be closed during the wait and take the caption with it; nothing below may
    // touch it then.
    if (!caption) co_return;
    // The text changes at the top of the pulse: the old count grows, the new one shrinks back into
    // place.
    caption->SetText(handler->GetGameButtonText());
    engine::tween::Scale(caption->transform(), rest, kPulseSeconds).SetEase(engine::Ease::OutBack);
    if (glow) engine::tween::Fade(*glow, 0, kPulseSeconds);
    // Whoever waits for this routine goes on only after this pause, not while the caption is still
    // settling.
    co_await engine::Seconds{kSettleSeconds};
}

void HVSLevelCompleteEventDisplay::BuildTemplate(engine::GameObject& root) {
    // Lays the row out as BuildPair does, at the same offsets of 235 to each side, but adds no bus
    // observer. Both buttons start hidden, and the code of this class only animates a button that
    // is already set up.
    if (!root.GetComponent<engine::RectTransform>()) root.AddComponent<engine::RectTransform>();
    WidgetStyle::Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {940, 170});
    auto& display = root.AddComponent<HVSLevelCompleteEventDisplay>();
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& go = *engine::GameObject::Create<engine::RectTransform>(
            "EventButton" + std::to_string(i + 1), &root);
        HVSGameEventButton& button = HVSGameEventButton::Build(go);
        go.GetComponent<engine::RectTransform>()->SetAnchoredPosition({i == 0 ? -235.f : 235.f, 0});
        go.SetActive(false);
        (i == 0 ? display.buttonDisplay1 : display.buttonDisplay2) = &button;
    }
    display.eventDisplayValues = CVNGameEventEcon::Load(HVSEventButtons::kDisplaysPath);
}

namespace HVSEventButtons {

namespace {

// Creates a pair from its template and ties it to the middle of the root's top edge. With both
// anchors at height 1 the offset counts from that edge, so kTopBandY places the pair 88 units
// below it. Gives null when the template can't be created.
engine::GameObject* TopPair(engine::GameObject& root, const char* path, const char* name) {
    engine::GameObject* pair = engine::Templates::Instantiate(path, &root.transform());
    if (!pair) return nullptr;
    pair->SetName(name);
    if (auto* rect = pair->GetComponent<engine::RectTransform>()) {
        rect->SetAnchorMin({0.5f, 1});
        rect->SetAnchorMax({0.5f, 1});
        rect->SetAnchoredPosition({0, kTopBandY});
    }
    return pair;
}

}  // namespace

// Puts the edition's row where the shared one was, with the same parent, rectangle and place among
// the siblings. The slot is the caller's own reference and is changed only at the very end; if the
// template can't be created, the shared row stays in use.
void AttachLevelCompleteDisplay(engine::Ref<ZBLLevelCompleteEventDisplay>& slot) {
    ZBLLevelCompleteEventDisplay* shared = slot.get();
    if (!shared) return;
    engine::Transform* parent = shared->transform().parent();
    auto* sharedRect = shared->gameObject().GetComponent<engine::RectTransform>();
    engine::GameObject* own = engine::Templates::Instantiate(kLevelCompleteDisplay, parent);
    if (!own) return;
    // Under the same name a lookup by name finds the new row as it found the shared one.
    own->SetName(shared->gameObject().name());
    if (auto* rect = own->GetComponent<engine::RectTransform>(); rect && sharedRect) {
        rect->SetAnchorMin(sharedRect->anchorMin());
        rect->SetAnchorMax(sharedRect->anchorMax());
        rect->SetPivot(sharedRect->pivot());
        // A little higher than the shared row: the taller pills keep clear of the rewards under them.
        rect->SetAnchoredPosition(sharedRect->anchoredPosition() + engine::Vector2{0, 12});
        rect->SetSizeDelta(sharedRect->sizeDelta());
    }
    // The index has to be read while the shared row still exists; it keeps the drawing order of
    // the window.
    own->transform().SetSiblingIndex(shared->transform().GetSiblingIndex());
    // Destroyed at once, so the two rows never share a frame. The shared pointer is dead from here
    // on, and the slot must be set from the new object.
    engine::DestroyImmediate(&shared->gameObject());
    slot = own->GetComponent<HVSLevelCompleteEventDisplay>();
}

void AttachQuestionCompleteButtons(engine::GameObject& root) {
    // Between the reward row and the question strip, clear of the side columns.
    engine::GameObject* pair = TopPair(root, kQuestionCompleteButtons, "EventButtons");
    if (!pair) return;
    // Replaces the offset TopPair has just set: this pair sits 600 units below the top edge
    // instead of 88.
    if (auto* rect = pair->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({0, kQuestionCompleteY});
    // At 0.75 the pair of 920 by 160 covers only 690 by 120.
    pair->transform().SetLocalScale({kQuestionCompleteScale, kQuestionCompleteScale, 1});
}

void AttachQuestionScreenButtons(engine::GameObject& root) { TopPair(root, kQuestionScreenButtons, "EventButtons"); }

void Register() {
    engine::TypeRegistry::Register<HVSGameEventButton>("HVSGameEventButton");
    engine::TypeRegistry::Register<HVSGameEventButtonUIController>("HVSGameEventButtonUIController");
    engine::TypeRegistry::Register<HVSQuestionCompleteEventButtonUIController>(
        "HVSQuestionCompleteEventButtonUIController");
    engine::TypeRegistry::Register<HVSLevelCompleteEventDisplay>("HVSLevelCompleteEventDisplay");
    using Controller = HVSGameEventButtonUIController;
    // Binds the names observed in Awake to their methods. The between-question controller inherits
    // both the observers and these methods.
    NotificationCenter::RegisterHandler<Controller>(Controller::kMessageControllerUpdate,
                                                    &Controller::OnGameEventControllerUpdate);
    NotificationCenter::RegisterHandler<Controller>(Controller::kMessageHandlerProgress,
                                                    &Controller::OnGameEventHandlerProgress);
    NotificationCenter::RegisterHandler<Controller>(Controller::kMessageLocalize, &Controller::OnLocalize);

    // The lobby's pair, in the free band between the day's bar and the play button.
    engine::Templates::Register(std::string("game/Halvesta/Prefabs/LobbyPieces/") + kLobbyPieceName,
                                [](engine::GameObject& root) {
                                    auto& controller = root.AddComponent<HVSGameEventButtonUIController>();
                                    HVSGameEventButtonUIController::BuildPair(root, controller);
                                    // Has to follow BuildPair, which puts the root at the centre
                                    // with a zero offset. 960 - 1380 = -420, so a point 1380 below
                                    // the top of a 1920-high lobby becomes 420 below its centre.
                                    root.GetComponent<engine::RectTransform>()->SetAnchoredPosition(
                                        {0, 1920.f / 2 - 1380});
                                });
    engine::Templates::Register(kQuestionScreenButtons, [](engine::GameObject& root) {
        HVSGameEventButtonUIController::BuildPair(root, root.AddComponent<HVSGameEventButtonUIController>());
    });
    engine::Templates::Register(kQuestionCompleteButtons, [](engine::GameObject& root) {
        HVSGameEventButtonUIController::BuildPair(root,
                                                  root.AddComponent<HVSQuestionCompleteEventButtonUIController>());
    });
    engine::Templates::Register(kLevelCompleteDisplay, &HVSLevelCompleteEventDisplay::BuildTemplate);
}

}  // namespace HVSEventButtons
