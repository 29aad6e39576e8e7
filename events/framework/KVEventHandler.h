#pragma once
// The base of the live-event handlers: one plain, disposable object per running
// event, made by the event controller from the record's type or by a local
// event spawner. Every question and hook the game puts to an event has a
// neutral answer here, so a handler overrides only what its event needs. The
// virtual operations are declared in slot order; some have no caller yet and
// keep their place for the handlers that override them.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/JsonFwd.h"
#include "engine/text/DateTime.h"
#include "events/trivia/ZBLCategorySelectionInfo.h"

class GameEventV2;
class MXRWindow;
class PrefabsFromFolder;
class PurchaseModel;
class ZBLQuizProgress;
class ZBLSubCategoryData;
namespace engine::render {
class Sprite;
}

class KVEventHandler {
public:
    using Record = std::shared_ptr<GameEventV2>;
    using Picture = std::shared_ptr<const engine::render::Sprite>;
    using Factory = std::function<std::shared_ptr<KVEventHandler>()>;

    KVEventHandler() = default;
    virtual ~KVEventHandler() = default;
    KVEventHandler(const KVEventHandler&) = delete;
    KVEventHandler& operator=(const KVEventHandler&) = delete;

    // ---- handler classes by name ----
    // Makes `className` a handler class the controller and the spawners can make.
    template <class T>
    static void RegisterType(const std::string& className) {
        RegisterFactory(className, [] { return std::shared_ptr<KVEventHandler>(std::make_shared<T>()); });
    }
    static void RegisterFactory(const std::string& className, Factory factory);
    static bool IsRegistered(const std::string& className);
    // A new handler of the registered class, or null (nothing is logged here).
    static std::shared_ptr<KVEventHandler> Create(const std::string& className);
    // The registered class this handler was made as; empty when it was
    // constructed directly.
    const std::string& HandlerClassName() const { return handlerClassName_; }

    // The record it serves, shared with the schedule's list; null before Init.
    Record myEvent;
    // Set by a handler before it opens its own popup; each call runs once, in
    // order, when the popup closes (a second opening queues a second call).
    std::vector<std::function<void()>> OnMyPopupWasClosed_action;

    // myEvent's type, or empty before Init.
    std::string EventType() const;
    // True when the record it serves is of `type`; otherwise logs that the
    // data is not for this handler.
    bool ServesEventType(std::string_view type) const;
    // The analytics name of an event type.
    static std::string TrackingNameForEventType(const std::string& type);

    // ---- the virtual operations, in slot order ----
    virtual bool SupportsGoldenApples() { return false; }
    virtual bool IsEventValid() { return true; }
    virtual bool IsEventHidden() { return false; }
    virtual bool OverrideEventButton() { return false; }
    virtual int getPriorityWeight() { return 0; }
    // The larger of the record's minimum level and the economy's events level.
    virtual int UnlockLevel();
    virtual bool IsEventLocal() { return false; }
    virtual void PreInit(const Record& /*record*/) {}
    virtual void Init(const Record& record) { myEvent = record; }
    virtual void Dispose() {}
    virtual void OnGameSceneInit() {}
    // True when the handler showed something.
    virtual bool OnGameSceneBegan() { return false; }
    virtual bool OnMenuLoaded() { return false; }
    virtual void OnWordRegionLoaded() {}
    virtual void OnMainMenuButtonPressed(bool /*connected*/) {}
    virtual void OnGameButtonPressed(bool /*connected*/) {}
    virtual void OnLevelCompleteButtonPressed() {}
    virtual bool IsChallengeCompleted() { return false; }
    virtual bool IsRewardReadyToCollect() { return false; }
    virtual int LastProgressTimestamp() { return 0; }
    virtual bool IsExcludedFromGameSceneButtonOrdering() { return false; }
    // Posts "OnGameEventHandlerProgress" with `data` and no sender.
    virtual void UpdateProgress(const std::shared_ptr<engine::Json>& data);
    virtual bool IsEventEndedOffline() { return false; }
    virtual void OnBeforeLevelComplete(int /*levelsProgressed*/) {}
    virtual void OnEventEnded() {}
    virtual void OnDataUpdated(const Record& /*record*/) {}
    virtual void OnProfileUpdated() {}
    virtual void OnCategorySelected(const ZBLCategorySelectionInfo& /*category*/) {}
    virtual std::vector<ZBLCategorySelectionInfo> GetEventsRegisteredCategories(
        std::vector<ZBLCategorySelectionInfo> categories) {
        return categories;
    }
    virtual std::string GetMainMenuButtonText() { return NotImplemented(); }
    virtual std::string GetGameButtonText() { return NotImplemented(); }
    virtual std::string GetEventDisplayName() { return NotImplemented(); }
    virtual void OnLevelComplete(int /*levelsProgressed*/) {}
    virtual void OnForestComplete(int /*levelsProgressed*/) {}
    virtual void OnNewForestShown() {}
    virtual void OnForestUpdated() {}
    virtual void OnMysteryChestCollected() {}
    virtual void OnCategoryComplete() {}
    virtual void OnDailyChallengeLevelComplete() {}
    virtual void OnDailyChallengeRewardGranted() {}
    virtual void OnBonusGameGoldCurrencyRewardGranted() {}
    virtual void OnAppleAwarded(int /*amount*/) {}
    virtual void OnSubmitWordWithHints(const std::string& /*word*/) {}
    virtual void OnDailyChallengeInit() {}
    virtual void HandleCollectAction() {}
    virtual void HandleAdvertisedSeen() {}
    virtual void HackAddLevels(int /*levels*/) {}
    virtual void OnWindowsStateChange(bool /*anyActiveWindows*/) {}
    virtual void OnVideoResponse(bool /*success*/) {}
    virtual std::string DebugGetLevel() { return "not implemented for current event"; }
    virtual bool ActivelyPlayingGameMode() { return false; }
    virtual engine::DateTime GetTimeEnd();
    virtual engine::DateTime GetTimeStart();
    // GetTimeEnd minus the game clock's UTC now; zero once the end has passed.
    virtual engine::TimeSpan GetTimeLeft();
    // Empty: the row shows its own timer text.
    virtual std::string GetCustomizedEventListItemTimerText() { return {}; }
    virtual bool EventCompleted() { return false; }
    // The appenders add entries to the caller's table and never replace it.
    virtual void AppendLevelCompleteData(engine::Json& /*table*/) {}
    virtual void AppendDailyChallengeCompleteData(engine::Json& /*table*/) {}
    virtual void AppendLeaguesRolloverData(engine::Json& /*table*/) {}
    // One "EventListItemContent" from the row's loader, set up with this handler.
    virtual void LoadEventListItemContent(PrefabsFromFolder& loader);
    // Runs the stored popup-closed calls once, in order, and clears them.
    virtual void OnMyEventPopupClosed();
    virtual std::string GetHackPanelEventData() { return "No Event Data Set For Current Event"; }
    virtual bool TryShowFtux() { return false; }
    virtual void MarkEventRewarded() {}
    virtual bool ShouldShowInDailyChallenge(bool dailyChallengeState) { return !dailyChallengeState; }
    virtual bool ShouldShowInCategories(bool categoriesState) { return categoriesState; }
    // True when the event button panel shows a button for this handler.
    virtual bool ShowEventUI(int /*layoutType*/, int /*context*/) { return false; }
    virtual void ResetDCProgress() {}
    virtual int GetMovingWordIndex() { return -1; }
    virtual void OnValidWordSubmitted(const std::string& /*word*/) {}
    virtual void OnInvalidWordSubmitted() {}
    virtual void BreakStreak() {}
    virtual void OnFacebookPluginUpdate() {}
    virtual void OnPurchaseCompleted(const PurchaseModel& /*purchase*/) {}
    virtual void OnPurchaseFailure(const PurchaseModel& /*purchase*/) {}
    // By reference: a handler may replace the purchase before it is granted.
    virtual void OnProcessPurchase(std::shared_ptr<PurchaseModel>& /*purchase*/) {}
    virtual void OnAnyHintUsed(bool /*free*/) {}
    virtual Picture GetEventIcon() { return nullptr; }
    virtual void OnLevelCompleteRewarded() {}
    virtual void OnLevelCompleteRewardAnimFinished() {}
    virtual std::shared_ptr<ZBLQuizProgress> GetCustomQuizLevel(const ZBLSubCategoryData& /*subCategory*/) {
        return nullptr;
    }
    // The window to show before a trivia question, or null.
    virtual MXRWindow* showPreQuestionWindow(const ZBLQuizProgress* /*quiz*/) { return nullptr; }
    virtual bool HasMovingObject() { return false; }
    virtual void AppendGemSpentTracking(engine::Json& /*table*/) {}
    virtual void AppendAmplitudeUserProperties(engine::Json& /*table*/) {}
    // "view_event_upper", default "VIEW EVENT".
    virtual std::string EventContentItemButtonText();
    virtual bool HasLevelCompleteAnimation() { return false; }
    virtual std::string GetPreAnimationLevelCompleteButtonText() { return {}; }
    virtual bool DisplayGameplayEventButton() { return true; }

private:
    std::string NotImplemented() const { return EventType() + " not implemented"; }
    static std::map<std::string, Factory>& Registry();

    std::string handlerClassName_;
};
