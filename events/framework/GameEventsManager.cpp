/*
 * Keeps one in-memory list of event records in step with the back-end and the preference store.
 * InitMonoSingleton schedules Initialize, which loads the stored list and then asks for the
 * schedule. Replies go through requestResponse to updateDesc, which merges a record by id and has
 * storeData save the list. Later requests come from scene loads, language changes and
 * CheckAndRequestServerEvents, and the same time spacing applies to them. Update drops expired
 * records, while progress replies rejoin the merge through putResponse. The flags initialized and
 * synching tie these steps together, so their order in Initialize matters.
 */
#include "events/framework/GameEventsManager.h"

#include <algorithm>

#include "core/app/App.h"
#include "core/app/NotificationCenter.h"
#include "core/app/SceneDictator.h"
#include "core/net/JsonApiRequester.h"
#include "core/net/JsonDictionary.h"
#include "core/persistence/Player.h"
#include "core/util/AsyncExecution.h"
#include "core/util/DateTimeCheat.h"
#include "core/util/Logger.h"
#include "core/util/PrettyPrint.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/object/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Time.h"
#include "engine/text/Culture.h"
#include "engine/text/Decimal.h"
#include "framework/behaviour/SceneType.h"
#include "services/DeviceIdPlugin.h"

namespace {

// Accepts only a JSON boolean true. A missing key, the number 1 or the text "true" all count as
// false.
bool IsTrue(const engine::Json& reply, const char* key) {
    const engine::Json* v = engine::Find(reply, key);
    return v && v->is_boolean() && v->get<bool>();
}

// "srv_time": a number, or text holding one, of seconds since 1970 UTC.
bool ReadServerSeconds(const engine::Json& value, engine::DateTime& out) {
    std::string text;
    if (value.is_number()) {
        // A number goes through its text form so that both kinds of input reach the same decimal
        // parse. The invariant culture keeps the device's language from changing how the decimal
        // point is read.
        text = value.dump();
    } else if (value.is_string()) {
        text = value.get<std::string>();
    } else {
        return false;
    }
    engine::Decimal seconds;
    if (!engine::Decimal::TryParse(text, seconds, engine::NumberStyles::Float, engine::Culture::Invariant()))
        return false;
    out = harbrook::storage::JsonDictionary::ConvertToUTC(seconds);
    return true;
}

std::string PlayerId() {
    Player* player = App::Player();
    return player ? player->id : std::string();
}

}  // namespace

// The handler name is the string that InitMonoSingleton and OnDestroy pass when they add and
// remove the observer, so all three must stay the same.
void GameEventsManager::Register() {
    engine::TypeRegistry::Register<GameEventsManager>("GameEventsManager");
    NotificationCenter::RegisterHandler<GameEventsManager>("OnLocalize", &GameEventsManager::OnLocalize);
}

// Resets only the process-wide values. A live manager's list, flags and server offset stay as they
// are. MinValue makes the next request pass the spacing check.
void GameEventsManager::ResetStatics() {
    lastServerUpdate = engine::DateTime::MinValue;
    secondsToLastUpdate = 20;
    lastEventsResponse = "no response ever";
}

engine::DateTime GameEventsManager::ServerTime() const {
    return engine::DateTime::SpecifyKind(engine::DateTime::UtcNow() + _serverOffsetTime, engine::DateTimeKind::Utc);
}

engine::DateTime GameEventsManager::CurrentServerTime() {
    if (GameEventsManager* manager = _Instance.get()) return manager->ServerTime();
    return engine::DateTime::SpecifyKind(engine::DateTime::UtcNow(), engine::DateTimeKind::Utc);
}

// ---- start-up ----

void GameEventsManager::InitMonoSingleton() {
    // Makes a second call harmless. OnDestroy tests the same flag, so subscribing and
    // unsubscribing stay paired.
    if (subscribed_) return;
    subscribed_ = true;
    engine::Ref<GameEventsManager> self(this);
    if (SceneDictator* dictator = SceneDictator::Instance())
        sceneLoadedToken_ = dictator->OnSceneLoaded.Add([self](SceneType type) {
            if (self) self->OnSceneLoaded(type);
        });
    if (!isAsynching) {
        if (AsyncExecution* async = AsyncExecution::Instance()) {
            // Set before the call, so that Initialize's clearing of the flag comes later whenever
            // the callback runs.
            isAsynching = true;
            async->Async(this, [self] {
                if (self) self->Initialize();
            }, kStartDelaySeconds);
        }
    }
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->AddObserver(this, "OnLocalize");
}

void GameEventsManager::OnDestroy() {
    if (!subscribed_) return;
    subscribed_ = false;
    // InstanceExists is asked first, so teardown does not go through Instance() when the dictator
    // is already gone. A zero token means that nothing was subscribed.
    if (SceneDictator::InstanceExists() && sceneLoadedToken_)
        SceneDictator::Instance()->OnSceneLoaded.Remove(sceneLoadedToken_);
    if (NotificationCenter* center = NotificationCenter::DefaultCenter()) center->RemoveObserver(this, "OnLocalize");
}

void GameEventsManager::Initialize() {
    if (initialized) return;
    // Stored events are loaded before any request, so they are available without waiting for the
    // network.
    LoadStoredList();
    // Holds back the requests of scene loads and CheckAndRequestServerEvents until a reply clears
    // it. The direct call below does not look at this flag.
    synching = true;
    // Must be set before replies are merged, because storeData writes nothing while it is false.
    initialized = true;
    RequestServerEvents();
    isAsynching = false;
}

// Reading stops at the first bad record but keeps those before it: with three stored records and a
// broken second one, only the first is listed. The purge at the end removes events that expired
// while the app was closed.
void GameEventsManager::LoadStoredList() {
    if (!engine::PlayerPrefs::HasKey(prefkey)) return;
    bool ok = false;
    const engine::Json stored = engine::ParseJson(engine::PlayerPrefs::GetString(prefkey), &ok);
    bool whole = ok && stored.is_array();
    if (whole) {
        for (const auto& element : stored) {
            auto record = std::make_shared<GameEventV2>();
            if (!record->Deserialize(element)) {
                whole = false;
                break;
            }
            eventList.push_back(std::move(record));
        }
    }
    if (!whole) engine::Log::Warning("Unable to parse game event data, requestin from server.");
    PurgeExpiredList();
}

// ---- schedule requests ----

void GameEventsManager::CheckAndRequestServerEvents() {
    // Counted before the test, so calls that are held back count too.
    ++requestChecks;
    if (initialized && !synching) RequestServerEvents();
}

void GameEventsManager::OnSceneLoaded(SceneType type) {
    if (type != SceneType::Lobby && type != SceneType::Game) return;
    if (initialized && !synching) RequestServerEvents();
}

void GameEventsManager::OnLocalize(const Notification& /*notification*/) {
    // A new language asks at once, whatever the spacing says.
    lastServerUpdate = engine::DateTime::MinValue;
    // Unlike the other triggers, this one does not wait for synching to clear.
    if (initialized) RequestServerEvents();
}

void GameEventsManager::RequestServerEvents() {
    const engine::DateTime now = engine::DateTime::UtcNow();
    // Requests closer together than the spacing are dropped, not queued. With 20 seconds and a
    // request at 12:00:00, one at 12:00:19 is ignored and one at 12:00:20 goes out. The stamp is
    // static, so the spacing also holds across manager instances.
    if ((now - lastServerUpdate).TotalSeconds() < secondsToLastUpdate) return;
    lastServerUpdate = now;
    harbrook::net::JsonApiRequester* requester = App::ApiRequester();
    if (!requester) return;
    Player* player = App::Player();
    engine::Json query = engine::Json::object();
    query["p"] = "a";
    query["v"] = VersionString;
    query["client_version"] = DeviceIdPlugin::GetClientVersion();
    query["bucket"] = player ? player->playerBucket : std::string();
    query["user_id"] = PlayerId();
    engine::Ref<GameEventsManager> self(this);
    requester->DoGet(
        ApiUrl,
        [self](const std::string& url, const std::shared_ptr<engine::Json>& reply) {
            if (self) self->requestResponse(url, reply);
        },
        false, false, &query, kTimeoutSeconds);
}

// Handles failures as well: a null or unsuccessful reply merges nothing, yet it still clears
// synching and posts the notification. Listeners must therefore not take the notification as proof
// of new data.
void GameEventsManager::requestResponse(const std::string& /*url*/, const std::shared_ptr<engine::Json>& reply) {
    if (Logger::GameEvents) engine::Log::Info("2jhtw34 GameEventsManager.requestResponse()");
    lastEventsResponse = PrettyPrint::printJSON(reply ? *reply : engine::Json());
    if (Logger::GameEvents) engine::Log::Warning("LATEST EVENTS RESPONSE : " + lastEventsResponse);
    synching = false;
    // Anything but a boolean true and a list of records merges nothing.
    const engine::Json* events = reply ? engine::Find(*reply, "game_events") : nullptr;
    if (reply && IsTrue(*reply, "success") && events && events->is_array()) {
        // The offset is updated before the merge because updateDesc passes ServerTime() to the
        // records, whose relative times count from it. If the server says 12:00:30 while the
        // device says 12:00:00, the offset is 30 seconds. An unreadable value leaves the previous
        // offset in place.
        if (const engine::Json* srv = engine::Find(*reply, "srv_time")) {
            engine::DateTime serverNow;
            if (ReadServerSeconds(*srv, serverNow))
                _serverOffsetTime = serverNow - engine::DateTime::UtcNow();
            else if (Logger::GameEvents)
                engine::Log::Warning("GameEventsManager: srv_time is not a number: " + engine::Dump(*srv));
        }
        for (const auto& element : *events) updateDesc(element);
    }
    if (NotificationCenter* center = NotificationCenter::DefaultCenter())
        center->PostNotification(this, Notification_OnGameEventDataReceived);
}

// ---- merging and storing ----

bool GameEventsManager::updateDesc(const engine::Json& element) {
    auto record = std::make_shared<GameEventV2>();
    // The element is first read into a fresh record. An unreadable one is rejected here, before
    // update() could overwrite some fields of the listed record and then stop.
    if (!record->init(element, ServerTime())) {
        if (Logger::GameEvents) engine::Log::Info("Unable to parse Game Event " + engine::Dump(element));
        return false;
    }
    auto found = std::find_if(eventList.begin(), eventList.end(),
                              [&](const std::shared_ptr<GameEventV2>& e) { return e->id == record->id; });
    // A known id is updated in place rather than replaced, so handlers holding the shared record
    // see the change and fields absent from the element keep their values.
    if (found != eventList.end())
        (*found)->update(element, ServerTime());
    else
        eventList.push_back(std::move(record));
    storeData();
    return true;
}

void GameEventsManager::storeData() {
    // Until Initialize has loaded the stored list, writing would replace it with an incomplete
    // one.
    if (!initialized) return;
    engine::Json list = engine::Json::array();
    for (const auto& record : eventList) list.push_back(record->Serialize());
    engine::PlayerPrefs::SetString(prefkey, engine::Dump(list));
    engine::PlayerPrefs::SetString(timeCheatStampKey, GameEventV2::FormatDate(DateTimeCheat::UtcNow()));
}

// A record whose expiry equals now is kept; it goes once the clock has passed it. Holders of a
// dropped record keep their object alive, but iterators into eventList are invalid afterwards. The
// preference store changes only at the next storeData.
void GameEventsManager::PurgeExpiredList() {
    const engine::DateTime now = DateTimeCheat::UtcNow();
    EventList kept;
    for (auto& record : eventList)
        if (!(record->timeExpire < now)) kept.push_back(record);
    eventList = std::move(kept);
}

void GameEventsManager::Update() {
    // Unscaled: a paused time scale must not stop expiry.
    timeToUpdate -= engine::Time::unscaledDeltaTime();
    if (timeToUpdate > 0) return;
    PurgeExpiredList();
    // Restarts the full interval instead of carrying over the remainder, so a long frame causes
    // one purge, not several.
    timeToUpdate = kPurgeIntervalSeconds;
}

// Matches by type, not id, and the record already listed wins. Nothing is saved here; the new
// record reaches the store with the next storeData.
void GameEventsManager::UpdateGameEvent(std::shared_ptr<GameEventV2> record) {
    if (!record) return;
    for (const auto& e : eventList)
        if (e->type == record->type) return;
    eventList.push_back(std::move(record));
}

// ---- progress ----

void GameEventsManager::AddClientFields(engine::Json& data) const {
    // Anything but an object is replaced by an empty one, losing its content. The fields below
    // overwrite keys of the same name in the caller's table.
    if (!data.is_object()) data = engine::Json::object();
    data["p"] = "a";
    data["v"] = VersionString;
    data["client_version"] = DeviceIdPlugin::GetClientVersion();
    data["user_id"] = PlayerId();
}

// Event 42 with "claim" gives "/api/game_events/42/claim"; an empty subPath gives
// "/api/game_events/42" without a trailing slash.
std::string GameEventsManager::EventPath(int eventId, const std::string& subPath) {
    std::string path = std::string(ApiUrl) + "/" + std::to_string(eventId);
    if (!subPath.empty()) path += "/" + subPath;
    return path;
}

void GameEventsManager::PutUpdate(int eventId, engine::Json&& data, PutReply onReply) {
    // Gives the temporary a name, so the call below picks the overload taking a modifiable
    // reference instead of calling itself.
    engine::Json table = std::move(data);
    PutUpdate(eventId, table, std::move(onReply));
}

void GameEventsManager::PutUpdate(int eventId, engine::Json& data, PutReply onReply) {
    // Writes into the caller's own table, which keeps the added fields after the call.
    AddClientFields(data);
    harbrook::net::JsonApiRequester* requester = App::ApiRequester();
    if (!requester) {
        if (onReply) onReply(false);
        return;
    }
    engine::Ref<GameEventsManager> self(this);
    requester->DoPut(
        EventPath(eventId, {}), data,
        [self, onReply = std::move(onReply)](const std::string&, const std::shared_ptr<engine::Json>& reply) {
            // If the manager is gone when the reply arrives, the caller hears false whatever the
            // server answered, and nothing is merged.
            if (self)
                self->putResponse(reply, onReply);
            else if (onReply)
                onReply(false);
        },
        kTimeoutSeconds);
}

void GameEventsManager::putResponse(const std::shared_ptr<engine::Json>& reply, const PutReply& onReply) {
    if (Logger::GameEvents)
        engine::Log::Warning("EVENT PUT RESPONSE : " + PrettyPrint::printJSON(reply ? *reply : engine::Json()));
    synching = false;
    const bool success = reply && IsTrue(*reply, "success");
    if (success) {
        // A successful reply carrying an "id" is itself treated as an event record and merged like
        // a scheduled one.
        if (reply->contains("id")) updateDesc(*reply);
        if (NotificationCenter* center = NotificationCenter::DefaultCenter())
            center->PostNotification(this, Notification_OnGameEventPutResponse, std::make_shared<engine::Json>(*reply));
    }
    // Runs last, so the callback already sees the merged record in the list.
    if (onReply) onReply(success);
}

// The callback does not capture the manager, so a reply is delivered even after the manager is
// destroyed. The data is sent as given, without the client fields that PutUpdate adds.
void GameEventsManager::GetCustomData(int eventId, const std::string& subPath, const engine::Json& data,
                                      CustomReply onResponse) {
    harbrook::net::JsonApiRequester* requester = App::ApiRequester();
    if (!requester) return;
    requester->DoGet(
        EventPath(eventId, subPath),
        [onResponse = std::move(onResponse)](const std::string&, const std::shared_ptr<engine::Json>& reply) {
            if (onResponse) onResponse(reply);
        },
        false, false, &data, kTimeoutSeconds);
}

// Works like GetCustomData, but posts the data to the event's path.
void GameEventsManager::PostCustomData(int eventId, const std::string& subPath, const engine::Json& data,
                                       CustomReply onResponse) {
    harbrook::net::JsonApiRequester* requester = App::ApiRequester();
    if (!requester) return;
    requester->DoPost(
        EventPath(eventId, subPath), data,
        [onResponse = std::move(onResponse)](const std::string&, const std::shared_ptr<engine::Json>& reply) {
            if (onResponse) onResponse(reply);
        },
        kTimeoutSeconds);
}
