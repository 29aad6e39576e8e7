#include "engine/net/HttpClient.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"

namespace engine {
namespace detail {

// Shared by the handle, the worker and the main-thread delivery task.
struct HttpRequestState {
    std::atomic<bool> abortRequested{false};
    bool delivered = false;  // main thread only
    // Set at creation; tells the worker to cancel.
    std::function<void(const std::shared_ptr<HttpRequestState>&)> requestAbort;
};

}  // namespace detail

namespace {

using detail::HttpRequestState;

// An answer larger than this is cut off as a receive failure.
constexpr size_t kMaxBody = size_t(64) << 20;

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpError Categorise(CURLcode code) {
    switch (code) {
        case CURLE_OK: return HttpError::None;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return HttpError::NameNotResolved;
        case CURLE_COULDNT_CONNECT: return HttpError::ConnectFailed;
        case CURLE_SEND_ERROR:
        case CURLE_READ_ERROR: return HttpError::SendFailed;
        case CURLE_RECV_ERROR:
        case CURLE_WRITE_ERROR: return HttpError::ReceiveFailed;
        case CURLE_PARTIAL_FILE:
        case CURLE_GOT_NOTHING: return HttpError::ConnectionClosed;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_CRL_BADFILE: return HttpError::TlsCertificate;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_USE_SSL_FAILED: return HttpError::TlsHandshake;
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
        case CURLE_HTTP3:
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_TOO_MANY_REDIRECTS: return HttpError::Protocol;
        case CURLE_OPERATION_TIMEDOUT: return HttpError::Timeout;
        case CURLE_ABORTED_BY_CALLBACK: return HttpError::Aborted;
        default: return HttpError::Other;
    }
}

HttpResponse AbortedResponse(std::string url) {
    HttpResponse r;
    r.url = std::move(url);
    r.error = HttpError::Aborted;
    r.errorMessage = "request aborted";
    return r;
}

// One request on the worker.
struct Transfer {
    HttpRequest request;
    std::shared_ptr<HttpRequestState> state;
    // Called on the worker with the outcome; posts the delivery to the main thread.
    std::function<void(const std::shared_ptr<HttpRequestState>&, HttpResponse&&)> finish;
    HttpResponse response;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    bool tooLarge = false;
    // The request's own certificate check turned the server down.
    std::atomic<bool> certificateRefused{false};
};

// In place of the chain verification: the request's check sees the leaf.
int VerifyWithRequestCheck(X509_STORE_CTX* store, void* user) {
    auto* t = static_cast<Transfer*>(user);
    bool accepted = false;
    if (X509* leaf = X509_STORE_CTX_get0_cert(store)) {
        const int size = i2d_X509(leaf, nullptr);
        if (size > 0) {
            std::string der(size_t(size), '\0');
            auto* out = reinterpret_cast<unsigned char*>(der.data());
            if (i2d_X509(leaf, &out) == size) {
                try {
                    accepted = t->request.certificateCheck(der);
                } catch (...) {
                    accepted = false;
                }
            }
        }
    }
    if (!accepted) {
        t->certificateRefused = true;
        X509_STORE_CTX_set_error(store, X509_V_ERR_APPLICATION_VERIFICATION);
        return 0;
    }
    X509_STORE_CTX_set_error(store, X509_V_OK);
    return 1;
}

CURLcode OnSslContext(CURL*, void* context, void* user) {
    SSL_CTX_set_cert_verify_callback(static_cast<SSL_CTX*>(context), &VerifyWithRequestCheck, user);
    return CURLE_OK;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->response.body.size() + n > kMaxBody) {
        t->tooLarge = true;
        return 0;
    }
    t->response.body.append(data, n);
    return n;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    std::string_view line(data, n);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    // Each status line (after a redirect or an interim answer) starts a fresh header set.
    if (line.starts_with("HTTP/")) {
        t->response.headers.clear();
        return n;
    }
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return n;
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    t->response.headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
    return n;
}

}  // namespace

struct HttpClient::Impl {
    // Commands from other threads to the worker.
    struct Channel {
        std::mutex mutex;
        std::deque<std::unique_ptr<Transfer>> adds;
        std::vector<std::shared_ptr<HttpRequestState>> aborts;
        bool stop = false;
        CURLM* multi = nullptr;  // for wake-ups; valid while the worker lives
        void Wake() {
            if (multi) curl_multi_wakeup(multi);
        }
    };

    std::shared_ptr<Channel> channel = std::make_shared<Channel>();
    CURLM* multi = nullptr;
    CURLSH* share = nullptr;
    std::mutex shareMutex[CURL_LOCK_DATA_LAST];
    std::unordered_map<HttpRequestState*, std::unique_ptr<Transfer>> active;
    std::atomic<int> inFlight{0};
    std::thread worker;
    static inline std::atomic<int> inFlightEverywhere{0};

    Impl() {
        GlobalInit();
        multi = curl_multi_init();
        // Like a browser: a few parallel connections per host, further
        // requests wait for one and reuse it rather than flood the server.
        curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, 6L);
        share = curl_share_init();
        curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
        curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
        curl_share_setopt(share, CURLSHOPT_USERDATA, this);
        curl_share_setopt(share, CURLSHOPT_LOCKFUNC, &Impl::Lock);
        curl_share_setopt(share, CURLSHOPT_UNLOCKFUNC, &Impl::Unlock);
        channel->multi = multi;
        worker = std::thread([this] { Run(); });
    }

    ~Impl() {
        {
            std::lock_guard lock(channel->mutex);
            channel->stop = true;
            channel->Wake();
        }
        worker.join();
        {
            std::lock_guard lock(channel->mutex);
            channel->multi = nullptr;
        }
        curl_multi_cleanup(multi);
        curl_share_cleanup(share);
    }

    static void Lock(CURL*, curl_lock_data data, curl_lock_access, void* user) {
        static_cast<Impl*>(user)->shareMutex[data].lock();
    }
    static void Unlock(CURL*, curl_lock_data data, void* user) {
        static_cast<Impl*>(user)->shareMutex[data].unlock();
    }

    using Finisher = std::function<void(const std::shared_ptr<HttpRequestState>&, HttpResponse&&)>;

    RequestHandle Start(HttpRequest request, Finisher finish) {
        auto state = std::make_shared<HttpRequestState>();
        std::weak_ptr<Channel> weak = channel;
        state->requestAbort = [weak](const std::shared_ptr<HttpRequestState>& s) {
            if (auto ch = weak.lock()) {
                std::lock_guard lock(ch->mutex);
                ch->aborts.push_back(s);
                ch->Wake();
            }
        };
        auto t = std::make_unique<Transfer>();
        t->request = std::move(request);
        t->state = state;
        t->finish = std::move(finish);
        ++inFlight;
        ++inFlightEverywhere;
        {
            std::lock_guard lock(channel->mutex);
            channel->adds.push_back(std::move(t));
            channel->Wake();
        }
        return RequestHandle(state);
    }

    void Configure(Transfer& t) {
        CURL* e = t.easy;
        const HttpRequest& r = t.request;
        curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
        curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, long(std::max<long long>(1, r.timeout.count())));
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(e, CURLOPT_SHARE, share);
        curl_easy_setopt(e, CURLOPT_COOKIEFILE, "");  // cookie engine on, nothing read from disk
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
        if (r.certificateCheck) {
            // The check decides trust for this request alone: its connection
            // (and TLS session) is never shared with a fully verified one.
            curl_easy_setopt(e, CURLOPT_SSL_CTX_FUNCTION, &OnSslContext);
            curl_easy_setopt(e, CURLOPT_SSL_CTX_DATA, &t);
            curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 0L);
            curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
            curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
            curl_easy_setopt(e, CURLOPT_SSL_SESSIONID_CACHE, 0L);
        }

        // No "Expect: 100-continue" round trip before bodies.
        t.headerList = curl_slist_append(t.headerList, "Expect:");
        for (const auto& [name, value] : r.headers) {
            // A header with an empty value needs the ";" form to be sent at all.
            const std::string line = value.empty() ? name + ";" : name + ": " + value;
            t.headerList = curl_slist_append(t.headerList, line.c_str());
        }
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);

        const bool withBody = r.method == HttpMethod::Post || r.method == HttpMethod::Put ||
                              (r.method == HttpMethod::Delete && !r.body.empty());
        switch (r.method) {
            case HttpMethod::Get: curl_easy_setopt(e, CURLOPT_HTTPGET, 1L); break;
            case HttpMethod::Post: curl_easy_setopt(e, CURLOPT_POST, 1L); break;
            case HttpMethod::Put: curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "PUT"); break;
            case HttpMethod::Delete: curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "DELETE"); break;
        }
        if (withBody) {
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(r.body.size()));
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
        }
    }

    void Begin(std::unique_ptr<Transfer> t) {
        t->response.url = t->request.url;
        if (t->state->abortRequested) {
            HttpResponse r = AbortedResponse(t->request.url);
            Finish(std::move(t), std::move(r));
            return;
        }
        t->easy = curl_easy_init();
        Configure(*t);
        if (curl_multi_add_handle(multi, t->easy) != CURLM_OK) {
            HttpResponse r;
            r.url = t->request.url;
            r.error = HttpError::Other;
            r.errorMessage = "cannot start request";
            Finish(std::move(t), std::move(r));
            return;
        }
        HttpRequestState* key = t->state.get();
        active.emplace(key, std::move(t));
    }

    void Finish(std::unique_ptr<Transfer> t, HttpResponse&& r) {
        if (t->easy) {
            curl_multi_remove_handle(multi, t->easy);
            curl_easy_cleanup(t->easy);
            t->easy = nullptr;
        }
        curl_slist_free_all(t->headerList);
        t->headerList = nullptr;
        --inFlight;
        --inFlightEverywhere;
        t->finish(t->state, std::move(r));
    }

    void Completed(CURL* easy, CURLcode code) {
        Transfer* raw = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &raw);
        auto it = active.find(raw->state.get());
        if (it == active.end()) return;
        std::unique_ptr<Transfer> t = std::move(it->second);
        active.erase(it);
        HttpResponse r = std::move(t->response);
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        r.status = int(status);
        r.error = Categorise(code);
        if (t->certificateRefused && r.error != HttpError::None && r.error != HttpError::Aborted)
            r.error = HttpError::TlsCertificate;
        if (r.error != HttpError::None) {
            r.errorMessage = t->tooLarge ? "answer too large"
                                         : (t->errorBuffer[0] ? t->errorBuffer : curl_easy_strerror(code));
            r.body.clear();
        }
        Finish(std::move(t), std::move(r));
    }

    void Run() {
        for (;;) {
            std::deque<std::unique_ptr<Transfer>> adds;
            std::vector<std::shared_ptr<HttpRequestState>> aborts;
            bool stop;
            {
                std::lock_guard lock(channel->mutex);
                adds.swap(channel->adds);
                aborts.swap(channel->aborts);
                stop = channel->stop;
            }
            for (auto& t : adds) Begin(std::move(t));
            for (auto& s : aborts) {
                auto it = active.find(s.get());
                if (it == active.end()) continue;  // finished already; delivery turns it into Aborted
                std::unique_ptr<Transfer> t = std::move(it->second);
                active.erase(it);
                HttpResponse r = AbortedResponse(t->request.url);
                Finish(std::move(t), std::move(r));
            }
            if (stop) break;

            int running = 0;
            curl_multi_perform(multi, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
                if (msg->msg == CURLMSG_DONE) Completed(msg->easy_handle, msg->data.result);
            }
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        // Shutting down: everything still open ends as aborted.
        std::deque<std::unique_ptr<Transfer>> late;
        {
            std::lock_guard lock(channel->mutex);
            late.swap(channel->adds);
        }
        for (auto& t : late) {
            HttpResponse r = AbortedResponse(t->request.url);
            Finish(std::move(t), std::move(r));
        }
        while (!active.empty()) {
            auto it = active.begin();
            std::unique_ptr<Transfer> t = std::move(it->second);
            active.erase(it);
            HttpResponse r = AbortedResponse(t->request.url);
            Finish(std::move(t), std::move(r));
        }
    }
};

// Runs on the main thread: the one place a callback is invoked.
template <typename Result>
static void Deliver(const std::shared_ptr<HttpRequestState>& state, Result& result,
                    const std::function<void(const Result&)>& callback) {
    if (state->delivered) return;
    state->delivered = true;
    if (callback) callback(result);
}

void RequestHandle::Abort() {
    if (!state_ || state_->abortRequested.exchange(true)) return;
    if (state_->requestAbort) state_->requestAbort(state_);
}

bool RequestHandle::Done() const { return state_ && state_->delivered; }

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {}
HttpClient::~HttpClient() = default;

RequestHandle HttpClient::Send(HttpRequest request, Callback done) {
    return impl_->Start(std::move(request), [done = std::move(done)](const std::shared_ptr<HttpRequestState>& state,
                                                                      HttpResponse&& r) {
        MainThread::Post([state, done, r = std::move(r)]() mutable {
            if (state->abortRequested && r.error != HttpError::Aborted) r = AbortedResponse(r.url);
            Deliver<HttpResponse>(state, r, done);
        });
    });
}

RequestHandle HttpClient::SendOnWorker(HttpRequest request, Callback done) {
    return impl_->Start(std::move(request),
                        [done = std::move(done)](const std::shared_ptr<HttpRequestState>&, HttpResponse&& r) {
                            if (done) done(r);
                        });
}

RequestHandle HttpClient::DownloadTexture(std::string url, TextureCallback done, std::chrono::milliseconds timeout) {
    HttpRequest request;
    request.url = std::move(url);
    request.timeout = timeout;
    return impl_->Start(std::move(request), [done = std::move(done)](const std::shared_ptr<HttpRequestState>& state,
                                                                      HttpResponse&& r) {
        TextureResponse result;
        if (r.Succeeded() && !state->abortRequested) result.image = DecodeImage(r.body);
        result.response = std::move(r);
        MainThread::Post([state, done, result = std::move(result)]() mutable {
            if (state->abortRequested && result.response.error != HttpError::Aborted) {
                result.response = AbortedResponse(result.response.url);
                result.image.reset();
            }
            Deliver<TextureResponse>(state, result, done);
        });
    });
}

int HttpClient::InFlight() const { return impl_->inFlight.load(); }
int HttpClient::InFlightInProcess() { return Impl::inFlightEverywhere.load(); }

}  // namespace engine
