#pragma once
// The live-event controller: a scene singleton that owns one handler per
// running event type. After every schedule reply it makes handlers for the
// records the running title knows and the player may play, updates the ones
// it has, ends those whose records are gone, lets the local spawners add and
// remove their handlers, and tells the screens. The game's hooks reach the
// handlers only through it, behind the title's and the player's gates.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/app/Singletons.h"
#include "engine/json/JsonFwd.h"
#include "engine/routine/Routine.h"
#include "engine/runtime/Event.h"
#include "events/trivia/ZBLCategorySelectionInfo.h"

class EventPrefabsConfig;
class GameEventV2;
class KVEventHandler;
class MXRWindow;
class Notification;
class PurchaseModel;
class ZBLQuizProgress;

class KavelinEventsController : public MonoSingleton<KavelinEventsController> {
public:
    static constexpr const char* NOTIFICATION_GAME_EVENT_CONTROLLER_UPDATE = "OnGameEventControllerUpdate";
    static constexpr const char* NOTIFICATION_GAME_EVENT_HANDLER_PROGRESS = "OnGameEventHandlerProgress";
    static constexpr const char* NOTIFICATION_PROFILE_UPDATE = "OnMyProfileUpdate";
    static constexpr const char* kLeaderboardClass = "LeaderboardEventHandler";
    static constexpr float kLeaderboardRefreshSeconds = 30.0f;

    using HandlerPtr = std::shared_ptr<KVEventHandler>;
    using HandlerList = std::vector<HandlerPtr>;
    // Event type -> handler class, in the order the analytics walk it.
    using TypeTable = std::vector<std::pair<std::string, std::string>>;

    // ---- type table ----
    static const TypeTable& DefaultTypeLookup();
    // The running title's table, compiled once per run on first use.
    static const TypeTable& TypeLookup();
    // The handler class of a type, or empty when the table has none.
    static std::string HandlerClassFor(const std::string& type);

    // ---- handlers ----
    // The handlers in creation order; replaced at every removal pass.
    HandlerList _currentEventHandlers;
    // The debug single-event view: -1 shows all handlers.
    int QAHACK_SingleEventKeyIndex = -1;
    // The handlers the queries and fan-outs see: all, or the one of the
    // single-event view (an index past the end switches the view off).
    HandlerList currentEventHandlers();
    // The first current handler of that exact type, or null.
    HandlerPtr getHandlerForEvent(const std::string& type);

    // Spawners add and remove their handlers here, on the real list, at the
    // end of every refresh.
    engine::Event<HandlerList&> AddProxyEventHandlers;
    engine::Event<HandlerList&> RemoveExpiredProxyEventHandlers;
    // Spawners add their event-active properties here.
    static inline engine::Event<engine::Json&> AddTrackingEventData;

    // The events' shared templates ("Events" of the folder "Events"), made
    // under the controller on first use; null while no such template exists.
    EventPrefabsConfig* GetEventPrefabsConfig();

    // ---- schedule passes ----
    void OnGameEventDataReceived(const Notification& notification);
    void OnGameEventDataPutResponse(const Notification& notification);
    void CreateAndInitHandlerForEvent(const std::shared_ptr<GameEventV2>& record);
    void RemoveExpiredHandlers();
    // The one leaderboard refresh routine runs.
    bool LeaderboardRefreshRunning() const;

    // ---- queries ----
    // Not completed and not hidden, by priority (higher first), then by end
    // (earlier first); ties keep creation order.
    HandlerList GetOrderedEventHandlers();
    HandlerPtr GetOrderedEventHandlersByIndex(int index);
    virtual int GetCurrentEventsCount();
    // The controller exists, the title runs events, they are displayable and one counts.
    static bool EventsEnabled();
    bool eventsDisplayable() const;

    // ---- hook fan-out ----
    // True when a handler showed something; every open handler is asked.
    virtual bool OnGameSceneBegan();
    virtual bool OnMenuLoaded();
    // 1 for a correct answer, 0 for a wrong one.
    virtual void OnLevelComplete(int levelsProgressed);
    virtual void OnCategoryComplete();
    virtual void OnEventCategorySelected(const ZBLCategorySelectionInfo& category);
    // Threaded through the open handlers in order.
    virtual std::vector<ZBLCategorySelectionInfo> GetEventsRegisteredCategories(
        std::vector<ZBLCategorySelectionInfo> categories);
    virtual void OnLevelCompletedRewarded();
    virtual void OnLevelCompleteRewardAnimFinished();
    // Only handlers that take golden currency hear it, completed or not.
    virtual void OnAppleAwarded(int amount);
    virtual void OnPurchaseCompleted(const PurchaseModel& purchase);
    virtual void OnPurchaseFailure(const PurchaseModel& purchase);
    virtual void OnProcessPurchase(std::shared_ptr<PurchaseModel>& purchase);
    // The main window queue started showing (true) or emptied (false).
    virtual void OnWindowStateChanged(bool anyActiveWindows);
    // "OnVideoResponse": the data's "success" as a flag.
    virtual void OnVideoResponse(const Notification& notification);
    void OnFacebookPluginUpdate(const Notification& notification);
    virtual void OnFacebookPluginUpdate();
    void OnMyProfileUpdate(const Notification& notification);
    virtual void OnMyProfileUpdate();
    // The first handler's answer.
    virtual bool ActivelyPlayingEventGameMode();
    // The first window a handler opens before the question, or null.
    virtual MXRWindow* OnZBLQuestionStart(const ZBLQuizProgress* quiz);
    virtual void AppendLevelCompleteData(engine::Json& properties);
    virtual void AppendLeaguesRolloverData(engine::Json& properties);
    virtual void InjectGemSpentTrackingInfo(engine::Json& properties);
    virtual void AppendAmplitudeUserProperties(engine::Json& properties);
    // Debug level change: the handlers, then the missions.
    virtual void HackAddLevels(int levels);
    virtual std::string DebugGetLevel();

    // The "EA <name>" property of every type of the table, then the spawners'.
    static void InjectEventsTrackingData(engine::Json& table, bool onlyTrackEnabledEvents);

    // Posts "OnGameEventHandlerProgress" with `data` and no sender.
    void OnEventHandlerProgress(const std::shared_ptr<engine::Json>& data);
    static void PostHandlerProgress(const std::shared_ptr<engine::Json>& data);

    // ---- debug ----
    std::string QAHACK_CurrentSingleEventTypeKey();
    void QAHACK_ToggleSingleEvent();
    HandlerList QAHACK_GetAllEventHandlers() { return currentEventHandlers(); }

    static void Register();
    // Forgets the compiled table and the spawners' tracking calls.
    static void ResetStatics();

protected:
    void InitMonoSingleton() override;
    void OnDestroy() override;

private:
    // S and D: the title runs events and the player may see them.
    static bool Shown();
    // Present and not completed.
    static bool Open(const HandlerPtr& handler);
    void StartLeaderboardRefresh();
    void StopLeaderboardRefresh();
    engine::Routine LeaderboardRefresh();

    engine::Ref<EventPrefabsConfig> eventPrefabsConfig;
    engine::RoutineHandle leaderboardRoutine_;
    bool subscribed_ = false;
    int appleToken_ = 0;
    int starToken_ = 0;
    int purchaseCompletedToken_ = 0;
    int purchaseFailureToken_ = 0;
    int processPurchaseToken_ = 0;
};
