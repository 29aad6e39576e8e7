#include "core/net/JsonRequest.h"

#include <utility>

#include "core/net/NetworkThreadingHandler.h"
#include "core/net/RequestTransport.h"
#include "core/util/D.h"
#include "engine/json/Json.h"

namespace harbrook::net {

namespace {

constexpr const char* kContentType = "application/json; charset=utf-8";

engine::HttpMethod MethodOf(const std::string& verb) {
    if (verb == "POST") return engine::HttpMethod::Post;
    if (verb == "PUT") return engine::HttpMethod::Put;
    if (verb == "DELETE") return engine::HttpMethod::Delete;
    return engine::HttpMethod::Get;
}

bool HasBody(const std::string& verb) { return verb == "POST" || verb == "PUT"; }

}  // namespace

int FailureCategory(const engine::HttpResponse& response) {
    using engine::HttpError;
    switch (response.error) {
        case HttpError::None: return 7;  // an answer, but not a 2xx one
        case HttpError::NameNotResolved: return 1;
        case HttpError::ConnectFailed: return 2;
        case HttpError::ReceiveFailed: return 3;
        case HttpError::SendFailed: return 4;
        case HttpError::Aborted: return 6;
        case HttpError::ConnectionClosed: return 8;
        case HttpError::TlsCertificate: return 9;
        case HttpError::TlsHandshake: return 10;
        case HttpError::Protocol: return 11;
        case HttpError::Timeout: return 14;
        case HttpError::Other: return 16;
    }
    return 16;
}

JsonRequest::JsonRequest(std::string url_, std::string uri_, std::string requestType_,
                         std::shared_ptr<const engine::Json> postParameters_, JsonCallback onComplete_,
                         int timeoutSeconds, bool destroy, bool logging_)
    : url(std::move(url_)),
      uri(std::move(uri_)),
      requestType(std::move(requestType_)),
      postParameters(std::move(postParameters_)),
      onComplete(std::move(onComplete_)),
      timeout(timeoutSeconds * 1000),
      _destroy(destroy),
      logging(logging_) {}

JsonRequest::~JsonRequest() = default;

void JsonRequest::execute() {
    start = engine::DateTime::UtcNow();
    webRequestExecute();
}

void JsonRequest::webRequestExecute() {
    std::shared_ptr<RequestTransport> transport = cookieJar.lock();
    if (!transport) {
        // The requester is gone: end like a cancelled exchange.
        engine::HttpResponse gone;
        gone.url = url;
        gone.error = engine::HttpError::Aborted;
        gone.errorMessage = "the requester no longer exists";
        OnTransportDone(gone);
        return;
    }
    engine::HttpRequest request;
    request.method = MethodOf(requestType);
    request.url = url;
    request.timeout = std::chrono::milliseconds(timeout > 0 ? timeout : 1);
    if (userAgent) request.headers.emplace_back("User-Agent", *userAgent);
    if (xUserAgent) request.headers.emplace_back("X-User-Agent", *xUserAgent);
    if (gameTitle) request.headers.emplace_back("X-Game-Title", *gameTitle);
    request.headers.emplace_back("Content-Type", kContentType);
    if (HasBody(requestType)) {
        formattedJson = postParameters ? engine::Dump(*postParameters) : "null";
        request.body = formattedJson;
    }
    exchange_ = transport->client().SendOnWorker(
        std::move(request), [self = shared_from_this()](const engine::HttpResponse& r) { self->OnTransportDone(r); });
    transport->Watch(exchange_, std::chrono::milliseconds(timeout > 0 ? timeout : 1));
}

void JsonRequest::OnTransportDone(const engine::HttpResponse& response) {
    responseStatusCode = response.status;
    if (response.Succeeded()) {
        responseString = response.body;
    } else {
        // The body of a non-2xx answer is never handed on.
        const bool transportOk = response.TransportOk();
        const std::string description =
            transportOk ? "the server answered with HTTP status " + std::to_string(response.status)
                        : response.errorMessage;
        const std::string kind = transportOk ? "HttpStatus" : engine::ToString(response.error);
        const char* op = HasBody(requestType) ? "DoPost" : "DoGet";
        err = std::string(op) + "(). url:" + url + " WebException: " + description + " : " + kind;
        if (throwExceptionOnRequestFailure) D::LogClientError(err, "default", nullptr);

        engine::Json failure = engine::Json::object();
        failure["success"] = false;
        failure["errors"] = engine::Json::array({"WebException"});
        failure["error_status"] = FailureCategory(response);
        failure["error_message"] = description;
        // The status itself, so a caller can tell "sync first" (401) from other refusals.
        if (transportOk) failure["http_status"] = response.status;
        responseString = engine::Dump(failure);
        requestFailed = true;
    }
    finalize();
}

void JsonRequest::finalize() {
    duration = (engine::DateTime::UtcNow() - start).Ticks() / engine::TimeSpan::TicksPerMillisecond;
    bool ok = false;
    engine::Json parsed = engine::ParseJson(responseString, &ok);
    if (ok && parsed.is_object()) onCompleteResponse = std::make_shared<engine::Json>(std::move(parsed));
    completed.store(true, std::memory_order_release);
}

void JsonRequest::fireCallback() {
    if (responseTracker) {
        ResponseTracker tracker = std::move(responseTracker);
        responseTracker = nullptr;
        JsonRequestStats stats;
        stats.method = requestType;
        stats.url = url;
        stats.duration = static_cast<double>(duration);
        stats.responseCode = responseStatusCode;
        if (HasBody(requestType)) stats.jsonParams = formattedJson;
        tracker(stats, onCompleteResponse);
    }
    if (!onComplete) return;
    JsonCallback callback = std::move(onComplete);
    onComplete = nullptr;
    callback(url, onCompleteResponse);
}

void JsonRequest::Cleanup() {
    onComplete = nullptr;
    responseTracker = nullptr;
    exchange_.Abort();
    // Before completion the I/O side still owns the answer fields.
    if (IsCompleted()) {
        onCompleteResponse.reset();
        responseString.clear();
    }
    threadHandler.reset();
}

}  // namespace harbrook::net
