#pragma once
// The one HTTP JSON client of the game. A call names a path, an optional body
// and a callback; the answer object arrives on the main thread in a later
// frame. A transport failure arrives as an ordinary answer:
//   {"success": false, "errors": ["WebException"], "error_status": n, "error_message": text}
// and an answer that is not a JSON object arrives as null.
//
// Every request starts at once, several run side by side, unless the requester
// is set to send one at a time; "immediate" has no effect. While the user sync's AllowServerConnection is false nothing is
// sent and no callback runs.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/net/JsonRequest.h"
#include "core/net/ServerType.h"
#include "engine/json/JsonFwd.h"

namespace harbrook::net {

class RequestTransport;

class JsonApiRequester {
public:
    // `dequeueHandler` runs after each request has ended (App: Dequeue).
    // An empty admin address means there is none.
    JsonApiRequester(std::string serverURL, std::function<void()> dequeueHandler, bool logging,
                     std::optional<std::string> adminServerURL, bool throwExceptions);
    ~JsonApiRequester();
    JsonApiRequester(const JsonApiRequester&) = delete;
    JsonApiRequester& operator=(const JsonApiRequester&) = delete;

    // `parameters` (an object, may be null) become the query string.
    void DoGet(const std::string& uri, JsonCallback onComplete, bool destroy = false, bool immediate = false,
               const engine::Json* parameters = nullptr, int timeout = 20);
    void DoPost(const std::string& uri, const engine::Json& body, JsonCallback onComplete, int timeout = 20,
                bool destroy = false, bool immediate = false, ServerType serverType = ServerType::GAME_SERVER);
    void DoPut(const std::string& uri, const engine::Json& body, JsonCallback onComplete, int timeout = 20,
               bool destroy = false, bool immediate = false);
    void DoDelete(const std::string& uri, JsonCallback onComplete, int timeout = 20, bool destroy = false,
                  bool immediate = false, const engine::Json* parameters = nullptr);

    // Synchronous name lookup of `reachabilityHost`: true when it resolves.
    // Blocks the caller until the lookup ends (at most a few seconds).
    bool Reachable() const;

    // "a=1&b=x=y" -> {"a": "1", "b": "x=y"}: the first value of a key wins and
    // empty keys are skipped; a piece without "=" fails the whole parse (logged,
    // empty object).
    static engine::Json GetHashFromQuery(std::string_view query);
    // The entries of an object as a query: each key and value percent-encoded
    // as a form component ("+" for a space), joined with "&". A list (or
    // object) value is sent as its JSON text.
    static std::string ToGetParams(const engine::Json& parameters);

    // Adds a request to the waiting line; it takes this requester's headers and
    // transport. Nothing in the game uses it.
    void EnqueueRequest(std::shared_ptr<JsonRequest> request);
    // Starts the first waiting request on a new runner; with none, clears `executing`.
    void Dequeue();

    std::string ServerURL;
    std::optional<std::string> adminServerURL;
    std::optional<std::string> UserAgent;
    std::optional<std::string> XuserAgent;
    // Sent as "X-Game-Title" when present: one back-end serves every title
    // here, and picks the title's knob sections by it.
    std::optional<std::string> GameTitle;
    std::string ContentType = "application/json; charset=utf-8";
    // The host Reachable looks up; the game server's host unless set.
    std::string reachabilityHost;
    bool logging = false;
    bool throwExceptions = true;
    bool executing = false;
    std::function<void()> dequeueHandler;
    // Each request waits in the line while another runs; the dequeue handler
    // (which calls Dequeue) starts the next.
    bool oneAtATime = false;
    // Told of every finished request (statistics and answer), before its callback.
    ResponseTracker responseTracker;

    size_t QueuedCount() const { return queue.size(); }
    // The HTTP side all this requester's calls share (picture downloads use it too).
    std::shared_ptr<RequestTransport> Transport() const { return cookieJar; }
    // From now on this requester's calls go through `transport` (its client
    // and cookie jar), so they carry the cookies another requester received.
    void ShareTransport(std::shared_ptr<RequestTransport> transport) {
        if (transport) cookieJar = std::move(transport);
    }
    // A 401 answer makes the game sync and resend the call through the game's
    // own requester; a requester of another server turns that off.
    bool syncAndRetryWhenRefused = true;

private:
    // A game-server call outside /api/users that is refused with 401 (no
    // session yet: the cookie comes with a sync answer) syncs first and is sent
    // once more; `retryAfterSync` false is that second sending.
    void DoRequest(const std::string& uri, const char* requestType, const engine::Json* body,
                   JsonCallback onComplete, int timeout, bool destroy, ServerType serverType,
                   bool retryAfterSync = true);
    void CopySettings(JsonRequest& request) const;
    void Launch(std::shared_ptr<JsonRequest> request);

    std::shared_ptr<RequestTransport> cookieJar;
    std::deque<std::shared_ptr<JsonRequest>> queue;
};

// The host part of an address ("https://api.example.org:8443/x" -> "api.example.org").
std::string HostOf(std::string_view url);

}  // namespace harbrook::net
