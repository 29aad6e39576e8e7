/*
 * Keeps one list of live event handlers in step with the schedule held by GameEventsManager, and
 * passes game hooks on to that list. A schedule notification updates or creates handlers from the
 * records, drops those that have expired, lets subscribers edit the list and then posts an update.
 * Which class a record gets comes from a type table that is built once and kept until
 * ResetStatics. Passes that change the list use _currentEventHandlers itself, while queries and
 * hooks read currentEventHandlers(), which may narrow it to one handler for debugging. Nearly
 * every hook first asks Shown(), so a title or player without events leaves the handlers
 * untouched.
 */
#include "events/framework/KavelinEventsController.h"

#include <algorithm>
#include <optional>

#include "core/app/NotificationCenter.h"
#include "core/app/PrefabLoader.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Templates.h"
#include "engine/routine/Scheduler.h"
#include "events/framework/EventPrefabsConfig.h"
#include "events/framework/GameEventV2.h"
#include "events/framework/GameEventsManager.h"
#include "events/framework/KVEventHandler.h"
#include "events/framework/LeaderboardEventHandler.h"
#include "events/framework/LenientJson.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "framework/economy/GameEcon.h"
#include "social/leagues/GuildTier.h"
#include "store/currency/GoldenApplesManager.h"
#include "store/purchases/PurchasesHandler.h"
#include "trivia/progression/ZBLMissionsManager.h"
#include "trivia/quiz/ZBLStarsManager.h"

namespace {

constexpr const char* kVideoResponse = "OnVideoResponse";
constexpr const char* kFacebookUpdate = "OnFacebookPluginUpdate";

// An empty optional means "not compiled yet", which differs from a table that compiled to no
// entries.
std::optional<KavelinEventsController::TypeTable>& Compiled() {
    static std::optional<KavelinEventsController::TypeTable> table;
    return table;
}

// An existing type keeps its position and only its class changes; a new type goes to the end. With
// A→X, B→Y in the table, setting A→Z gives A→Z, B→Y, and setting C→W then adds a third entry.
void SetEntry(KavelinEventsController::TypeTable& table, const std::string& type, const std::string& handler) {
    for (auto& entry : table)
        if (entry.first == type) {
            entry.second = handler;
            return;
        }
    table.emplace_back(type, handler);
}

// Without a manager the result is empty. The updating loops then do nothing, but
// RemoveExpiredHandlers reads it as every non-local event being gone.
GameEventsManager::EventList ScheduleCopy() {
    // A copy: a handler's hook may add a record to the live list.
    GameEventsManager* manager = GameEventsManager::Instance();
    return manager ? manager->getGameEvents() : GameEventsManager::EventList{};
}

// The profile message's name, as the leagues post it.
std::string ProfileMessage() {
    return MXR::Social::Leagues::LeaguesNotifyName(MXR::Social::Leagues::LeaguesNotifyType::OnMyProfileUpdate);
}

// A null handler gives false, because dynamic_cast of a null pointer yields null.
bool IsLeaderboard(const KavelinEventsController::HandlerPtr& handler) {
    return dynamic_cast<LeaderboardEventHandler*>(handler.get()) != nullptr;
}

}  // namespace

// ---- type table ----

const KavelinEventsController::TypeTable& KavelinEventsController::DefaultTypeLookup() {
    // Keys are matched exactly against a record's type, and values are the class names given to
    // KVEventHandler::Create. TypeLookup copies the rows in this order when the title brings no
    // defaults of its own.
    static const TypeTable table = {
        {"WildWordWeekend", "WildWeekendHandler"},
        {"Leaderboard", kLeaderboardClass},
        {"PiggyBank", "PiggyBankHandler"},
        {"PiggyBankV2", "PiggyBankV2Handler"},
        {"TriviaMasters", "TriviaMastersEventHandler"},
        {"BigQuiz", "ZBLBigQuizEvent"},
        {"StarChampionship", "ZBLStarChampionshipEventHandler"},
        {"CrazyCategories", "ZBLCrazyCategoriesEventHandler"},
        {"TriviaPursuit", "ZBLTriviaPursuitEventHandler"},
        {"YouBetcha", "ZBLYouBetchaEventHandler"},
        {"FreeFriday", "ZBLFreeFridayEventHandler"},
        {"FlashSale", "NewUserFlashSaleEventHandler"},
    };
    return table;
}

// A title's own defaults replace the built-in table as a whole, while its extra entries are merged
// on top: an extra "BigQuiz" row changes the class in place and leaves the other rows alone. The
// result is cached, so a later change of the current MetaGameBehavior has no effect until
// ResetStatics. That call also ends the life of the returned reference, so don't hold one across
// it.
const KavelinEventsController::TypeTable& KavelinEventsController::TypeLookup() {
    std::optional<TypeTable>& compiled = Compiled();
    if (!compiled) {
        const MetaGameBehavior& meta = MetaGameBehavior::Current();
        TypeTable table;
        if (auto defaults = meta.DefaultEventTypes())
            for (const auto& [type, handler] : *defaults) table.emplace_back(type, handler);
        else
            table = DefaultTypeLookup();
        if (auto extra = meta.EventHandlerTypeLookup())
            for (const auto& [type, handler] : *extra) SetEntry(table, type, handler);
        compiled = std::move(table);
    }
    return *compiled;
}

std::string KavelinEventsController::HandlerClassFor(const std::string& type) {
    for (const auto& [t, handler] : TypeLookup())
        if (t == type) return handler;
    return {};
}

// This only ties names to methods. An instance hears them after InitMonoSingleton adds it as
// observer, so a new notification has to be listed here, there and in OnDestroy.
void KavelinEventsController::Register() {
    using C = KavelinEventsController;
    NotificationCenter::RegisterHandler<C>(GameEventsManager::Notification_OnGameEventDataReceived,
                                           &C::OnGameEventDataReceived);
    NotificationCenter::RegisterHandler<C>(GameEventsManager::Notification_OnGameEventPutResponse,
                                           &C::OnGameEventDataPutResponse);
    NotificationCenter::RegisterHandler<C>(kVideoResponse, &C::OnVideoResponse);
    // This method and OnMyProfileUpdate are overloaded; the overload taking a Notification is the
    // one bound, and it forwards to the virtual one without arguments.
    NotificationCenter::RegisterHandler<C>(kFacebookUpdate, &C::OnFacebookPluginUpdate);
    NotificationCenter::RegisterHandler<C>(ProfileMessage(), &C::OnMyProfileUpdate);
}

void KavelinEventsController::ResetStatics() {
    Compiled().reset();
    AddTrackingEventData.Clear();
}

// ---- creation subscriptions ----

void KavelinEventsController::InitMonoSingleton() {
    // The flag stops a second call from subscribing twice. In a title without events it stays
    // false, so OnDestroy knows there is nothing to undo.
    if (subscribed_ || !MetaGameBehavior::Current().supportsEvents()) return;
    subscribed_ = true;
    if (NotificationCenter* center = NotificationCenter::DefaultCenter())
        for (const std::string& name :
             {std::string(GameEventsManager::Notification_OnGameEventDataReceived),
              std::string(GameEventsManager::Notification_OnGameEventPutResponse), std::string(kVideoResponse),
              std::string(kFacebookUpdate), ProfileMessage()})
            center->AddObserver(this, name);
    engine::Ref<KavelinEventsController> self(this);
    auto apples = [self](int amount) {
        if (self) self->OnAppleAwarded(amount);
    };
    appleToken_ = GoldenApplesManager::SubscribeAppleAwarded(apples);
    // Stars share the apples' callback, so both arrive in OnAppleAwarded and a handler can't tell
    // from the amount which of the two was given.
    starToken_ = ZBLStarsManager::SubscribeStarAwarded(apples);
    purchaseCompletedToken_ = PurchasesHandler::OnPurchaseCompleted.Add([self](const PurchaseModel& p) {
        if (self) self->OnPurchaseCompleted(p);
    });
    purchaseFailureToken_ = PurchasesHandler::OnPurchaseFailure.Add([self](const PurchaseModel& p) {
        if (self) self->OnPurchaseFailure(p);
    });
    processPurchaseToken_ = PurchasesHandler::OnProcessPurchase.Add([self](std::shared_ptr<PurchaseModel>& p) {
        if (self) self->OnProcessPurchase(p);
    });
}

void KavelinEventsController::OnDestroy() {
    // Stopped before the subscription check, so that the routine ends even for a controller that
    // never subscribed.
    StopLeaderboardRefresh();
    if (!subscribed_) return;
    subscribed_ = false;
    // The class-wide events outlive the controller: leave no call into it behind.
    if (NotificationCenter* center = NotificationCenter::DefaultCenter())
        for (const std::string& name :
             {std::string(GameEventsManager::Notification_OnGameEventDataReceived),
              std::string(GameEventsManager::Notification_OnGameEventPutResponse), std::string(kVideoResponse),
              std::string(kFacebookUpdate), ProfileMessage()})
            center->RemoveObserver(this, name);
    // The tokens hold real values only after InitMonoSingleton has subscribed, which the check of
    // subscribed_ above ensures.
    GoldenApplesManager::UnsubscribeAppleAwarded(appleToken_);
    ZBLStarsManager::UnsubscribeStarAwarded(starToken_);
    PurchasesHandler::OnPurchaseCompleted.Remove(purchaseCompletedToken_);
    PurchasesHandler::OnPurchaseFailure.Remove(purchaseFailureToken_);
    PurchasesHandler::OnProcessPurchase.Remove(processPurchaseToken_);
}

// ---- handlers ----

KavelinEventsController::HandlerList KavelinEventsController::currentEventHandlers() {
    // The list is returned by value. A hook may therefore change _currentEventHandlers while a
    // caller loops over the result, and the shared pointers keep each handler alive until that
    // loop ends.
    if (QAHACK_SingleEventKeyIndex == -1) return _currentEventHandlers;
    if (QAHACK_SingleEventKeyIndex < 0 ||
        QAHACK_SingleEventKeyIndex >= static_cast<int>(_currentEventHandlers.size())) {
        QAHACK_SingleEventKeyIndex = -1;
        return _currentEventHandlers;
    }
    return {_currentEventHandlers[QAHACK_SingleEventKeyIndex]};
}

// This searches the debug view, not the real list. While one event is singled out, other types
// give null, and the put response and profile passes skip them.
KavelinEventsController::HandlerPtr KavelinEventsController::getHandlerForEvent(const std::string& type) {
    for (const auto& h : currentEventHandlers())
        if (h && h->EventType() == type) return h;
    return nullptr;
}

EventPrefabsConfig* KavelinEventsController::GetEventPrefabsConfig() {
    // A failed load is not remembered, so each call tries again until an instance exists. The
    // component is checked on the prefab first, so that a prefab without it never leaves an
    // instance in the scene.
    if (!eventPrefabsConfig) {
        engine::GameObject* prefab = PrefabLoader::LoadPrefab("Events", "Events");
        if (prefab && prefab->GetComponent<EventPrefabsConfig>()) {
            engine::GameObject* made = engine::Instantiate(prefab, &transform(), false);
            if (made) eventPrefabsConfig = made->GetComponent<EventPrefabsConfig>();
        }
    }
    return eventPrefabsConfig.get();
}

// ---- schedule passes ----

void KavelinEventsController::OnGameEventDataReceived(const Notification& /*notification*/) {
    // When events are not shown the whole pass is skipped, removal included: old handlers stay in
    // the list until a later pass runs.
    if (!Shown()) return;
    // With two records of one type, the first creates the handler and the second then finds it and
    // updates it. If the first was refused, the second gets its own try.
    for (const auto& record : ScheduleCopy()) {
        if (!record) continue;
        // The real list: the debug view must not make a second handler of a type.
        HandlerPtr existing;
        for (const auto& h : _currentEventHandlers)
            if (h && h->EventType() == record->type) {
                // Only a copy of the pointer is taken here and the loop is left before
                // OnDataUpdated runs, so a hook that changes the list can't invalidate this
                // iteration.
                existing = h;
                break;
            }
        if (existing)
            existing->OnDataUpdated(record);
        else
            CreateAndInitHandlerForEvent(record);
    }
    // Removal follows the updates so that validity is judged on the new records. Proxy handlers
    // come after it, so one added now first faces the validity check in the next pass. The update
    // is posted last, when listeners can read the finished list; an empty list posts nothing.
    RemoveExpiredHandlers();
    if (AddProxyEventHandlers.count() > 0) AddProxyEventHandlers.Invoke(_currentEventHandlers);
    if (RemoveExpiredProxyEventHandlers.count() > 0) RemoveExpiredProxyEventHandlers.Invoke(_currentEventHandlers);
    if (!currentEventHandlers().empty())
        if (NotificationCenter* center = NotificationCenter::DefaultCenter())
            center->PostNotification(this, NOTIFICATION_GAME_EVENT_CONTROLLER_UPDATE);
}

// The handler joins the list only after every check has passed. A refusal leaves no trace, so the
// next schedule pass tries the record again, and a player who has since reached the level gets the
// event then.
void KavelinEventsController::CreateAndInitHandlerForEvent(const std::shared_ptr<GameEventV2>& record) {
    if (!record) return;
    const std::string& type = record->type;
    const std::string className = HandlerClassFor(type);
    if (className.empty()) {
        engine::Log::Warning("no type declared for event of " + type);
        return;
    }
    if (!GameEcon::IsEnabledAndLevelMet(MetaGameBehavior::Current().PlayerLevel(), record->minPlayerLevel)) {
        engine::Log::Warning("player level not met for event: " + type);
        return;
    }
    HandlerPtr handler = KVEventHandler::Create(className);
    if (!handler) {
        engine::Log::Error("We don't a type for event of " + type);
        return;
    }
    // IsEventValid is asked only after PreInit and Init have both had the record, since the answer
    // may depend on it.
    handler->PreInit(record);
    handler->Init(record);
    if (!handler->IsEventValid()) {
        engine::Log::Warning("InValidated By Handler " + type);
        return;
    }
    _currentEventHandlers.push_back(handler);
    // Only the handler that is the current leaderboard instance starts the refresh.
    if (LeaderboardEventHandler::instance && LeaderboardEventHandler::instance == handler.get())
        StartLeaderboardRefresh();
}

// Handlers leave in two ways. A non-local one whose type is no longer scheduled gets OnEventEnded
// and then Dispose. One that is local or still scheduled but no longer valid is only disposed,
// without the ended hook. Local handlers are never compared with the schedule.
void KavelinEventsController::RemoveExpiredHandlers() {
    const GameEventsManager::EventList schedule = ScheduleCopy();
    auto listed = [&](const std::string& type) {
        return std::any_of(schedule.begin(), schedule.end(), [&](const auto& r) { return r && r->type == type; });
    };
    HandlerList kept;
    for (const HandlerPtr& h : _currentEventHandlers) {
        if (!h) continue;
        if (!h->IsEventLocal() && !listed(h->EventType())) {
            h->OnEventEnded();
            h->Dispose();
            continue;
        }
        if (h->IsEventValid())
            kept.push_back(h);
        else
            h->Dispose();
    }
    _currentEventHandlers = std::move(kept);
    // The list may have shrunk below the debug index: with index 2 and two handlers left, 2 >= 2
    // returns the view to all. An index still in range is kept, though it may now point at a
    // different handler.
    if (QAHACK_SingleEventKeyIndex >= static_cast<int>(_currentEventHandlers.size())) QAHACK_SingleEventKeyIndex = -1;
    if (std::none_of(_currentEventHandlers.begin(), _currentEventHandlers.end(), IsLeaderboard))
        StopLeaderboardRefresh();
}

// This pass only updates. A record without a handler is ignored, nothing is created or removed,
// and no controller update is posted.
void KavelinEventsController::OnGameEventDataPutResponse(const Notification& /*notification*/) {
    if (!Shown()) return;
    for (const auto& record : ScheduleCopy())
        if (record)
            if (HandlerPtr h = getHandlerForEvent(record->type)) h->OnDataUpdated(record);
}

// One routine per controller, however many leaderboard handlers come and go:
// each would otherwise start one more that never ends.
void KavelinEventsController::StartLeaderboardRefresh() {
    if (LeaderboardRefreshRunning()) return;
    leaderboardRoutine_ = StartRoutine(LeaderboardRefresh());
}

void KavelinEventsController::StopLeaderboardRefresh() {
    if (leaderboardRoutine_) StopRoutine(leaderboardRoutine_);
    // Clearing the handle lets a later StartLeaderboardRefresh begin a new routine.
    leaderboardRoutine_ = {};
}

bool KavelinEventsController::LeaderboardRefreshRunning() const {
    // A handle can remain after its routine has ended, so the scheduler is asked as well.
    return leaderboardRoutine_ && engine::Scheduler::IsRunning(leaderboardRoutine_);
}

// The first refresh comes before the first wait, then one every 30 seconds. An award of 0 serves
// as the refresh signal, and it reaches every handler that supports golden apples, not just
// leaderboards. The loop has no exit of its own and ends through StopLeaderboardRefresh.
engine::Routine KavelinEventsController::LeaderboardRefresh() {
    while (true) {
        OnAppleAwarded(0);
        co_await engine::Seconds{kLeaderboardRefreshSeconds};
    }
}

// ---- queries ----

bool KavelinEventsController::Shown() {
    // Asked afresh on each call, so a change in the title's or player's state takes effect at the
    // next hook.
    const MetaGameBehavior& meta = MetaGameBehavior::Current();
    return meta.supportsEvents() && meta.isEventsDisplayable();
}

bool KavelinEventsController::Open(const HandlerPtr& handler) { return handler && !handler->IsChallengeCompleted(); }

KavelinEventsController::HandlerList KavelinEventsController::GetOrderedEventHandlers() {
    HandlerList ordered;
    for (const auto& h : currentEventHandlers())
        if (h && !h->EventCompleted() && !h->IsEventHidden()) ordered.push_back(h);
    // Handlers with (priority, end) of (5, 100), (9, 300) and (5, 50) come out as (9, 300), (5,
    // 50), (5, 100).
    std::stable_sort(ordered.begin(), ordered.end(), [](const HandlerPtr& a, const HandlerPtr& b) {
        const int pa = a->getPriorityWeight(), pb = b->getPriorityWeight();
        if (pa != pb) return pa > pb;
        return a->GetTimeEnd() < b->GetTimeEnd();
    });
    return ordered;
}

// The list is sorted anew on each call, so an index may name another handler once priorities,
// completion or the list change. An index out of range gives null.
KavelinEventsController::HandlerPtr KavelinEventsController::GetOrderedEventHandlersByIndex(int index) {
    HandlerList ordered = GetOrderedEventHandlers();
    if (index < 0 || index >= static_cast<int>(ordered.size())) return nullptr;
    return ordered[index];
}

// Stricter than GetOrderedEventHandlers, which doesn't ask IsEventValid, so this count can be
// smaller than that list.
int KavelinEventsController::GetCurrentEventsCount() {
    int count = 0;
    for (const auto& h : currentEventHandlers())
        if (h && h->IsEventValid() && !h->EventCompleted() && !h->IsEventHidden()) ++count;
    return count;
}

bool KavelinEventsController::EventsEnabled() {
    KavelinEventsController* controller = Instance();
    return controller && Shown() && controller->GetCurrentEventsCount() > 0;
}

bool KavelinEventsController::eventsDisplayable() const { return MetaGameBehavior::Current().isEventsDisplayable(); }

// ---- hook fan-out ----

bool KavelinEventsController::OnGameSceneBegan() {
    if (!Shown() || !MetaGameBehavior::Current().canShowGameSceneEventUpdates()) return false;
    bool shown = false;
    // The call stands left of the || on purpose: the other way round, the first true answer would
    // keep the remaining handlers from being called.
    for (const auto& h : currentEventHandlers())
        if (Open(h)) shown = h->OnGameSceneBegan() || shown;
    return shown;
}

bool KavelinEventsController::OnMenuLoaded() {
    // Unlike OnGameSceneBegan, this doesn't depend on canShowGameSceneEventUpdates.
    if (!Shown()) return false;
    bool shown = false;
    for (const auto& h : currentEventHandlers())
        if (Open(h)) shown = h->OnMenuLoaded() || shown;
    return shown;
}

void KavelinEventsController::OnLevelComplete(int levelsProgressed) {
    if (!Shown()) return;
    // Open is checked just before each call, so a handler completed by an earlier one's hook is
    // already skipped.
    for (const auto& h : currentEventHandlers())
        if (Open(h)) h->OnLevelComplete(levelsProgressed);
}

void KavelinEventsController::OnCategoryComplete() {
    if (!Shown()) return;
    for (const auto& h : currentEventHandlers())
        if (Open(h)) h->OnCategoryComplete();
}

void KavelinEventsController::OnEventCategorySelected(const ZBLCategorySelectionInfo& category) {
    if (!Shown()) return;
    for (const auto& h : currentEventHandlers())
        if (Open(h)) h->OnCategorySelected(category);
}

std::vector<ZBLCategorySelectionInfo> KavelinEventsController::GetEventsRegisteredCategories(
    std::vector<ZBLCategorySelectionInfo> categories) {
    if (!Shown()) return categories;
    // Each handler receives the list the previous one returned and must hand back everything it
    // wants kept. If three categories go in and the first handler adds one, the second starts from
    // four.
    for (const auto& h : currentEventHandlers())
        if (Open(h)) categories = h->GetEventsRegisteredCategories(std::move(categories));
    return categories;
}

void KavelinEventsController::OnLevelCompletedRewarded() {
    if (!Shown()) return;
    for (const auto& h : currentEventHandlers())
        if (Open(h)) h->OnLevelCompleteRewarded();
}

void KavelinEventsController::OnLevelCompleteRewardAnimFinished() {
    if (!Shown()) return;
    for (const auto& h : currentEventHandlers())
        if (Open(h)) h->OnLevelCompleteRewardAnimFinished();
}

// Called for apples, for stars and by the leaderboard routine, so handlers must accept an amount
// of 0.
void KavelinEventsController::OnAppleAwarded(int amount) {
    if (!Shown()) return;
    for (const auto& h : currentEventHandlers())
        if (h && h->SupportsGoldenApples()) h->OnAppleAwarded(amount);
}

void KavelinEventsController::OnPurchaseCompleted(const PurchaseModel& purchase) {
    if (!Shown()) return;
    for (const auto& h : currentEventHandlers())
        if (Open(h)) h->OnPurchaseCompleted(purchase);
}

void KavelinEventsController::OnPurchaseFailure(const PurchaseModel& purchase) {
    if (!Shown()) return;
    for (const auto& h : currentEventHandlers())
        if (Open(h)) h->OnPurchaseFailure(purchase);
}

// The shared pointer is passed by reference: a handler may replace or clear the purchase, and the
// handlers after it see the result.
void KavelinEventsController::OnProcessPurchase(std::shared_ptr<PurchaseModel>& purchase) {
    if (!Shown()) return;
    for (const auto& h : currentEventHandlers())
        if (Open(h)) h->OnProcessPurchase(purchase);
}

// Completed handlers hear this too, as the check here is only for null.
void KavelinEventsController::OnWindowStateChanged(bool anyActiveWindows) {
    if (!Shown()) return;
    for (const auto& h : currentEventHandlers())
        if (h) h->OnWindowsStateChange(anyActiveWindows);
}

void KavelinEventsController::OnVideoResponse(const Notification& notification) {
    if (!Shown()) return;
    // Missing data, a missing key and an unreadable value all count as failure. The flag is set
    // back to false after a failed read, in case the read has changed it.
    bool success = false;
    if (notification.data)
        if (const engine::Json* value = engine::Find(*notification.data, "success"))
            if (!events_json::ReadBool(*value, success)) success = false;
    for (const auto& h : currentEventHandlers())
        if (h) h->OnVideoResponse(success);
}

void KavelinEventsController::OnFacebookPluginUpdate(const Notification& /*notification*/) { OnFacebookPluginUpdate(); }

void KavelinEventsController::OnFacebookPluginUpdate() {
    if (!Shown()) return;
    for (const auto& h : currentEventHandlers())
        if (h) h->OnFacebookPluginUpdate();
}

void KavelinEventsController::OnMyProfileUpdate(const Notification& /*notification*/) { OnMyProfileUpdate(); }

void KavelinEventsController::OnMyProfileUpdate() {
    if (!Shown()) return;
    // Walks the schedule rather than the handlers, so a handler whose type has no record is not
    // told.
    for (const auto& record : ScheduleCopy())
        if (record)
            if (HandlerPtr h = getHandlerForEvent(record->type)) h->OnProfileUpdated();
}

bool KavelinEventsController::ActivelyPlayingEventGameMode() {
    if (!Shown()) return false;
    HandlerList handlers = currentEventHandlers();
    // Only the first handler in list order is asked, or the selected one in the debug view;
    // without one the answer is false.
    if (handlers.empty() || !handlers.front()) return false;
    return handlers.front()->ActivelyPlayingGameMode();
}

// Stops at the first window, so handlers later in the list are not asked and creation order
// decides who goes first.
MXRWindow* KavelinEventsController::OnZBLQuestionStart(const ZBLQuizProgress* quiz) {
    if (!Shown()) return nullptr;
    for (const auto& h : currentEventHandlers())
        if (h)
            if (MXRWindow* window = h->showPreQuestionWindow(quiz)) return window;
    return nullptr;
}

void KavelinEventsController::AppendLevelCompleteData(engine::Json& properties) {
    if (!Shown()) return;
    // All handlers write to the same object in list order, so a later one can overwrite a key set
    // by an earlier one. The other property hooks below work the same way.
    for (const auto& h : currentEventHandlers())
        if (h) h->AppendLevelCompleteData(properties);
}

void KavelinEventsController::AppendLeaguesRolloverData(engine::Json& properties) {
    if (!Shown()) return;
    for (const auto& h : currentEventHandlers())
        if (h) h->AppendLeaguesRolloverData(properties);
}

void KavelinEventsController::InjectGemSpentTrackingInfo(engine::Json& properties) {
    if (!Shown()) return;
    for (const auto& h : currentEventHandlers())
        if (h) h->AppendGemSpentTracking(properties);
}

void KavelinEventsController::AppendAmplitudeUserProperties(engine::Json& properties) {
    if (!Shown()) return;
    for (const auto& h : currentEventHandlers())
        if (h) h->AppendAmplitudeUserProperties(properties);
}

void KavelinEventsController::HackAddLevels(int levels) {
    if (!Shown()) return;
    for (const auto& h : currentEventHandlers())
        if (h) h->HackAddLevels(levels);
    // Runs once after the handlers, and like them not at all while events are not shown.
    ZBLMissionsManager::HackAddLevels(levels);
}

std::string KavelinEventsController::DebugGetLevel() {
    const MetaGameBehavior& meta = MetaGameBehavior::Current();
    if (!meta.supportsEvents()) return "not supported for this game";
    if (!meta.isEventsDisplayable()) return "too much of a wee baby to do events";
    for (const auto& h : currentEventHandlers())
        if (h) return h->DebugGetLevel();
    return "no current event!";
}

// Not gated by Shown(), and needs no controller instance. A table that isn't a JSON object is
// replaced by an empty one, losing its old value.
void KavelinEventsController::InjectEventsTrackingData(engine::Json& table, bool onlyTrackEnabledEvents) {
    if (!table.is_object()) table = engine::Json::object();
    const GameEventsManager::EventList schedule = ScheduleCopy();
    for (const auto& [type, handler] : TypeLookup()) {
        const std::string name = KVEventHandler::TrackingNameForEventType(type);
        const std::string property = "EA " + name;
        // A property already present is kept and logged. This also catches two types that share
        // one tracking name: the first in table order wins.
        if (table.contains(property)) {
            engine::Log::Error("KavelinEventsController:InjectEventsTrackingData, property with name " + name +
                               " alrady exist");
            continue;
        }
        // A scheduled type gives true, or false during its expire interval. An unscheduled type
        // gives false, or no property at all when onlyTrackEnabledEvents is set. The flag
        // therefore doesn't drop a scheduled event that is in its expire interval.
        auto found = std::find_if(schedule.begin(), schedule.end(), [&](const auto& r) { return r && r->type == type; });
        if (found != schedule.end())
            table[property] = !(*found)->inExpireInterval;
        else if (!onlyTrackEnabledEvents)
            table[property] = false;
    }
    // Subscribers run last, so they see the finished properties and can change them.
    AddTrackingEventData.Invoke(table);
}

// ---- progress and debug ----

void KavelinEventsController::OnEventHandlerProgress(const std::shared_ptr<engine::Json>& data) {
    PostHandlerProgress(data);
}

// Static, so progress can be posted without a controller instance; it is not gated by Shown().
void KavelinEventsController::PostHandlerProgress(const std::shared_ptr<engine::Json>& data) {
    if (NotificationCenter* center = NotificationCenter::DefaultCenter())
        center->PostNotification(nullptr, NOTIFICATION_GAME_EVENT_HANDLER_PROGRESS, data);
}

std::string KavelinEventsController::QAHACK_CurrentSingleEventTypeKey() {
    if (QAHACK_SingleEventKeyIndex == -1) return "ALL EVENTS";
    // The index is checked again before use because proxy subscribers can shrink the list after
    // RemoveExpiredHandlers has checked it.
    if (QAHACK_SingleEventKeyIndex < 0 ||
        QAHACK_SingleEventKeyIndex >= static_cast<int>(_currentEventHandlers.size())) {
        QAHACK_SingleEventKeyIndex = -1;
        return "ALL EVENTS";
    }
    const HandlerPtr& h = _currentEventHandlers[QAHACK_SingleEventKeyIndex];
    return h ? h->EventType() : std::string();
}

void KavelinEventsController::QAHACK_ToggleSingleEvent() {
    const int n = static_cast<int>(_currentEventHandlers.size());
    const int next = QAHACK_SingleEventKeyIndex + 1;
    // With three handlers, repeated calls go from -1 to 0, 1, 2 and back to -1. With none, 0 >= 0
    // keeps it at -1. The update is posted in either case, even for an empty list.
    QAHACK_SingleEventKeyIndex = next >= n ? -1 : next;
    if (NotificationCenter* center = NotificationCenter::DefaultCenter())
        center->PostNotification(this, NOTIFICATION_GAME_EVENT_CONTROLLER_UPDATE);
}
