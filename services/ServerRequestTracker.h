#pragma once
// Records how back-end requests went and posts the records, five at a time, to
// the request-logging service. Switched by the gameplay knob "http_tracker".
// Idle unless attached to a requester's responseTracker: nothing in the game
// attaches it. Every answer of the request layer passes LogDynamicError
// before its caller sees it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/Singletons.h"
#include "engine/json/JsonFwd.h"

namespace harbrook::net {
class JsonApiRequester;
struct JsonRequestStats;
}  // namespace harbrook::net

struct RequestEvent {
    std::string method;
    std::string url;  // for GET and DELETE without the query
    std::string jsonParams;
    int duration_ms = 0;
    int responseCode = 0;
    bool success = false;

    engine::Json ToJson() const;
    // False when `json` is not a record of this shape.
    static bool FromJson(const engine::Json& json, RequestEvent& out);
};

class ServerRequestTracker : public MonoSingleton<ServerRequestTracker> {
public:
    ServerRequestTracker();
    ~ServerRequestTracker() override;

    static constexpr const char* RequestEventsKey = "request_events_key";
    static constexpr int EventsPerRequests = 5;
    static constexpr const char* kEventsMessage = "UpdateDynamicLog";
    static constexpr const char* kServerRespondedMessage = "OnServerResponded";
    // What a secret's value becomes in a record.
    static constexpr const char* kRemoved = "[removed]";

    static bool IsLoaded();
    static void Register();

    void TrackResponse(const harbrook::net::JsonRequestStats& stats, const std::shared_ptr<engine::Json>& response);
    // Stops observing kServerRespondedMessage and takes "http_tracker" from the
    // gameplay knobs when they have it.
    void OnServerResponded();

    void AddEvent(RequestEvent record);
    void Flush();
    bool ShouldFlush() const { return static_cast<int>(requestEvents.size()) > EventsPerRequests; }
    void Track(const std::vector<RequestEvent>& records);

    // The query of `uri` (after "?") as JSON text; "{}" for none or one character.
    static std::string ParseGetParams(std::string_view uri);
    // An answer that carries "error_message" posts kEventsMessage with
    // {"e": that message}, for the debug banner. Null answers carry nothing.
    static void LogDynamicError(const engine::Json* response);
    static void responseComplete(const std::string& url, const std::shared_ptr<engine::Json>& answer);

    void SaveData();
    void LoadData();

    std::string GetRequestTrackerUrl();
    std::string RailsGameName();

    // Secret values (tokens, passwords) replaced by kRemoved, in objects at any depth.
    static void RemoveSecrets(engine::Json& params);
    static bool IsSecretKey(std::string_view key);
    // The address with the values of secret query parameters replaced.
    static std::string WithoutQuerySecrets(const std::string& url);

    std::unique_ptr<harbrook::net::JsonApiRequester> apiRequester;
    bool trackerEnabled = true;
    std::string deviceId;
    std::vector<RequestEvent> requestEvents;
    std::string railsGameName;
    std::string loggerUrl;
};
