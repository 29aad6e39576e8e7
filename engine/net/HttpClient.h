#pragma once
// Asynchronous HTTP(S) on one worker thread. Every completion is handed to the
// main thread (engine::MainThread) and runs there in the frame loop, exactly
// once per request. All requests of one client share one cookie jar, kept in
// memory. Server certificates are always verified: by the system's trust
// store, or, for a request that carries its own certificate check, by that
// check (see HttpRequest::certificateCheck); there is no way to turn it off.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/net/Http.h"
#include "engine/net/Image.h"

namespace engine {

namespace detail {
struct HttpRequestState;
}

// Refers to one request. Copyable; an empty handle does nothing.
class RequestHandle {
public:
    RequestHandle() = default;
    // Cancels the request. Its callback, unless it already ran, then runs once
    // with HttpError::Aborted and no body (even if the answer had arrived).
    void Abort();
    bool Valid() const { return state_ != nullptr; }
    // The callback has run (main thread view).
    bool Done() const;

private:
    friend class HttpClient;
    explicit RequestHandle(std::shared_ptr<detail::HttpRequestState> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::HttpRequestState> state_;
};

struct TextureResponse {
    HttpResponse response;
    // Set when the answer succeeded and held a PNG or JPEG picture.
    std::optional<render::Image> image;
};

class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    using TextureCallback = std::function<void(const TextureResponse&)>;

    HttpClient();
    // Cancels what is still in flight; those callbacks run with Aborted at
    // the next drain of the main-thread queue.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Thread-safe.
    RequestHandle Send(HttpRequest request, Callback done);
    // Like Send, but `done` runs on the worker thread as soon as the exchange
    // ends, for callers that hand the outcome over to the main thread
    // themselves and want its processing (parsing) off the main thread. It runs
    // exactly once, also for aborted requests and at shutdown, so it must be
    // quick, thread-safe and must not destroy this client. Done() of the handle
    // stays false.
    RequestHandle SendOnWorker(HttpRequest request, Callback done);
    // GET, then decode on the worker thread.
    RequestHandle DownloadTexture(std::string url, TextureCallback done,
                                  std::chrono::milliseconds timeout = std::chrono::seconds(20));

    // Requests started and not yet finished on the worker.
    int InFlight() const;
    // The same over every client of the process.
    static int InFlightInProcess();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
