/*
 * Binds up to two live-event handlers to two fixed buttons and later reveals, refreshes or
 * animates those buttons. InitDisplay takes the handlers from the events controller, pairs each
 * with its display entry by event type and leaves both buttons hidden; RevealMainEventButtons then
 * shows the bound ones, so it has to run after the binding. A progress notification, observed from
 * Awake to OnDestroy, repeats the binding. The animation path reads the handler stored on each
 * button, not the controller's list, so it plays for whatever was bound last.
 */
#include "trivia/progression/ZBLLevelCompleteEventDisplay.h"

#include "core/app/NotificationCenter.h"
#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/object/TypeRegistry.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "events/framework/KVEventHandler.h"
#include "events/framework/KavelinEventsController.h"
#include "trivia/progression/ZBLGameEventButton.h"

namespace {
constexpr const char* kHandlerProgress = KavelinEventsController::NOTIFICATION_GAME_EVENT_HANDLER_PROGRESS;

// The one test behind both CanAnimateEvents and AnimateEvents, so the two agree on which buttons
// have something to play. A missing button or an unbound one counts as not animating.
bool Animates(const engine::Ref<ZBLGameEventButton>& button) {
    return button && button->currentHandler && button->currentHandler->HasLevelCompleteAnimation();
}
}  // namespace

void ZBLLevelCompleteEventDisplay::Awake() {
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) {
        bus->AddObserver(this, kHandlerProgress);
        // Set only once the observer is really added, so OnDestroy removes nothing when there was
        // no notification center at Awake.
        observing_ = true;
    }
}

void ZBLLevelCompleteEventDisplay::OnDestroy() {
    if (!observing_) return;
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->RemoveObserver(this, kHandlerProgress);
    observing_ = false;
}

// Goes through the full InitDisplay, so a progress notification also hides both buttons until
// RevealMainEventButtons is called again.
void ZBLLevelCompleteEventDisplay::OnGameEventHandlerProgress(const Notification&) { InitDisplay(); }

void ZBLLevelCompleteEventDisplay::InitDisplay() {
    KavelinEventsController::HandlerList handlers;
    if (KavelinEventsController* controller = KavelinEventsController::Instance())
        handlers = controller->GetOrderedEventHandlers();
    // The first button takes entry 0 and the second takes entry 1. With a single handler, only the
    // first is bound; further handlers are ignored.
    if (!handlers.empty()) {
        if (buttonDisplay1) SetupEventTopButton(handlers[0], *buttonDisplay1);
        if (handlers.size() > 1 && buttonDisplay2) SetupEventTopButton(handlers[1], *buttonDisplay2);
    }
    for (auto* button : {buttonDisplay1.get(), buttonDisplay2.get()})
        if (button) button->gameObject().SetActive(false);
}

// The first entry whose eventName equals the handler's type wins. With no match, the button is
// left as it was and the missing entry is logged.
void ZBLLevelCompleteEventDisplay::SetupEventTopButton(const HandlerPtr& handler, ZBLGameEventButton& buttonDisplay) {
    if (!handler) return;
    const std::string type = handler->EventType();
    for (const CVNGameEventEcon& econ : eventDisplayValues)
        if (econ.eventName == type) {
            buttonDisplay.SetupEventButton(econ, handler, true, false);
            return;
        }
    engine::Log::Error("NO display econ found for event " + type);
}

void ZBLLevelCompleteEventDisplay::RevealMainEventButtons() {
    for (auto* button : {buttonDisplay1.get(), buttonDisplay2.get()})
        if (button) button->gameObject().SetActive(button->currentHandler != nullptr);
}

bool ZBLLevelCompleteEventDisplay::CanAnimateEvents() const {
    return Animates(buttonDisplay1) || Animates(buttonDisplay2);
}

// The animations run one after the other, and the second button is tested only when the first is
// done. Two animated events take about 2 x (0.3 + 0.5) = 1.6 seconds.
engine::Routine ZBLLevelCompleteEventDisplay::AnimateEvents() {
    if (Animates(buttonDisplay1)) co_await DolevelCompleteUpdateAnimation(buttonDisplay1->currentHandler, buttonDisplay1);
    if (Animates(buttonDisplay2)) co_await DolevelCompleteUpdateAnimation(buttonDisplay2->currentHandler, buttonDisplay2);
}

void ZBLLevelCompleteEventDisplay::UpdateEventButtonsUI() {
    for (auto* button : {buttonDisplay1.get(), buttonDisplay2.get()})
        if (button && button->currentHandler && button->eventText)
            button->eventText->SetText(button->currentHandler->GetGameButtonText());
}

// Takes the handler and the button by value, so the coroutine keeps its own copies across its
// waits.
engine::Routine ZBLLevelCompleteEventDisplay::DolevelCompleteUpdateAnimation(HandlerPtr handler,
                                                                           engine::Ref<ZBLGameEventButton> eventButton) {
    if (!eventButton || !eventButton->eventText || !handler) co_return;
    engine::Ref<engine::Text> caption = eventButton->eventText;
    // The resting scale is read before the pulse and restored at the end, so a caption laid out at
    // 0.8 grows to 0.96 and returns to 0.8, not to 1.
    const engine::Vector3 s = caption->transform().localScale();
    engine::tween::Scale(caption->transform(), s * kPulseScale, kPulseSeconds);
    co_await engine::Seconds{kPulseSeconds};
    // The caption can be destroyed during the wait, for instance when the window closes, so it is
    // tested again before use.
    if (!caption) co_return;
    // The new caption shows at the peak of the pulse.
    caption->SetText(handler->GetGameButtonText());
    engine::tween::Scale(caption->transform(), s, kPulseSeconds).SetEase(engine::Ease::OutBack);
    // Longer than the 0.3 second shrink: the caption rests for about 0.2 seconds before the next
    // button's animation starts.
    co_await engine::Seconds{kSettleSeconds};
}

void ZBLLevelCompleteEventDisplay::Register() {
    engine::TypeRegistry::Register<ZBLLevelCompleteEventDisplay>("ZBLLevelCompleteEventDisplay");
    // AddObserver in Awake names only the notification; this ties that name to the member function
    // for the whole type.
    NotificationCenter::RegisterHandler<ZBLLevelCompleteEventDisplay>(
        kHandlerProgress, &ZBLLevelCompleteEventDisplay::OnGameEventHandlerProgress);
}
