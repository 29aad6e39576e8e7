/*
 * Records finished server requests with their secrets blanked out and sends them in batches to a
 * logging service. TrackResponse turns the request's stats and answer into a RequestEvent,
 * AddEvent queues it, and Flush hands a full batch to Track for posting. SaveData and LoadData
 * carry the unsent queue across sessions through PlayerPrefs. A server knob can switch the
 * recording on or off, and error messages in answers are also relayed to the notification center.
 */
#include "services/ServerRequestTracker.h"

#include <cmath>
#include <limits>
#include <utility>

#include "core/app/App.h"
#include "core/app/NotificationCenter.h"
#include "core/net/JsonApiRequester.h"
#include "core/net/JsonRequest.h"
#include "core/net/KnobsModel.h"
#include "core/net/StorageManager.h"
#include "core/util/PrettyPrint.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/object/TypeRegistry.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/DeviceIdPlugin.h"
#include "services/ServiceAddresses.h"

using engine::Json;

namespace {

constexpr int kTimeoutSeconds = 20;

// Converts without ever casting a value that int cannot hold, which would be undefined behaviour:
// too large or too small values stop at the int limits. For example 2.5 gives 2, 3.5 gives 4 and
// 1e12 gives 2147483647.
int RoundedMilliseconds(double ms) {
    const double r = std::nearbyint(ms);  // halves to even in the default rounding mode
    // Only NaN differs from itself, so this catches a duration that is not a number.
    if (!(r == r)) return 0;
    if (r >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (r <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

bool EndsWith(std::string_view text, std::string_view end) {
    // The size test must come first, because the unsigned subtraction would wrap around for a text
    // shorter than the ending.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

// ---- RequestEvent ----

Json RequestEvent::ToJson() const {
    // These keys are the saved form and must match those in FromJson. Track uses a different set
    // for the server.
    Json out = Json::object();
    out["method"] = method;
    out["url"] = url;
    out["jsonParams"] = jsonParams;
    out["duration_ms"] = duration_ms;
    out["responseCode"] = responseCode;
    out["success"] = success;
    return out;
}

// All or nothing: a missing field or one of the wrong type returns false and leaves the caller's
// record untouched, because the values are gathered in a local one first.
bool RequestEvent::FromJson(const Json& json, RequestEvent& out) {
    if (!json.is_object()) return false;
    auto text = [&](const char* key, std::string& field) {
        auto it = json.find(key);
        if (it == json.end() || !it->is_string()) return false;
        field = it->get<std::string>();
        return true;
    };
    auto whole = [&](const char* key, int& field) {
        auto it = json.find(key);
        // A number written with a fraction, such as 5.0, is refused too.
        if (it == json.end() || !it->is_number_integer()) return false;
        const long long v = it->get<long long>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
        field = static_cast<int>(v);
        return true;
    };
    RequestEvent e;
    if (!text("method", e.method) || !text("url", e.url) || !text("jsonParams", e.jsonParams) ||
        !whole("duration_ms", e.duration_ms) || !whole("responseCode", e.responseCode))
        return false;
    auto success = json.find("success");
    if (success == json.end() || !success->is_boolean()) return false;
    e.success = success->get<bool>();
    out = std::move(e);
    return true;
}

// ---- ServerRequestTracker ----

ServerRequestTracker::ServerRequestTracker() = default;
ServerRequestTracker::~ServerRequestTracker() = default;

bool ServerRequestTracker::IsLoaded() { return _Instance.get() != nullptr; }

void ServerRequestTracker::Register() {
    engine::TypeRegistry::Register<ServerRequestTracker>("ServerRequestTracker");
}

// Matches whole names or the two endings, so "push_token" counts through its suffix while "tokens"
// does not. The bare words are listed separately because the endings include the underscore.
bool ServerRequestTracker::IsSecretKey(std::string_view key) {
    return key == "access_token" || key == "fb_access_token" || key == "password" || key == "secret" ||
           key == "token" || key == "purchase_json" || key == "signature" || EndsWith(key, "_token") ||
           EndsWith(key, "_secret");
}

void ServerRequestTracker::RemoveSecrets(Json& params) {
    if (params.is_object()) {
        for (auto it = params.begin(); it != params.end(); ++it) {
            // A secret key loses its whole value, even an object or array. Other values are
            // searched at any depth, and plain ones end the recursion.
            if (IsSecretKey(it.key()))
                it.value() = kRemoved;
            else
                RemoveSecrets(it.value());
        }
    } else if (params.is_array()) {
        for (auto& item : params) RemoveSecrets(item);
    }
}

// Rewrites only the values of secret keys and keeps the order, the other pieces and the fragment:
// "/a?x=1&token=abc#top" keeps everything but "abc", which becomes kRemoved.
std::string ServerRequestTracker::WithoutQuerySecrets(const std::string& url) {
    const size_t q = url.find('?');
    if (q == std::string::npos) return url;
    const size_t hash = url.find('#', q);
    const std::string query = url.substr(q + 1, hash == std::string::npos ? std::string::npos : hash - q - 1);
    std::string out = url.substr(0, q + 1);
    size_t pos = 0;
    bool first = true;
    // With "<=" the empty piece after a trailing "&" gets its turn as well, so "a=1&" comes out
    // unchanged.
    while (pos <= query.size()) {
        size_t amp = query.find('&', pos);
        if (amp == std::string::npos) amp = query.size();
        std::string piece = query.substr(pos, amp - pos);
        const size_t eq = piece.find('=');
        if (eq != std::string::npos && IsSecretKey(piece.substr(0, eq))) piece = piece.substr(0, eq + 1) + kRemoved;
        if (!first) out += '&';
        out += piece;
        first = false;
        pos = amp + 1;
    }
    if (hash != std::string::npos) out += url.substr(hash);
    return out;
}

std::string ServerRequestTracker::ParseGetParams(std::string_view uri) {
    const size_t q = uri.find('?');
    std::string_view query = q == std::string_view::npos ? std::string_view() : uri.substr(q);
    // No query at all and a lone "?" both give an empty object, so the result is JSON text in
    // either case.
    if (query.size() <= 1) return "{}";
    Json params = harbrook::net::JsonApiRequester::GetHashFromQuery(query.substr(1));
    RemoveSecrets(params);
    return engine::Dump(params);
}

void ServerRequestTracker::TrackResponse(const harbrook::net::JsonRequestStats& stats,
                                         const std::shared_ptr<Json>& response) {
    RequestEvent record;
    record.method = stats.method;
    // For these methods the parameters travel in the address, so they are moved to jsonParams and
    // the address is cut at the "?". Without one, find returns npos and the whole address is kept.
    if (stats.method == "GET" || stats.method == "DELETE") {
        record.url = stats.url.substr(0, stats.url.find('?'));
        record.jsonParams = ParseGetParams(stats.url);
    } else {
        record.url = WithoutQuerySecrets(stats.url);
        // An empty body stays empty; sent through the parser it could be taken for an unreadable
        // one and marked as removed.
        if (stats.jsonParams.empty()) {
            record.jsonParams = stats.jsonParams;
        } else {
            bool ok = false;
            Json params = engine::ParseJson(stats.jsonParams, &ok);
            if (ok) {
                RemoveSecrets(params);
                record.jsonParams = engine::Dump(params);
            } else {
                // Not readable, so not checked for secrets: kept out.
                record.jsonParams = kRemoved;
            }
        }
    }
    record.duration_ms = RoundedMilliseconds(stats.duration);
    record.responseCode = stats.responseCode;
    if (response && response->is_object()) {
        auto it = response->find("success");
        // Only a boolean true counts as success; a missing field or another type, such as the text
        // "true", gives false.
        record.success = it != response->end() && it->is_boolean() && it->get<bool>();
    }
    // The error text went to the debug log already: the request layer relays
    // every answer through LogDynamicError.
    AddEvent(std::move(record));
}

void ServerRequestTracker::LogDynamicError(const Json* response) {
    if (!response || !response->is_object()) return;
    auto it = response->find("error_message");
    if (it == response->end()) return;
    NotificationCenter* bus = NotificationCenter::DefaultCenter();
    if (!bus) return;
    // The banner shows text; a message of another shape shows as its JSON.
    auto data = std::make_shared<Json>(Json::object());
    (*data)["e"] = it->is_string() ? it->get<std::string>() : engine::Dump(*it);
    bus->PostNotification(nullptr, kEventsMessage, std::move(data));
}

void ServerRequestTracker::responseComplete(const std::string& url, const std::shared_ptr<Json>& answer) {
    if (!answer || !answer->is_object() || !answer->contains("error_message")) return;
    engine::Log::Error("url: " + url + "\nresp:" + PrettyPrint::printJSON(*answer));
}

void ServerRequestTracker::OnServerResponded() {
    // Unsubscribes before anything else, so this runs for one answer only, even when the knobs
    // turn out to be unavailable.
    if (NotificationCenter* center = NotificationCenter::DefaultCenter())
        center->RemoveObserver(this, kServerRespondedMessage);
    harbrook::storage::StorageManager* storage = App::Storage();
    harbrook::storage::KnobsModel* knobs = storage ? storage->getKnobs() : nullptr;
    if (!knobs) return;
    harbrook::storage::JsonDictionary gameplay = knobs->getGameplayKnobs();
    // Without the knob the current setting stays.
    if (gameplay.Contains("http_tracker")) trackerEnabled = gameplay.getBool("http_tracker");
}

void ServerRequestTracker::AddEvent(RequestEvent record) {
    // While switched off, new records are dropped, but those already queued remain.
    if (!trackerEnabled) return;
    requestEvents.push_back(std::move(record));
    Flush();
}

void ServerRequestTracker::Flush() {
    if (!ShouldFlush()) return;
    // Takes the oldest records by moving them out, then erases the emptied slots. The iterator
    // arithmetic relies on ShouldFlush having confirmed at least EventsPerRequests entries.
    std::vector<RequestEvent> batch(std::make_move_iterator(requestEvents.begin()),
                                    std::make_move_iterator(requestEvents.begin() + EventsPerRequests));
    requestEvents.erase(requestEvents.begin(), requestEvents.begin() + EventsPerRequests);
    Track(batch);
}

void ServerRequestTracker::Track(const std::vector<RequestEvent>& records) {
    // Fetched on first use and then kept; an empty id is asked for again with the next batch.
    if (deviceId.empty()) deviceId = DeviceIdPlugin::GetDeviceId();
    if (!apiRequester) {
        apiRequester = std::make_unique<harbrook::net::JsonApiRequester>(GetRequestTrackerUrl(), nullptr, false,
                                                                        std::nullopt, false);
    }
    Json events = Json::array();
    for (const RequestEvent& r : records) {
        Json e = Json::object();
        e["method"] = r.method;
        e["url"] = r.url;
        e["params"] = r.jsonParams;
        e["duration_ms"] = r.duration_ms;
        e["response_code"] = r.responseCode;
        e["success"] = r.success;
        e["device_id"] = deviceId;
        events.push_back(std::move(e));
    }
    Json body = Json::object();
    body["game"] = RailsGameName();
    body["events"] = std::move(events);
    // Not retried: the records have left the pending list already.
    apiRequester->DoPost("/", body, nullptr, kTimeoutSeconds);
}

void ServerRequestTracker::SaveData() {
    // Removing the key matters: otherwise LoadData would bring back records from an earlier save
    // that have since been sent.
    if (requestEvents.empty()) {
        engine::PlayerPrefs::DeleteKey(RequestEventsKey);
        return;
    }
    Json list = Json::array();
    for (const RequestEvent& r : requestEvents) list.push_back(r.ToJson());
    engine::PlayerPrefs::SetString(RequestEventsKey, engine::Dump(list));
}

void ServerRequestTracker::LoadData() {
    if (!engine::PlayerPrefs::HasKey(RequestEventsKey)) return;
    bool ok = false;
    const Json list = engine::ParseJson(engine::PlayerPrefs::GetString(RequestEventsKey), &ok);
    std::vector<RequestEvent> loaded;
    if (ok && list.is_array()) {
        for (const Json& item : list) {
            RequestEvent e;
            // A damaged entry is skipped and the rest are kept.
            if (RequestEvent::FromJson(item, e)) loaded.push_back(std::move(e));
        }
    } else {
        engine::Log::Warning("ServerRequestTracker: the saved request records are unreadable");
    }
    // Replaces the queue instead of adding to it, so loading belongs before new records are
    // collected. Unreadable data leaves it empty, while a missing key returns earlier and leaves
    // it as it was.
    requestEvents = std::move(loaded);
}

std::string ServerRequestTracker::GetRequestTrackerUrl() {
    // Looked up once and cached; an empty result is looked up again on the next call.
    if (loggerUrl.empty()) loggerUrl = ServiceAddresses::RequestLoggerUrl();
    return loggerUrl;
}

std::string ServerRequestTracker::RailsGameName() {
    if (railsGameName.empty()) railsGameName = ServiceAddresses::GameServerName();
    return railsGameName;
}
