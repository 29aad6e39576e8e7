/*
 * Keeps a screen's event buttons in step with the running events. Start, a later enable and the
 * four observed messages all lead to UpdateDisplay, which settles the slot order, drops the
 * buttons whose event lost its slot, then makes or refreshes a button for handlers that hold a
 * slot and agree to show. btnPlacementOrder, btnList and slot share one index, so position i is
 * the same place in all three, and entries are emptied rather than erased. The order is stored
 * again on each such refresh.
 */
#include "events/framework/EventButtonPanel.h"

#include <utility>

#include "core/app/NotificationCenter.h"
#include "core/persistence/PrefsSerializationManager.h"
#include "core/util/WidgetStyle.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "events/framework/EventPrefabsConfig.h"
#include "events/framework/GameEventsManager.h"
#include "events/framework/KVEventButtonV2.h"
#include "events/framework/KVEventHandler.h"
#include "events/framework/KavelinEventsController.h"

namespace {

// Start, OnDestroy and Register must all name the same four messages: a new one needs adding in
// each of the three.
constexpr const char* kControllerUpdate = KavelinEventsController::NOTIFICATION_GAME_EVENT_CONTROLLER_UPDATE;
constexpr const char* kHandlerProgress = KavelinEventsController::NOTIFICATION_GAME_EVENT_HANDLER_PROGRESS;
constexpr const char* kDataReceived = GameEventsManager::Notification_OnGameEventDataReceived;
constexpr const char* kProfileUpdate = KavelinEventsController::NOTIFICATION_PROFILE_UPDATE;

bool ScheduleAvailable() {
    GameEventsManager* manager = GameEventsManager::Instance();
    return manager && manager->isAvailable();
}

}  // namespace

// ---- the stored order ----

std::string EventButtonPanel::SerializeOrder(const std::vector<std::optional<std::string>>& order) {
    // A free slot is written as null, not left out, so later events keep their index: a free slot
    // 0 and PiggyBank in slot 1 give [null,"PiggyBank"].
    engine::Json array = engine::Json::array();
    for (const auto& entry : order) array.push_back(entry ? engine::Json(*entry) : engine::Json());
    return engine::Dump(array);
}

std::vector<std::optional<std::string>> EventButtonPanel::ParseOrder(const std::string& text) {
    std::vector<std::optional<std::string>> order;
    if (text.empty()) return order;
    bool ok = false;
    engine::Json parsed = engine::ParseJson(text, &ok);
    // Readable JSON that is not an array, such as {}, counts as no stored order too.
    if (!ok || !parsed.is_array()) return order;
    for (const auto& entry : parsed) {
        if (entry.is_string())
            order.emplace_back(entry.get<std::string>());
        else if (entry.is_null())
            order.emplace_back(std::nullopt);
        else
            return {};  // not an array of strings: as unreadable
    }
    return order;
}

// ---- life ----

void EventButtonPanel::Awake() {
    // This reserves capacity only; the list stays empty until SetButton grows it, so readers must
    // check their index.
    btnList.reserve(MAX_EVENT_DISPLAY);
    // The order has to be read before Start: the first refresh stores btnPlacementOrder again and
    // would overwrite an order not yet loaded.
    btnPlacementOrder = ParseOrder(engine::PlayerPrefs::GetString(BUTTON_ORDER_PREFKEY, ""));
}

void EventButtonPanel::Start() {
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) {
        for (const char* name : {kControllerUpdate, kHandlerProgress, kDataReceived, kProfileUpdate})
            bus->AddObserver(this, name);
        observing_ = true;
    }
    started_ = true;
    UpdateDisplay(nullptr);
}

void EventButtonPanel::OnEnable() {
    // The first display waits for Start, which registers the messages first.
    if (started_) UpdateDisplay(nullptr);
}

void EventButtonPanel::OnDestroy() {
    if (observing_)
        if (NotificationCenter* bus = NotificationCenter::DefaultCenter())
            for (const char* name : {kControllerUpdate, kHandlerProgress, kDataReceived, kProfileUpdate})
                bus->RemoveObserver(this, name);
    observing_ = false;
    panelOuttroTween.Kill();
}

// Only the progress message passes its payload on; the other three redraw with null progress data.
void EventButtonPanel::OnGameEventControllerUpdate(const Notification&) { UpdateDisplay(nullptr); }
void EventButtonPanel::OnGameEventHandlerProgress(const Notification& n) { UpdateDisplay(n.data); }
void EventButtonPanel::OnGameEventDataReceived(const Notification&) { UpdateDisplay(nullptr); }
void EventButtonPanel::OnMyProfileUpdate(const Notification&) { UpdateDisplay(nullptr); }

// ---- the refresh ----

void EventButtonPanel::UpdateDisplay(const std::shared_ptr<engine::Json>& progressData) {
    // Returning before isInitialized is set leaves onEnableDelay to apply to the first call made
    // once the schedule is available.
    if (!ScheduleAvailable()) return;
    if (!isInitialized) {
        // Set before the wait, so that the delayed call passes this block instead of delaying
        // itself again. A message arriving during the wait therefore draws at once.
        isInitialized = true;
        if (onEnableDelay > 0) {
            engine::Ref<EventButtonPanel> self(this);
            Invoke(
                [self, progressData] {
                    if (self) self->UpdateDisplay(progressData);
                },
                onEnableDelay);
            return;
        }
    }
    const bool enabled = KavelinEventsController::EventsEnabled();
    // With events off, a panel still on screen goes through one more pass to end its buttons and
    // start the hide; one already hidden stays as it is.
    if (!enabled && (!rootContainer || !rootContainer->activeSelf())) return;
    if (rootContainer) rootContainer->SetActive(true);

    // Both loops below find slots through btnPlacementOrder, so it must be settled first.
    ResyncEventSlotStatus();
    KavelinEventsController* controller = KavelinEventsController::Instance();
    KavelinEventsController::HandlerList handlers;
    if (controller) handlers = controller->GetOrderedEventHandlers();

    // A button whose event no longer holds a slot is told so and its entry set to null. If slot 0
    // ends while slot 1 runs on, the second button keeps index 1, and the loop below can refill
    // entry 0.
    for (int i = static_cast<int>(btnList.size()) - 1; i >= 0; --i) {
        KVEventButtonV2* button = btnList[i].get();
        if (!button) continue;
        if (GetSlotIndexForEvent(button->EventType()) < 0) {
            button->OnEventEnded();
            btnList[i] = nullptr;
        }
    }

    int shown = 0;
    for (const auto& handler : handlers) {
        if (!handler) continue;
        const std::string type = handler->EventType();
        const int index = GetSlotIndexForEvent(type);
        if (index < 0 || index >= static_cast<int>(slot.size())) continue;
        // A handler may decline this layout or screen; it then uses up none of the
        // MAX_EVENT_DISPLAY count and its slot stays reserved.
        if (!handler->ShowEventUI(static_cast<int>(layout), static_cast<int>(displayContext))) continue;
        KVEventButtonV2* button = GetEventButton(type);
        if (!button) {
            const engine::GameObject* prefab = GetPrefab(type);
            // An event type without a template for this layout is passed over without a log line.
            if (!prefab) continue;
            engine::Transform* anchor = slot[index].get();
            engine::GameObject* made = anchor ? engine::Instantiate(prefab, anchor, false) : nullptr;
            button = made ? made->GetComponent<KVEventButtonV2>() : nullptr;
            if (button) {
                // Initialize can already read slotIndex, but layout and displayContext are copied
                // only after it; Refresh sees all three.
                button->slotIndex = index;
                button->Initialize(handler);
                button->layout = layout;
                button->displayContext = displayContext;
                // Recording the button lets GetEventButton find it on the next refresh, so it is
                // made, and its intro played, only once.
                SetButton(index, button);
                if (!dontAnimateIntro) button->ShowIntroAnimation();
            }
        }
        // Reached when the slot has no anchor, or when the new instance carries no
        // KVEventButtonV2.
        if (!button) {
            engine::Log::Error("Event Button for '" + handler->HandlerClassName() +
                               "' not instantiated for unexpected reasons");
            continue;
        }
        // On the point-gain screen buttons are made but not refreshed here, so progressData goes
        // unused.
        if (displayContext != DisplayContext::EventPointGainAnimation) button->Refresh(progressData);
        if (++shown >= MAX_EVENT_DISPLAY) break;
    }

    if (enabled) return;
    // Ended buttons leave null entries behind, so the list is empty only if no button was ever
    // made; then there is nothing to wait for and the panel hides at once.
    if (btnList.empty()) {
        if (rootContainer) rootContainer->SetActive(false);
        return;
    }
    engine::Ref<engine::GameObject> root(rootContainer.get());
    // Each pass with events off restarts the wait: a pass at 0 s and another at 2 s hide the panel
    // at 5 s, not at 3 s.
    panelOuttroTween.Kill();
    panelOuttroTween = engine::Tweens::DelayedCall(kHideSeconds, [root] {
        if (root) root->SetActive(false);
    });
}

void EventButtonPanel::SetButton(int index, KVEventButtonV2* button) {
    while (static_cast<int>(btnList.size()) <= index) btnList.emplace_back();
    // Null entries fill the gap first: storing at index 1 in an empty list gives a null entry 0
    // and the button at 1.
    btnList[index] = button;
}

// ---- slots ----

KVEventButtonV2* EventButtonPanel::GetEventButton(const std::string& eventId) const {
    // Matches the type the button itself reports, not the stored order, and skips the null entries
    // of ended events.
    for (const auto& b : btnList)
        if (b && b->EventType() == eventId) return b.get();
    return nullptr;
}

KVEventButtonV2* EventButtonPanel::GetEventButton(int slotIndex) const {
    if (slotIndex < 0 || slotIndex >= static_cast<int>(btnList.size())) return nullptr;
    return btnList[slotIndex].get();
}

std::optional<std::string> EventButtonPanel::GetEventIdForSlotIndex(int slotIndex) const {
    // An index out of range and a free slot both give nullopt, so IsSlotAvailable treats a slot
    // not yet listed as free.
    if (slotIndex < 0 || slotIndex >= static_cast<int>(btnPlacementOrder.size())) return std::nullopt;
    return btnPlacementOrder[slotIndex];
}

void EventButtonPanel::SetEventIdForSlotIndex(int slotIndex, const std::string& eventId) {
    // Negative indexes are ignored. One past the end pads with free slots: index 1 on an empty
    // order gives a free slot 0 and the event in slot 1.
    if (slotIndex < 0) return;
    if (slotIndex < static_cast<int>(btnPlacementOrder.size())) {
        btnPlacementOrder[slotIndex] = eventId;
        return;
    }
    while (static_cast<int>(btnPlacementOrder.size()) < slotIndex) btnPlacementOrder.emplace_back();
    btnPlacementOrder.emplace_back(eventId);
}

int EventButtonPanel::GetEmptySlotIndex() {
    // Not a plain query: it may append one free entry so that there is something to find. With one
    // event stored, the order grows to two entries and 1 is returned; with both slots taken, the
    // result is -1.
    if (static_cast<int>(btnPlacementOrder.size()) < MAX_EVENT_DISPLAY) btnPlacementOrder.emplace_back();
    for (int i = 0; i < MAX_EVENT_DISPLAY && i < static_cast<int>(btnPlacementOrder.size()); ++i)
        if (!btnPlacementOrder[i] || btnPlacementOrder[i]->empty()) return i;
    return -1;
}

bool EventButtonPanel::IsSlotAvailable(int slotIndex) const {
    // The limit of 1 is the last index under MAX_EVENT_DISPLAY = 2 and has to change along with
    // it.
    if (slotIndex < 0 || slotIndex > 1) return false;
    const std::optional<std::string> id = GetEventIdForSlotIndex(slotIndex);
    return !id || id->empty();
}

int EventButtonPanel::GetSlotIndexForEvent(const std::string& eventId) const {
    for (int i = 0; i < static_cast<int>(btnPlacementOrder.size()); ++i)
        if (btnPlacementOrder[i] && *btnPlacementOrder[i] == eventId) return i;
    return -1;
}

const engine::GameObject* EventButtonPanel::GetPrefab(const std::string& eventId) const {
    KavelinEventsController* controller = KavelinEventsController::Instance();
    EventPrefabsConfig* config = controller ? controller->GetEventPrefabsConfig() : nullptr;
    if (!config) return nullptr;
    // LayoutType::None also gets the button template; only EventProgress differs.
    return layout == LayoutType::EventProgress ? config->GetEventProgressPrefab(eventId)
                                               : config->GetEventButtonPrefab(eventId);
}

void EventButtonPanel::ResyncEventSlotStatus() {
    KavelinEventsController* controller = KavelinEventsController::Instance();
    KavelinEventsController::HandlerList handlers;
    if (controller) handlers = controller->GetOrderedEventHandlers();
    auto running = [&](const std::string& type) {
        for (const auto& h : handlers)
            if (h && h->EventType() == type) return true;
        return false;
    };
    // Slots are freed before new events are placed, so an ended event's slot can be reused in the
    // same pass. With PiggyBank and Leaderboard stored, and Leaderboard and WildWordWeekend
    // running, slot 0 is freed, Leaderboard stays in 1 and WildWordWeekend takes 0.
    for (auto& entry : btnPlacementOrder)
        if (entry && !entry->empty() && !running(*entry)) entry.reset();
    for (const auto& h : handlers) {
        if (!h) continue;
        const std::string type = h->EventType();
        // An event already placed keeps its slot whatever its rank among the handlers; that rank
        // only decides who gets a free slot first.
        if (GetSlotIndexForEvent(type) != -1) continue;
        const int free = GetEmptySlotIndex();
        // With both slots held, a further event gets none, and UpdateDisplay skips it until one is
        // freed.
        if (free >= 0) SetEventIdForSlotIndex(free, type);
    }
    engine::PlayerPrefs::SetString(BUTTON_ORDER_PREFKEY, SerializeOrder(btnPlacementOrder));
    PrefsSerializationManager::SavePlayerPrefs();
}

// ---- the lobby piece ----

void EventButtonPanel::BuildLobbyPiece(engine::GameObject& root) {
    using WidgetStyle::Place;
    if (!root.GetComponent<engine::RectTransform>()) root.AddComponent<engine::RectTransform>();
    // Along the bottom, below the play button: the main title's active-events
    // bar holds the band under the title. 1815 below the top of the 1080 x 1920
    // layout is 855 below its centre. A centre anchor: a template root anchored
    // elsewhere lands 50 units off when the lobby instantiates it.
    Place(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1920.f / 2 - 1815}, {680, 150});
    auto& panel = root.AddComponent<EventButtonPanel>();
    engine::GameObject& container = WidgetStyle::Child(root, "Root");
    WidgetStyle::Stretch(container);
    panel.rootCanvasGroup = &container.AddComponent<engine::CanvasGroup>();
    panel.rootContainer = &container;
    for (int i = 0; i < MAX_EVENT_DISPLAY; ++i) {
        // Centres at -170 and 170 with a width of 300 cover -320 to -20 and 20 to 320, which
        // leaves 40 units between the slots and fits the 680 wide root. The choice only handles
        // two slots.
        const float x = i == 0 ? -170.f : 170.f;
        engine::GameObject& anchor = WidgetStyle::At(container, "Slot" + std::to_string(i), {0.5f, 0.5f}, {x, 0}, {300, 130});
        panel.slot.emplace_back(&anchor.transform());
    }
    panel.layout = LayoutType::EventButton;
    panel.displayContext = DisplayContext::Home;
    panel.onEnableDelay = 0;
    panel.dontAnimateIntro = false;
    // Only the container starts hidden. The panel's own object stays active, so that Start can run
    // and UpdateDisplay can show the container.
    container.SetActive(false);
}

// Ties the message names to the methods; Start then subscribes each panel by name alone.
void EventButtonPanel::Register() {
    engine::TypeRegistry::Register<EventButtonPanel>("EventButtonPanel");
    NotificationCenter::RegisterHandler<EventButtonPanel>(kControllerUpdate, &EventButtonPanel::OnGameEventControllerUpdate);
    NotificationCenter::RegisterHandler<EventButtonPanel>(kHandlerProgress, &EventButtonPanel::OnGameEventHandlerProgress);
    NotificationCenter::RegisterHandler<EventButtonPanel>(kDataReceived, &EventButtonPanel::OnGameEventDataReceived);
    NotificationCenter::RegisterHandler<EventButtonPanel>(kProfileUpdate, &EventButtonPanel::OnMyProfileUpdate);
}
