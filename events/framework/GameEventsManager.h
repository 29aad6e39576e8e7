#pragma once
// The live-event schedule on the device: fetches it from the back-end, merges
// it by id into one list of records, keeps that list in the preference store
// (so events survive a restart without network), drops records whose expiry
// has passed, and carries progress updates of single events back.
//
// Clocks: record times and phases follow the game clock (DateTimeCheat); the
// request spacing follows the device clock, so a test device's shift of the
// game clock neither lets requests through nor holds them back; ServerTime
// is the device clock plus the offset taken from the last reply's "srv_time".
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/app/Singletons.h"
#include "engine/json/JsonFwd.h"
#include "engine/text/DateTime.h"
#include "events/framework/GameEventV2.h"

class Notification;
enum class SceneType;

class GameEventsManager : public MonoSingleton<GameEventsManager> {
public:
    static constexpr const char* ApiUrl = "/api/game_events";
    static constexpr const char* Notification_OnGameEventDataReceived = "OnGameEventDataReceived";
    static constexpr const char* Notification_OnGameEventPutResponse = "OnGameEventDataPutResponse";
    static constexpr const char* VersionString = "9";
    static constexpr const char* kTemplatePath = "Managers/GameEventsManager";
    static constexpr float kStartDelaySeconds = 2.4f;
    static constexpr float kPurgeIntervalSeconds = 1.0f;
    static constexpr int kTimeoutSeconds = 20;

    using EventList = std::vector<std::shared_ptr<GameEventV2>>;
    // Hears whether a progress reply succeeded.
    using PutReply = std::function<void(bool success)>;
    using CustomReply = std::function<void(const std::shared_ptr<engine::Json>& reply)>;

    // The live list (not a copy): the controller, spawners and analytics read it.
    EventList& getGameEvents() { return eventList; }
    // The device's UTC time plus the server offset.
    engine::DateTime ServerTime() const;
    // The manager's ServerTime, or the device's UTC time without a manager.
    static engine::DateTime CurrentServerTime();
    bool isAvailable() const { return initialized; }

    // Asks for the schedule when initialised and no first answer is awaited.
    // Called after a completed quiz.
    void CheckAndRequestServerEvents();
    // Sends progress of one event. The manager adds "p", "v", "client_version"
    // and "user_id" to the caller's table.
    void PutUpdate(int eventId, engine::Json& data, PutReply onReply = {});
    void PutUpdate(int eventId, engine::Json&& data, PutReply onReply = {});
    // Adds a client-made record unless one of its type is listed already.
    void UpdateGameEvent(std::shared_ptr<GameEventV2> record);
    // Event-scoped calls whose replies are handed over unchanged.
    void GetCustomData(int eventId, const std::string& subPath, const engine::Json& data, CustomReply onResponse);
    void PostCustomData(int eventId, const std::string& subPath, const engine::Json& data, CustomReply onResponse);

    // ---- the steps, public for the debug pages and tests ----
    void Initialize();
    void RequestServerEvents();
    void requestResponse(const std::string& url, const std::shared_ptr<engine::Json>& reply);
    void putResponse(const std::shared_ptr<engine::Json>& reply, const PutReply& onReply);
    // Merges one back-end record; false when it was skipped.
    bool updateDesc(const engine::Json& element);
    void storeData();
    void PurgeExpiredList();
    void OnLocalize(const Notification& notification);
    void OnSceneLoaded(SceneType type);

    bool initialized = false;
    std::string prefkey = "GameEventsDataV2";
    std::string timeCheatStampKey = "GameEventsTimeCheat";
    engine::TimeSpan _serverOffsetTime;
    float timeToUpdate = kPurgeIntervalSeconds;
    EventList eventList;
    bool isAsynching = false;
    bool synching = false;
    // Calls of CheckAndRequestServerEvents, for the debug page.
    int requestChecks = 0;

    // Process-wide: the device UTC time of the last schedule request.
    static inline engine::DateTime lastServerUpdate = engine::DateTime::MinValue;
    static inline int secondsToLastUpdate = 20;
    static inline std::string lastEventsResponse = "no response ever";

    static void Register();
    static void ResetStatics();

protected:
    void InitMonoSingleton() override;
    void Update() override;
    void OnDestroy() override;

private:
    void LoadStoredList();
    void AddClientFields(engine::Json& data) const;
    static std::string EventPath(int eventId, const std::string& subPath);

    int sceneLoadedToken_ = 0;
    bool subscribed_ = false;
};
