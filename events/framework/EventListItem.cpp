/*
 * Binds one list row to an event handler. InitWithEventHandler fills the labels, wires the button
 * and starts the routine that rewrites the timer and destroys the row once its event completes. A
 * tap's connection answer goes through connectionClickListeners, where the row's own listener
 * passes it to the handler.
 */
#include "events/framework/EventListItem.h"

#include <utility>

#include "core/app/App.h"
#include "core/app/PrefabsFromFolder.h"
#include "engine/object/GameObject.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "events/framework/KVEventHandler.h"
#include "events/framework/KVEventsListPopup.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/behaviour/SceneType.h"
#include "framework/economy/GameEcon.h"
#include "ui/widgets/UGUINetworkedButton.h"

// Each unit is the remainder after the larger ones, unpadded and shown even at zero: 90061 seconds
// give "1d 1h 1m 1s".
std::string EventListItem::FormatTimeLeft(engine::TimeSpan left) {
    return std::to_string(left.Days()) + "d " + std::to_string(left.Hours()) + "h " + std::to_string(left.Minutes()) +
           "m " + std::to_string(left.Seconds()) + "s";
}

void EventListItem::InitWithEventHandler(std::shared_ptr<KVEventHandler> handler) {
    myHandler = std::move(handler);
    if (!myHandler) return;
    // The button's callbacks hold the handler weakly, so they do not prolong its life and do
    // nothing once it is gone.
    std::weak_ptr<KVEventHandler> weak = myHandler;
    // The scene type is read once here, not at the tap, and decides which of the handler's two
    // entry points is called.
    const bool inGame = MetaGameBehavior::Current().getActiveSceneType() == SceneType::Game;
    if (button) {
        // Inserted at the front, so the event's own reaction runs before listeners added earlier.
        connectionClickListeners.insert(connectionClickListeners.begin(), [weak, inGame](bool connected) {
            std::shared_ptr<KVEventHandler> h = weak.lock();
            if (!h) return;
            if (inGame)
                h->OnGameButtonPressed(connected);
            else
                h->OnMainMenuButtonPressed(connected);
        });
        engine::Ref<EventListItem> self(this);
        button->OnConnectionClick = [self](bool connected) {
            if (!self) return;
            // A copy: a listener may close the list and this row with it.
            std::vector<std::function<void(bool)>> listeners = self->connectionClickListeners;
            for (auto& listener : listeners)
                if (listener) listener(connected);
        };
        button->onClick().AddListener([weak] {
            if (std::shared_ptr<KVEventHandler> h = weak.lock())
                h->OnMyPopupWasClosed_action.emplace_back(
                    [] { MetaGameBehavior::Current().ShowUGUIMonolith<KVEventsListPopup>(false); });
        });
    }
    if (titleText) {
        GameEcon* econ = App::getGameEcon();
        // Without the economy object the plain "{0}" shows the event's name unchanged.
        const std::string format = econ ? econ->titleFormat() : std::string("{0}");
        titleText->SetText(engine::Format(format, myHandler->GetEventDisplayName()));
    }
    if (viewEventButtonText) viewEventButtonText->SetText(myHandler->EventContentItemButtonText());
    SetTimerText(myHandler->GetTimeEnd());
    if (prefabs) myHandler->LoadEventListItemContent(*prefabs);
    // Started last, because the routine's first check can destroy the row of an event that has
    // already completed.
    refresh_ = StartRoutine(RefreshRoutine());
}

void EventListItem::SetTimerText(engine::DateTime timeEnd) {
    if (!timerText || !myHandler) return;
    // The handler's own text wins, then "-" for an event without an end, then the countdown.
    // timeEnd only serves to detect the missing end; the countdown asks the handler.
    const std::string custom = myHandler->GetCustomizedEventListItemTimerText();
    if (!custom.empty())
        timerText->SetText(custom);
    else if (timeEnd == engine::DateTime::MaxValue)
        timerText->SetText("-");
    else
        timerText->SetText(FormatTimeLeft(myHandler->GetTimeLeft()));
}

engine::Routine EventListItem::RefreshRoutine() {
    while (true) {
        if (!myHandler || myHandler->EventCompleted()) {
            engine::Object::Destroy(&gameObject());
            co_return;
        }
        co_await engine::Seconds{1};
        SetTimerText(myHandler ? myHandler->GetTimeEnd() : engine::DateTime());
    }
}

void EventListItem::OnDestroy() { StopAllRoutines(); }
