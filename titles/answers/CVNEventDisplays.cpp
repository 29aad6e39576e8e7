/*
 * Fills pairs of event buttons from the live event handlers and plays a highlight on the results
 * row after a level. The button controller hides both buttons and rebuilds them on enable and on
 * each notification it observes. The results row works in two steps: InitDisplay binds handlers to
 * the main buttons and their top-row copies, then AnimateEvents reads the handler held by each
 * main button and runs its animation, one button after the other. Both displays take handlers in
 * the events controller's order and match them to display records by event type. The records are
 * loaded while the rows are built, and Register connects notification names to the methods that
 * answer them.
 */
#include "titles/answers/CVNEventDisplays.h"

#include "core/app/NotificationCenter.h"
#include "core/util/WidgetStyle.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "events/framework/KVEventHandler.h"
#include "events/framework/KavelinEventsController.h"
#include "framework/behaviour/MetaGameBehavior.h"

namespace {

// Awake, OnDestroy and Register all use these constants, so the name observed, the name removed
// and the name bound to a method stay the same.
constexpr const char* kControllerUpdate = "OnGameEventControllerUpdate";
constexpr const char* kHandlerProgress = KavelinEventsController::NOTIFICATION_GAME_EVENT_HANDLER_PROGRESS;
constexpr const char* kLocalize = "OnLocalize";

bool InGameScene() { return MetaGameBehavior::Current().getActiveSceneType() == SceneType::Game; }

// Without a controller the list is empty, so callers check the size before indexing. An entry can
// also be null, and callers test for that separately.
KavelinEventsController::HandlerList OrderedHandlers() {
    if (KavelinEventsController* controller = KavelinEventsController::Instance())
        return controller->GetOrderedEventHandlers();
    return {};
}

void Hide(ZBLGameEventButton* button) {
    if (button) button->gameObject().SetActive(false);
}

// Changes only the alpha: the current colour is read, altered and written back, so the tint set by
// the template survives.
void SetAlpha(engine::Image& image, float a) {
    engine::Color c = image.color();
    c.a = a;
    image.SetColor(c);
}

}  // namespace

// ---- the pair of event buttons ----

void CVNGameEventButtonUIController::Awake() {
    // With no notification center, observing_ stays false and OnDestroy has nothing to undo.
    NotificationCenter* bus = NotificationCenter::DefaultCenter();
    if (!bus) return;
    bus->AddObserver(this, kControllerUpdate);
    bus->AddObserver(this, kHandlerProgress);
    bus->AddObserver(this, kLocalize);
    observing_ = true;
}

// Observation lasts from Awake to OnDestroy, not from enable to disable, so a disabled controller
// remains subscribed. The center is looked up again here because it may be gone by teardown.
void CVNGameEventButtonUIController::OnDestroy() {
    if (!observing_) return;
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) {
        bus->RemoveObserver(this, kControllerUpdate);
        bus->RemoveObserver(this, kHandlerProgress);
        bus->RemoveObserver(this, kLocalize);
    }
    observing_ = false;
}

// Rebuilds at once, so a newly shown pair does not wait for the next notification.
void CVNGameEventButtonUIController::OnEnable() { UpdateDisplay(); }

void CVNGameEventButtonUIController::OnGameEventControllerUpdate(const Notification&) { UpdateDisplay(); }
void CVNGameEventButtonUIController::OnGameEventHandlerProgress(const Notification&) { UpdateDisplay(); }
// The rebuild is put off to the next frame instead of running inside the notification. An inactive
// controller starts no routine, and OnEnable rebuilds the pair when it comes back.
void CVNGameEventButtonUIController::OnLocalize(const Notification&) {
    if (isActiveAndEnabled()) StartRoutine(UpdateNextFrame());
}

engine::Routine CVNGameEventButtonUIController::UpdateNextFrame() {
    co_await engine::NextFrame{};
    UpdateDisplay();
}

// The first record with a matching name wins if there are duplicates. The result points into
// eventDisplayValues, so it must not be kept across a change to that vector. A miss is logged and
// gives null.
const CVNGameEventEcon* CVNGameEventButtonUIController::Find(const std::string& type) const {
    for (const CVNGameEventEcon& econ : eventDisplayValues)
        if (econ.eventName == type) return &econ;
    engine::Log::Error("no display econ found for event of type '" + type + "'");
    return nullptr;
}

void CVNGameEventButtonUIController::UpdateDisplay() {
    // Both buttons are hidden before any check, so every early return below leaves no stale event
    // on screen. If the events drop from two to one, button2 simply stays hidden.
    Hide(button1.get());
    Hide(button2.get());
    if (!KavelinEventsController::EventsEnabled()) return;
    const KavelinEventsController::HandlerList handlers = OrderedHandlers();
    // The slots are filled in order: a null first handler, or one without a record, ends the
    // update with both buttons hidden.
    if (handlers.empty() || !handlers[0]) return;
    const CVNGameEventEcon* first = Find(handlers[0]->EventType());
    if (!first) return;
    if (button1) SetupEventButton(handlers[0], *button1, *first);
    if (handlers.size() < 2 || !handlers[1]) return;
    if (const CVNGameEventEcon* second = Find(handlers[1]->EventType()))
        if (button2) SetupEventButton(handlers[1], *button2, *second);
}

void CVNGameEventButtonUIController::SetupEventButton(const std::shared_ptr<KVEventHandler>& handler,
                                                      CVNGameEventButton& button, const CVNGameEventEcon& displayEcon) {
    // Outside the game scene the button is shown for any handler. In the game scene it is shown
    // only when the handler asks for a gameplay button.
    if (!InGameScene() || handler->DisplayGameplayEventButton()) {
        button.gameObject().SetActive(true);
        button.SetupEventButton(displayEcon, handler, false, false);
    } else {
        button.gameObject().SetActive(false);
    }
}

void CVNGameEventButtonUIController::BuildTemplate(engine::GameObject& root) {
    if (!root.GetComponent<engine::RectTransform>()) root.AddComponent<engine::RectTransform>();
    WidgetStyle::Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {920, 150});
    // The controller is added before its buttons and records exist, so its refs are null until the
    // loop below sets them. UpdateDisplay checks each ref before using it.
    auto& controller = root.AddComponent<CVNGameEventButtonUIController>();
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& go = *engine::GameObject::Create<engine::RectTransform>(
            "EventButton" + std::to_string(i + 1), &root);
        // The downcast relies on Build returning the button it was given, which was created here
        // as a CVNGameEventButton.
        auto& button = static_cast<CVNGameEventButton&>(
            ZBLGameEventButton::Build(go, go.AddComponent<CVNGameEventButton>()));
        // The button centres end up 470 apart, evenly about the middle of the root.
        go.GetComponent<engine::RectTransform>()->SetAnchoredPosition({i == 0 ? -235.f : 235.f, 0});
        // Starts inactive; UpdateDisplay turns the button on once a handler and a record are found
        // for it.
        go.SetActive(false);
        (i == 0 ? controller.button1 : controller.button2) = &button;
    }
    controller.eventDisplayValues = CVNGameEventEcon::Load(kDisplaysPath);
}

void CVNGameEventButtonUIController::BuildCompact(engine::GameObject& root, float size) {
    if (!root.GetComponent<engine::RectTransform>()) root.AddComponent<engine::RectTransform>();
    auto& controller = root.AddComponent<CVNGameEventButtonUIController>();
    for (int i = 0; i < 2; ++i) {
        // Leaves a gap of 8 between the discs: with a size of 100 the centres sit at -54 and 54,
        // so the inner edges are at -4 and 4.
        const float x = (i == 0 ? -0.5f : 0.5f) * (size + 8);
        engine::GameObject& go = WidgetStyle::At(root, "EventButton" + std::to_string(i + 1), {0.5f, 0.5f}, {x, 0},
                                                 {size, size});
        engine::Image& face = WidgetStyle::ShapeImage(go, "shape/circle", WidgetStyle::Hex(0xFFFFFF, 0.18f));
        WidgetStyle::TintButton(go, face);
        auto& button = go.AddComponent<CVNGameEventButton>();
        // The icon is inset by 3 on each side, so a rim of the disc shows around it.
        engine::GameObject& iconGo = WidgetStyle::At(go, "Icon", {0.5f, 0.5f}, {0, 0}, {size - 6, size - 6});
        auto& icon = iconGo.AddComponent<engine::Image>();
        icon.SetPreserveAspect(true);
        // Taps pass through the icon to the disc, which carries the button.
        icon.SetRaycastTarget(false);
        // The caption is kept up to date but not drawn: the disc is too small for it.
        engine::GameObject& captionGo = WidgetStyle::Child(go, "Caption");
        button.eventText = &WidgetStyle::Label(captionGo, "Text", "", 20);
        captionGo.SetActive(false);
        // Hangs on the disc's top right corner, moved in by 6 on both axes. Like the icon, it
        // takes no taps.
        engine::GameObject& mark = WidgetStyle::At(go, "Ready", {1, 1}, {-6, -6}, {18, 18});
        engine::Image& dot = WidgetStyle::ShapeImage(mark, "shape/circle", WidgetStyle::Hex(0xE5392F));
        dot.SetRaycastTarget(false);
        mark.SetActive(false);
        // This layout does not go through ZBLGameEventButton::Build, so the parts the button works
        // with have to be connected by hand.
        button.eventIcon = &icon;
        button.notificationImage = &dot;
        go.SetActive(false);
        (i == 0 ? controller.button1 : controller.button2) = &button;
    }
    controller.eventDisplayValues = CVNGameEventEcon::Load(kDisplaysPath);
}

// ---- the results window's event row ----

void CVNLevelCompleteEventDisplay::SetupPair(const std::shared_ptr<KVEventHandler>& handler, CVNGameEventButton* top,
                                             ZBLGameEventButton* main) {
    // A missing handler leaves both buttons as they were; InitDisplay settles their visibility
    // afterwards.
    if (!handler) return;
    const std::string type = handler->EventType();
    for (const CVNGameEventEcon& econ : eventDisplayValues)
        if (econ.eventName == type) {
            // Both buttons get the same record and handler. The third argument is true here, where
            // the button controller passes false.
            if (top) top->SetupEventButton(econ, handler, true, false);
            if (main) main->SetupEventButton(econ, handler, true, false);
            return;
        }
    engine::Log::Error("NO display econ found for event " + type);
}

void CVNLevelCompleteEventDisplay::InitDisplay() {
    const KavelinEventsController::HandlerList handlers = OrderedHandlers();
    // Missing entries become null, so zero, one or two handlers follow the same path. With one
    // handler, b is null, SetupPair returns at once and topDisplay2 is turned off.
    const std::shared_ptr<KVEventHandler> a = handlers.size() > 0 ? handlers[0] : nullptr;
    const std::shared_ptr<KVEventHandler> b = handlers.size() > 1 ? handlers[1] : nullptr;
    SetupPair(a, topDisplay1.get(), buttonDisplay1.get());
    SetupPair(b, topDisplay2.get(), buttonDisplay2.get());
    // The main buttons are hidden after being set up, so once this method ends only the top-row
    // copies can be showing.
    Hide(buttonDisplay1.get());
    Hide(buttonDisplay2.get());
    // The top-row copies follow the same handler flag that decides whether a button shows in the
    // game scene.
    if (topDisplay1) topDisplay1->gameObject().SetActive(a && a->DisplayGameplayEventButton());
    if (topDisplay2) topDisplay2->gameObject().SetActive(b && b->DisplayGameplayEventButton());
}

// Awaiting the first animation before looking at the second button keeps the two from overlapping
// in their main steps. A button is passed over when it is null, has no handler, or its handler has
// no level-complete animation.
engine::Routine CVNLevelCompleteEventDisplay::AnimateEvents() {
    engine::Ref<ZBLGameEventButton> first = buttonDisplay1;
    if (first && first->currentHandler && first->currentHandler->HasLevelCompleteAnimation())
        co_await AnimateHandler(first->currentHandler, engine::Ref<ZBLGameEventButton>(topDisplay1.get()), first);
    engine::Ref<ZBLGameEventButton> second = buttonDisplay2;
    if (second && second->currentHandler && second->currentHandler->HasLevelCompleteAnimation())
        co_await AnimateHandler(second->currentHandler, engine::Ref<ZBLGameEventButton>(topDisplay2.get()), second);
}

// The parameters are taken by value because the routine outlives the call that starts it. The
// shared pointer keeps the handler alive across the waits, while the Refs can turn null if a
// button is destroyed.
engine::Routine CVNLevelCompleteEventDisplay::AnimateHandler(std::shared_ptr<KVEventHandler> handler,
                                                            engine::Ref<ZBLGameEventButton> top,
                                                            engine::Ref<ZBLGameEventButton> button) {
    CVNLevelCompleteEventAnimator* animator = nullptr;
    // Only the big quiz has an animator, found as a component on this same object, where BuildRow
    // puts it. Other types log an error and finish at once, so the row moves on to its next
    // button.
    if (handler->EventType() == kBigQuiz) animator = GetComponent<CVNQuarnFeverLevelCompleteAnimator>();
    if (!animator) {
        engine::Log::Error("No animator found for event " + handler->EventType());
        co_return;
    }
    co_await animator->AnimateLevelComplete(handler, top, button);
}

// ---- the animators ----

engine::Routine CVNLevelCompleteEventAnimator::AnimateLevelComplete(std::shared_ptr<KVEventHandler>,
                                                                    engine::Ref<ZBLGameEventButton>,
                                                                    engine::Ref<ZBLGameEventButton>) {
    // The default animation just lets one frame pass; subclasses override it with a real one.
    co_await engine::NextFrame{};
}

engine::Routine CVNQuarnFeverLevelCompleteAnimator::AnimateLevelComplete(std::shared_ptr<KVEventHandler> handler,
                                                                         engine::Ref<ZBLGameEventButton>,
                                                                         engine::Ref<ZBLGameEventButton> eventButton) {
    if (!eventButton || !eventProgressHighlight || !eventProgressHighlightParent) co_return;
    // Held as a local Ref and tested again after the waits, since the results window can be
    // destroyed while the routine is suspended.
    engine::Ref<engine::Image> highlight = eventProgressHighlight;
    // Made transparent before the move, so the glow is never seen jumping between buttons.
    SetAlpha(*highlight, 0);
    engine::Transform& parent = eventProgressHighlightParent->transform();
    // One glow serves both buttons by being moved under whichever is being animated. It stays
    // there when the routine ends.
    parent.SetParent(&eventButton->transform(), false);
    highlight->transform().SetAsFirstSibling();
    // Replaces the template's position with the offset held in posX and posY, now measured within
    // the button.
    if (auto* rect = eventProgressHighlightParent->gameObject().GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition({posX, posY});
    // Timeline in seconds: the icon hops at 0.2, the glow starts to fade in at 0.8 and is full at
    // 1.0, the caption changes then, and the fade-out starts at 1.7. The hop takes 0.7, so the
    // glow begins 0.1 before the icon lands. The hop's target is the icon's own position, so it
    // lands where it started.
    co_await engine::Seconds{0.2f};
    if (!eventButton) co_return;
    if (eventButton->eventIcon)
        if (auto* icon = eventButton->eventIcon->gameObject().GetComponent<engine::RectTransform>())
            engine::tween::JumpAnchorPos(*icon, icon->anchoredPosition(), 20, 1, 0.7f);
    co_await engine::Seconds{0.6f};
    if (!highlight) co_return;
    engine::tween::Fade(*highlight, 1, 0.2f);
    co_await engine::Seconds{0.2f};
    if (!eventButton) co_return;
    // The caption is asked for only now, so the button keeps its old text until the glow is at
    // full strength.
    if (eventButton->eventText) eventButton->eventText->SetText(handler->GetGameButtonText());
    co_await engine::Seconds{0.7f};
    if (!highlight) co_return;
    engine::tween::Fade(*highlight, 0, 0.25f);
    // Waits one frame and not the 0.25 second fade, so the glow is still fading when the caller
    // carries on.
    co_await engine::NextFrame{};
}

// ---- the row's template ----

void CVNLevelCompleteEventDisplay::BuildRow(engine::GameObject& root) {
    if (!root.GetComponent<engine::RectTransform>()) root.AddComponent<engine::RectTransform>();
    // The top-row copies are not created here. Until something assigns topDisplay1 and
    // topDisplay2, InitDisplay passes over them.
    auto& display = root.AddComponent<CVNLevelCompleteEventDisplay>();
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& go = *engine::GameObject::Create<engine::RectTransform>(
            "EventButton" + std::to_string(i + 1), &root);
        auto& button = static_cast<CVNGameEventButton&>(
            ZBLGameEventButton::Build(go, go.AddComponent<CVNGameEventButton>()));
        go.AddComponent<CVNGameEventButtonLevelCompleteController>();
        // Each button sits 10 closer to the middle than in the pair made by BuildTemplate.
        go.GetComponent<engine::RectTransform>()->SetAnchoredPosition({i == 0 ? -225.f : 225.f, 0});
        go.SetActive(false);
        (i == 0 ? display.buttonDisplay1 : display.buttonDisplay2) = &button;
    }
    display.eventDisplayValues = CVNGameEventEcon::Load(CVNGameEventButtonUIController::kDisplaysPath);

    // The big-quiz highlight: a soft glow the animator moves under the button it lights.
    auto& animator = root.AddComponent<CVNQuarnFeverLevelCompleteAnimator>();
    engine::GameObject& parentGo = WidgetStyle::At(root, "eventProgressHighlightParent", {0.5f, 0.5f}, {0, 0}, {480, 190});
    auto& parentImage = parentGo.AddComponent<engine::Image>();
    // The holder's image is fully transparent: it gives the animator something to move and sets
    // the glow's size without drawing anything.
    parentImage.SetColor(engine::Color(1, 1, 1, 0));
    parentImage.SetRaycastTarget(false);
    engine::GameObject& glowGo = WidgetStyle::Child(parentGo, "eventProgressHighlight");
    WidgetStyle::Stretch(glowGo);
    // Starts at zero alpha, as the animator expects, and the pill height of 190 matches the
    // holder's.
    engine::Image& glow = WidgetStyle::PillImage(glowGo, WidgetStyle::Hex(0xFFE27A, 0), 190);
    glow.SetRaycastTarget(false);
    // Without these two refs the animation ends at its first check.
    animator.eventProgressHighlightParent = &parentImage;
    animator.eventProgressHighlight = &glow;
}

void CVNLevelCompleteEventDisplay::Register() {
    engine::TypeRegistry::Register<CVNGameEventButton>("CVNGameEventButton");
    engine::TypeRegistry::Register<CVNGameEventButtonLevelCompleteController>("CVNGameEventButtonLevelCompleteController");
    engine::TypeRegistry::Register<CVNGameEventButtonUIController>("CVNGameEventButtonUIController");
    engine::TypeRegistry::Register<CVNLevelCompleteEventDisplay>("CVNLevelCompleteEventDisplay");
    engine::TypeRegistry::Register<CVNLevelCompleteEventAnimator>("CVNLevelCompleteEventAnimator");
    engine::TypeRegistry::Register<CVNQuarnFeverLevelCompleteAnimator>("CVNQuarnFeverLevelCompleteAnimator");
    // Awake subscribes by name only; these bindings say which method runs for each name. An
    // observed name with no binding here would have no method to reach.
    NotificationCenter::RegisterHandler<CVNGameEventButtonUIController>(
        kControllerUpdate, &CVNGameEventButtonUIController::OnGameEventControllerUpdate);
    NotificationCenter::RegisterHandler<CVNGameEventButtonUIController>(
        kHandlerProgress, &CVNGameEventButtonUIController::OnGameEventHandlerProgress);
    NotificationCenter::RegisterHandler<CVNGameEventButtonUIController>(kLocalize,
                                                                        &CVNGameEventButtonUIController::OnLocalize);
    // Only the full-size pair is reachable through a template path; BuildCompact and BuildRow are
    // not registered as templates here.
    engine::Templates::Register(CVNGameEventButtonUIController::kTemplatePath,
                                &CVNGameEventButtonUIController::BuildTemplate);
}

// Either Register sets up the whole group, types, bindings and template alike, so one call is
// enough.
void CVNGameEventButtonUIController::Register() { CVNLevelCompleteEventDisplay::Register(); }
