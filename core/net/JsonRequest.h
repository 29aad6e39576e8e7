#pragma once
// One call to the back-end: built by JsonApiRequester, run by its
// NetworkThreadingHandler, answered on the main thread.
//
// Threads: everything is set up and read on the main thread, except the
// answer fields (responseString, responseStatusCode, requestFailed, err,
// duration, onCompleteResponse), which the I/O side writes before it sets
// `completed` with release ordering. The main thread reads them only after
// IsCompleted() has seen the flag (acquire).
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/json/JsonFwd.h"
#include "engine/net/HttpClient.h"
#include "engine/object/Object.h"
#include "engine/text/DateTime.h"

class NetworkThreadingHandler;

namespace harbrook::net {

class RequestTransport;

// (full URL, the answer object; null when the answer was not a JSON object)
using JsonCallback = std::function<void(const std::string& url, const std::shared_ptr<engine::Json>& answer)>;

// What one finished request looked like, for whoever watches a requester.
struct JsonRequestStats {
    std::string method;
    std::string url;  // the full address, query included
    double duration = 0;  // milliseconds
    int responseCode = 0;
    std::string jsonParams;  // the body's JSON text; empty without a body
};
// (the request, its answer; null when the answer was not a JSON object)
using ResponseTracker = std::function<void(const JsonRequestStats&, const std::shared_ptr<engine::Json>& answer)>;

class JsonRequest : public std::enable_shared_from_this<JsonRequest> {
public:
    // `timeoutSeconds` becomes `timeout` in milliseconds.
    JsonRequest(std::string url, std::string uri, std::string requestType,
                std::shared_ptr<const engine::Json> postParameters, JsonCallback onComplete, int timeoutSeconds,
                bool destroy, bool logging);
    // May run on the I/O thread when the request was abandoned while in flight;
    // by then Cleanup has dropped everything the main thread owns.
    virtual ~JsonRequest();
    JsonRequest(const JsonRequest&) = delete;
    JsonRequest& operator=(const JsonRequest&) = delete;

    // Records the start and sends the request.
    virtual void execute();
    // Builds and sends the HTTP request (the body of POST and PUT included).
    virtual void webRequestExecute();
    // Main thread: tells responseTracker and hands the answer to onComplete, at most once.
    virtual void fireCallback();
    // Drops the callback, the answer and the runner link, and cancels the
    // exchange; the request never calls back afterwards.
    virtual void Cleanup();

    // The answer (or the failure answer) is ready. Acquire ordering.
    bool IsCompleted() const { return completed.load(std::memory_order_acquire); }

    std::string url;
    std::string uri;
    std::string requestType;
    std::shared_ptr<const engine::Json> postParameters;
    JsonCallback onComplete;
    // The requester's watcher, told before onComplete runs.
    ResponseTracker responseTracker;
    std::shared_ptr<engine::Json> onCompleteResponse;
    int timeout = 20;  // milliseconds once constructed
    bool _destroy = false;
    bool logging = false;

    std::optional<std::string> userAgent;
    std::optional<std::string> xUserAgent;
    // The running title, for a back-end that serves several (the local one).
    std::optional<std::string> gameTitle;
    std::string contentType;
    // The requester's transport: its cookie store is shared by all its requests.
    std::weak_ptr<RequestTransport> cookieJar;
    bool throwExceptionOnRequestFailure = true;

    engine::DateTime start;
    long long duration = 0;  // milliseconds from execute to finalisation
    std::string formattedJson;
    std::string responseString;
    int responseStatusCode = 0;
    bool requestFailed = false;
    std::string err;
    std::atomic<bool> completed{false};
    engine::Ref<NetworkThreadingHandler> threadHandler;

protected:
    // I/O side: turns the transport's outcome into the answer and finalises.
    void OnTransportDone(const engine::HttpResponse& response);
    // I/O side: duration, parse, then `completed` (release).
    void finalize();

    engine::RequestHandle exchange_;
};

// The failure answer's "error_status" for a transport outcome (7 for an HTTP
// status outside 200-299).
int FailureCategory(const engine::HttpResponse& response);

}  // namespace harbrook::net
