/*
 * Syncs the player with the back-end and keeps a server clock. RequestDataFlush builds the body
 * and sends it through the requester; the answer to a normal sync comes back to OnRequestResponse,
 * which applies it with UpdatedFromServer, posts success or failure and then wakes those queued by
 * SyncThen. inRequest allows one normal sync at a time, while immediate ones bypass it and apply
 * nothing. ServerTime extends the last srv_time by the time elapsed since it arrived.
 */
#include "core/net/ServerHandler.h"

#include <cmath>
#include <limits>
#include <vector>

#include "core/app/App.h"
#include "core/app/NotificationCenter.h"
#include "core/net/JsonApiRequester.h"
#include "core/net/JsonDictionary.h"
#include "core/net/StorageManager.h"
#include "core/persistence/Player.h"
#include "engine/base/Log.h"
#include "engine/crypto/Encoding.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/object/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Time.h"

namespace {

constexpr const char* kUnidentifiableDevice = "unidentifiableAndroid";
constexpr const char* kNewPlayerId = " ";

// Without a default notification centre the message is dropped.
void Post(engine::Component* sender, const char* name, std::shared_ptr<engine::Json> data = nullptr) {
    if (NotificationCenter* bus = NotificationCenter::DefaultCenter()) bus->PostNotification(sender, name, data);
}

// The number text of "srv_time": a JSON number's own text or a text value.
bool SecondsText(const engine::Json& value, std::string& out) {
    // Both forms end up as text, so one decimal parse in TakeServerTime covers 1700000000 and
    // "1700000000" alike.
    if (value.is_number()) {
        out = value.dump();
        return true;
    }
    if (value.is_string()) {
        out = value.get<std::string>();
        return true;
    }
    return false;
}

}  // namespace

// Until a srv_time arrives, the server clock runs from the device's UTC time. lastServerUpdate,
// which is passed to Player::Encode, starts a day in the past.
ServerHandler::ServerHandler()
    : _serverTime(engine::DateTime::UtcNow()), lastServerUpdate(engine::DateTime::UtcNow().AddDays(-1)) {}

void ServerHandler::Register() {
    ResetStatics();
    engine::TypeRegistry::Register<ServerHandler>("ServerHandler");
}

void ServerHandler::ResetStatics() { initialized = false; }

// Looks for a handler without making one, so asking for the time never creates it.
ServerHandler* ServerHandler::Existing() {
    if (_Instance) return _Instance.get();
    return engine::Object::FindObjectOfType<ServerHandler>();
}

void ServerHandler::Awake() {
    // A handler placed in a scene is the instance unless one is held already;
    // one made by Instance() wakes through AwakeLogic there.
    if (!_Instance) {
        _Instance = this;
        AwakeLogic();
    }
}

void ServerHandler::AwakeLogic() {
    // Awake and Instance() can both lead here, and the flag keeps the set-up to one run per
    // handler.
    if (awoken_) return;
    awoken_ = true;
    DefaultHandler<ServerHandler>::AwakeLogic();
    // The once-per-run restore of pending awards and kept notices.
    if (!initialized) {
        initialized = true;
        RestoreAwardsAndNotices();
    }
}

// ---- the request ----

void ServerHandler::RequestDataFlush(bool immediate, bool reset) {
    // Every early return comes before inRequest is set. Setting it sooner would block later normal
    // syncs, as no answer would arrive to clear it.
    harbrook::net::JsonApiRequester* requester = App::ApiRequester();
    if (!requester) return;
    if (inRequest && !immediate) return;
    if (!requester->Reachable()) return;
    ::Player* player = App::Player();
    if (!player || player->uuid == kUnidentifiableDevice) return;

    engine::Json body = engine::Json::object();
    // An immediate sync leaves inRequest alone because its callback never reaches
    // OnRequestResponse, where the flag is cleared.
    if (immediate)
        body["no_update"] = true;
    else
        inRequest = true;
    if (reset) body["hard_reset"] = true;

    harbrook::storage::StorageManager* storage = App::Storage();
    engine::Json versions = storage ? storage->EncodeInitialVersions() : engine::Json::object();
    // An id of a single space marks a player the back-end has not numbered yet. That player is
    // sent by POST without a "user" entry; a known one is sent by PUT with the encoded state and
    // its id in the path.
    const bool isNew = player->id == kNewPlayerId;
    if (isNew) {
        body["versions"] = std::move(versions);
        body["device"] = player->uuid;
        body["bucket"] = player->playerBucket;
        body["device_properties"] = player->GetDeviceProperties();
        body["ps_knobs"] = true;
    } else {
        body["versions"] = std::move(versions);
        engine::Json user = player->Encode(lastServerUpdate);
        InjectAdditionalPlayerData(user);
        body["device"] = player->uuid;
        body["user"] = std::move(user);
        body["bucket"] = player->playerBucket;
        body["device_properties"] = player->GetDeviceProperties();
        body["ps_knobs"] = true;
        body["_method"] = "PUT";
    }
    const bool carriesFacebookId = AddFacebookParameters(body);

    // The social-network id counts as sent only once a users answer accepts
    // the request that carried it; an immediate sync applies nothing else.
    engine::Ref<ServerHandler> self(this);
    // Stays empty for an immediate sync that carries no social-network id, as nothing then depends
    // on the answer.
    harbrook::net::JsonCallback callback;
    if (!immediate) {
        callback = [self, carriesFacebookId](const std::string& url, const std::shared_ptr<engine::Json>& answer) {
            if (!self) return;
            if (carriesFacebookId && answer && HasVersions(*answer) && IsUsersUrl(url)) self->MarkFacebookIdSent();
            self->OnRequestResponse(url, answer);
        };
    } else if (carriesFacebookId) {
        callback = [self](const std::string& url, const std::shared_ptr<engine::Json>& answer) {
            if (self && answer && HasVersions(*answer) && IsUsersUrl(url)) self->MarkFacebookIdSent();
        };
    }

    if (isNew) {
        requester->DoPost(kUsersPath, body, std::move(callback), kTimeoutSeconds, false);
    } else {
        // The id comes from the back-end; escaped so it can only name one path piece.
        requester->DoPut(std::string(kUsersPath) + "/" + engine::Encoding::UrlEscape(player->id), body,
                         std::move(callback), kTimeoutSeconds, false);
    }
}

void ServerHandler::InjectAdditionalPlayerData(engine::Json& user) {
    ::Player* player = App::Player();
    user["deviceId"] = player ? player->uuid : std::string();
}

// Adds the id only when one is stored and no earlier request has been accepted with it. The result
// tells the caller whether this request's answer may mark it as sent.
bool ServerHandler::AddFacebookParameters(engine::Json& body) {
    const std::string id = engine::PlayerPrefs::GetString(kFacebookIdKey, "default");
    if (id == "default" || id == "sent") return false;
    if (engine::PlayerPrefs::GetString(kFacebookSentKey, "default") != "default") return false;
    body["fb_auid"] = id;
    return true;
}

void ServerHandler::MarkFacebookIdSent() { engine::PlayerPrefs::SetString(kFacebookSentKey, "sent"); }

// ---- the answer ----

bool ServerHandler::HasVersions(const engine::Json& answer) {
    if (!answer.is_object()) return false;
    auto meta = answer.find("meta");
    return meta != answer.end() && meta->is_object() && meta->contains("versions");
}

bool ServerHandler::IsUsersUrl(const std::string& url) {
    // "scheme://host/api/users/..." split at "/": the fifth piece is "users".
    size_t start = 0;
    for (int piece = 0; piece < 4; ++piece) {
        size_t slash = url.find('/', start);
        if (slash == std::string::npos) return false;
        start = slash + 1;
    }
    size_t end = url.find('/', start);
    return url.compare(start, end == std::string::npos ? std::string::npos : end - start, "users") == 0;
}

// Queues the action first, so that a sync already running, or the first accepted one still to
// come, will wake it. Only after an accepted answer does it start a sync itself.
void ServerHandler::SyncThen(std::function<void(bool answered)> then) {
    syncWaiters_.push_back(std::move(then));
    if (inRequest || !answeredOnce_) return;
    RequestDataFlush(false, false);
    // The flush returned without sending, so no answer will come and the waiters are told at once.
    if (!inRequest) RunSyncWaiters(false);
}

void ServerHandler::RunSyncWaiters(bool answered) {
    std::vector<std::function<void(bool)>> waiters;
    // Swapped out before the calls, since a waiter may call SyncThen again; its new entry then
    // belongs to the next sync instead of changing the list being walked.
    waiters.swap(syncWaiters_);
    for (auto& waiter : waiters)
        if (waiter) waiter(answered);
}

void ServerHandler::OnRequestResponse(const std::string& url, const std::shared_ptr<engine::Json>& answer) {
    // Cleared before anything else, so a listener or waiter told below can start the next sync.
    inRequest = false;
    // Whoever waits for this sync hears how it ended, after it has been applied.
    struct Waiters {
        ServerHandler* handler;
        bool answered = false;
        // Done in a destructor so that each return below, early ones included, wakes the waiters
        // last.
        ~Waiters() { handler->RunSyncWaiters(answered); }
    } waiters{this};
    waiters.answered = answer && HasVersions(*answer) && IsUsersUrl(url);
    answeredOnce_ = answeredOnce_ || waiters.answered;
    if (!answer) {
        Post(this, kOnServerFailed);
        return;
    }
    // This does not end the handling: an answer that also carries versions is still applied below.
    if (answer->is_object() && answer->contains("no_server_data")) {
        _allowServerConnect = false;
        engine::Log::Warning(kNoServerDataWarning);
    }
    if (HasVersions(*answer)) {
        // Versions from another address are neither applied nor announced as a failure; the
        // waiters hear false.
        if (!IsUsersUrl(url)) return;
        // Applied before the post, so listeners already see the new data.
        UpdatedFromServer(answer, false);
        auto data = std::make_shared<engine::Json>(engine::Json::object());
        (*data)["response"] = *answer;
        Post(this, kOnServerResponded, data);
        return;
    }
    Post(this, kOnServerFailed);
}

// The order matters: the force flag is set before the player takes the diff, and SaveState comes
// last so that it follows every change made here. Storage receives the answer even when it has no
// "user" entry.
void ServerHandler::UpdatedFromServer(const std::shared_ptr<engine::Json>& answer, bool forceUpdate) {
    ::Player* player = App::Player();
    if (player) player->forceUpdateFromServer = forceUpdate;
    const bool isObject = answer && answer->is_object();
    const engine::Json* user = nullptr;
    if (isObject)
        if (auto it = answer->find("user"); it != answer->end()) user = &*it;
    static const engine::Json kEmpty = engine::Json::object();
    if (user) {
        // A "user" that is not an object counts as an empty diff, so the player, awards and
        // messages steps still run.
        const engine::Json& diff = user->is_object() ? *user : kEmpty;
        if (player) player->UpdateData(diff);
        ProcessAwards(diff);
        ProcessMessages(diff);
    }
    if (harbrook::storage::StorageManager* storage = App::Storage()) storage->OnDataUpdate(answer);
    if (isObject) TakeServerTime(*answer);
    if (player) player->SaveState();
}

void ServerHandler::TakeServerTime(const engine::Json& answer) {
    auto it = answer.find("srv_time");
    if (it == answer.end()) return;
    std::string text;
    engine::Decimal seconds;
    // A bad clock value must not stop the rest of the answer: keep the old clock.
    if (!SecondsText(*it, text) ||
        !engine::Decimal::TryParse(text, seconds, engine::NumberStyles::Float, engine::Culture::Invariant())) {
        engine::Log::Error("ServerHandler: srv_time is not a number: " + engine::Dump(*it));
        return;
    }
    // The two values form a pair and must change together, because ServerTime measures from the
    // second to extend the first.
    _serverTime = harbrook::storage::JsonDictionary::ConvertToUTC(seconds);
    _lastServerTimeUpate = engine::Time::unscaledTimeAsDouble();
}

// ---- the server clock ----

engine::DateTime ServerHandler::ServerTime() {
    ServerHandler* handler = Existing();
    if (!handler) return engine::DateTime::UtcNow();
    // With srv_time taken at 40 s and read at 55 s of unscaled time, 15 s are added. Unscaled time
    // keeps the clock right while the game is slowed or paused by its time scale.
    double elapsed = engine::Time::unscaledTimeAsDouble() - handler->_lastServerTimeUpate;
    return engine::DateTime::SpecifyKind(handler->_serverTime.AddSeconds(elapsed), engine::DateTimeKind::Utc);
}

int ServerHandler::UnixServerTime() {
    long long seconds = harbrook::storage::JsonDictionary::TotalSeconds(ServerTime());
    // Clamped because a plain cast would not keep the value: seconds beyond 2147483647, reached in
    // January 2038, stay at that limit.
    if (seconds > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (seconds < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(seconds);
}

// The awards and notices are in ServerHandlerAwards.cpp.
