#include "backend/Server.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "backend/AutomatedTestRoutes.h"
#include "backend/AutomatedTests.h"
#include "backend/ContentFiles.h"
#include "backend/Faults.h"
#include "backend/PlayRecords.h"
#include "backend/Service.h"
#include "backend/Sessions.h"
#include "backend/Sweepstakes.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"

namespace backend {
namespace {

// 1 << 20 is 1,048,576 bytes. Limited refuses only what is larger, so a body of exactly this size
// still passes.
constexpr size_t kMaxBody = 1 << 20;
// The TLS listener serves two routes to one bot at a time.
constexpr size_t kTlsWorkers = 16;
// Each open connection holds a worker while it waits for its next request, so
// the pool is sized for many clients at once, not for the cores.
constexpr size_t kWorkers = 128;
// After this many requests on one kept-alive connection the library closes it and the client has
// to connect again, which also gives the worker back to the pool.
constexpr size_t kRequestsPerConnection = 1000;
// The library listens with a backlog of 5: clients connecting together
// overflow it and wait for the kernel to retry their handshake.
constexpr int kListenBacklog = 1024;
// Passed to the library as a C string, so it has to stay null-terminated.
constexpr const char* kJson = "application/json";
// One capture group, so each use in a pattern adds one entry to req.matches, counted from 1. It
// admits no slash, and the library matches a pattern against the whole path:
// "/test/players/abc/experts" therefore never lands on the plain "/test/players/" route.
constexpr const char* kId = "([A-Za-z0-9_-]{1,64})";
// The header by which the game names its title.
constexpr const char* kTitleHeader = "X-Game-Title";

// The single place where a Reply becomes an HTTP answer. It ignores reply.delayMs; a route whose
// reply may carry a delay has to go through Impl::Answer instead.
void Send(httplib::Response& res, const Reply& reply) {
    res.status = reply.status;
    // An empty session means the reply leaves the client's cookie as it is; no header is sent to
    // clear it.
    if (!reply.session.empty()) res.set_header("Set-Cookie", SessionSetCookie(reply.session));
    res.set_content(reply.body, kJson);
}

// The request's session token (from its Cookie headers); "" when none.
std::string Session(const httplib::Request& req) {
    // A request may carry several Cookie headers, and the header map keeps each as its own entry.
    // The first one that yields a non-empty token wins.
    auto range = req.headers.equal_range("Cookie");
    for (auto it = range.first; it != range.second; ++it)
        if (auto token = SessionTokenFromCookies(it->second); !token.empty()) return token;
    return {};
}

bool IsLoopback(const std::string& addr) {
    return addr.rfind("127.", 0) == 0 || addr == "::1" || addr.rfind("::ffff:127.", 0) == 0;
}

// Gives the text for answers that have only a status. Codes without a case of their own fall into
// two groups: 503 reads "server error", 429 reads "request failed".
const char* StatusWords(int status) {
    switch (status) {
        case 400: return "bad request";
        case 403: return "forbidden";
        case 404: return "not found";
        case 405: return "method not allowed";
        case 413: return "request body too large";
        case 414: return "request line too long";
        default: return status >= 500 ? "server error" : "request failed";
    }
}

}  // namespace

// Holds everything the listeners share. Handlers capture a pointer to this object, so it must not
// move and must outlive both listeners; Server keeps it on the heap for its whole life. Members
// are built in the order they are declared and destroyed in reverse, which the notes below rely
// on.
struct Server::Impl {
    Impl(Service& s, ServerOptions o) : service(s), options(std::move(o)) {}

    // Held by reference, so the caller's Service has to outlive the server.
    Service& service;
    ServerOptions options;
    httplib::Server http;
    // Filled in by the socket-options callback during Bind, because the library does not hand out
    // its listening socket. Bind uses it once, to widen the queue.
    socket_t listenSocket = INVALID_SOCKET;
    // Stays empty without test control, since the routes that fill it are then not registered.
    // Both listeners consult it, so a fault on a path applies whichever port the request came in
    // on.
    FaultTable faults;
    Sweepstakes sweepstakes;
    PlayRecords playRecords;
    // Must stay below `service`, from which it is initialised.
    AutomatedTests automatedTests{service};
    // Null until BindAutomationTls succeeds. Declared after automatedTests so that it is destroyed
    // first: its routes refer to that object.
    std::unique_ptr<httplib::SSLServer> tls;
    // Started and joined inside Run. A std::thread destroyed while still joinable ends the
    // process, so no way out of Run may skip the join.
    std::thread tlsThread;

    // Guards `stopping` and pairs with stopSignal. Setting the flag under this lock is what keeps
    // a waiter from testing it, missing the notify and then sleeping on.
    std::mutex stopMutex;
    std::condition_variable stopSignal;
    bool stopping = false;  // guarded by stopMutex, for the delays
    // The same event as `stopping`, but readable without the lock, for Run. Neither flag is ever
    // set back, so a stopped server cannot be run again.
    std::atomic<bool> stopRequested{false};
    // True from the entry of Run to its end, which is wider than the library's own is_running():
    // it also covers the moments before the accept loop is up. Stop depends on that difference.
    std::atomic<bool> running{false};

    // The game's requests as they arrived, for tests that check what was sent.
    static constexpr size_t kJournalSize = 1000;
    // Handlers run on many workers at once; each access to `journal` takes this lock.
    std::mutex journalMutex;
    // Oldest first, at most kJournalSize entries: the 1001st request pushes out the first.
    std::deque<nlohmann::ordered_json> journal;

    // Notes one request as method, path, query and a cleaned body. Paths outside "/api/" and
    // "/facebook/" are skipped, so other routes may share the Api wrapper without filling the
    // journal.
    void Record(const httplib::Request& req) {
        if (req.path.rfind("/api/", 0) != 0 && req.path.rfind("/facebook/", 0) != 0) return;
        // A screenshot form may be far above kMaxBody and is binary, so only its size is kept; a
        // thousand of them held whole would eat the memory.
        std::string body = req.path == AutomatedTests::kScreenshotsPath
                               ? "[a screenshot form of " + std::to_string(req.body.size()) + " bytes]"
                               : WithoutSecrets(req.body);
        // The body is cleaned before the lock is taken, so that parsing a large one does not hold
        // up the other workers.
        std::lock_guard lock(journalMutex);
        if (journal.size() == kJournalSize) journal.pop_front();
        // The query as it was sent, in its own order.
        const size_t mark = req.target.find('?');
        // Cut from the raw target because req.params is sorted by name and already decoded.
        // "/api/x?b=2&a=1" gives "b=2&a=1"; a target without "?" gives "".
        std::string query = mark == std::string::npos ? std::string() : req.target.substr(mark + 1);
        // The size check above works with == because this is the one place that adds, one entry at
        // a time and under the lock.
        journal.push_back({{"method", req.method}, {"path", req.path}, {"query", std::move(query)}, {"body", std::move(body)}});
    }

    // The journal never holds an access token: a token in a body shows as
    // "[kept out]", so tests still see that one was sent.
    static std::string WithoutSecrets(const std::string& body) {
        // The plain text search comes first so that a body naming none of these keys is returned
        // byte for byte, even when it is not JSON; tests then see exactly what was sent.
        if (body.find("purchase_json") != std::string::npos || body.find("signature") != std::string::npos) {
            // The last argument turns parse exceptions off: bad input comes back as a discarded
            // value. ordered_json keeps the keys in the order they were sent.
            auto value = nlohmann::ordered_json::parse(body, nullptr, false);
            // Without an object there is no key to mask, so the whole text is replaced rather than
            // journaled raw.
            if (value.is_discarded() || !value.is_object()) return "[a body naming a receipt, kept out]";
            for (const char* key : {"purchase_json", "signature", "token"})
                if (value.contains(key)) value[key] = "[kept out]";
            // The error handler swaps invalid UTF-8 for the replacement character. The default one
            // throws, and since Record runs ahead of the route, that would turn a journaled
            // request into a 500.
            return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
        }
        // This one search also finds "fb_access_token", which contains the same words, so both
        // places masked below are covered.
        if (body.find("access_token") == std::string::npos) return body;
        auto value = nlohmann::ordered_json::parse(body, nullptr, false);
        if (value.is_discarded() || !value.is_object()) return "[a body naming an access token, kept out]";
        if (value.contains("access_token")) value["access_token"] = "[kept out]";
        // The Facebook token sits one level down: {"user":{"fb_access_token":"abc"}} is journaled
        // as {"user":{"fb_access_token":"[kept out]"}}. The is_object test matters, as "user" may
        // be any JSON type in a body the service has not checked yet.
        if (auto user = value.find("user"); user != value.end() && user->is_object() && user->contains("fb_access_token"))
            (*user)["fb_access_token"] = "[kept out]";
        return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }

    // Copies the entries under the lock and builds the text after releasing it, so a slow dump of
    // a full journal does not block game requests.
    void Journal(httplib::Response& res) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        {
            std::lock_guard lock(journalMutex);
            for (const auto& entry : journal) list.push_back(entry);
        }
        nlohmann::ordered_json out{{"success", true}, {"requests", std::move(list)}};
        Send(res, Reply{200, out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)});
    }

    // A game route; with test control its request joins the journal first.
    template <class F>
    httplib::Server::Handler Api(F f) {
        // Limited is the outer layer, so an oversized body gets its 413 and is not journaled. A
        // request answered by a fault is not journaled either, because faults act before routing.
        // What the service itself refuses does appear.
        return Limited([this, f](const httplib::Request& req, httplib::Response& res) {
            if (options.testControl) Record(req);
            f(req, res);
        });
    }

    // A route's answer, held back first when test control asked for a delay.
    void Answer(httplib::Response& res, const Reply& reply) {
        // The wait happens on the worker thread, after the service has done its work: the change
        // is already made while the client still waits.
        if (reply.delayMs > 0) Delay(reply.delayMs);
        Send(res, reply);
    }

    // Holds a request back; a stop cuts the wait short.
    void Delay(int ms) {
        // The predicate covers spurious wake-ups, and makes the call return at once when the
        // server is already stopping. The worker is occupied for the whole wait.
        std::unique_lock lock(stopMutex);
        stopSignal.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping; });
    }
    // Holds a request until the server stops.
    void Hang() {
        // Gives up its worker only at Stop. Enough hanging requests at once, kWorkers on the plain
        // listener, leave nobody to answer others, not even the route that clears the faults.
        std::unique_lock lock(stopMutex);
        stopSignal.wait(lock, [this] { return stopping; });
    }

    // The listener reads bodies up to the screenshot upload's limit; every
    // other route refuses one above kMaxBody.
    template <class F>
    static httplib::Server::Handler Limited(F f) {
        // The handler keeps its own copy of f, since the wrapper call that made it has long
        // returned when a request arrives. Static, because the check needs nothing from Impl.
        return [f](const httplib::Request& req, httplib::Response& res) {
            if (req.body.size() > kMaxBody && req.path != AutomatedTests::kScreenshotsPath)
                return Send(res, ErrorReply(413, StatusWords(413)));
            f(req, res);
        };
    }

    // Runs before routing on both listeners. Unhandled lets the request go on to its route;
    // Handled means the answer in `res` is final. A hang outranks everything; otherwise the delay
    // comes first and then at most one of status, malformed and drop, in that order. A fault with
    // a 200 ms delay and status 503 waits, then answers 503.
    httplib::Server::HandlerResponse ApplyFault(const httplib::Request& req, httplib::Response& res) {
        // The route that clears faults must always answer.
        if (req.path == "/test/faults") return httplib::Server::HandlerResponse::Unhandled;
        auto fault = faults.Match(req.path);
        if (!fault) return httplib::Server::HandlerResponse::Unhandled;
        if (fault->hang) {
            Hang();
            // Reached only once the server is stopping, so no answer is prepared.
            return httplib::Server::HandlerResponse::Handled;
        }
        if (fault->delayMs > 0) Delay(fault->delayMs);
        if (fault->status) {
            Send(res, ErrorReply(fault->status, "injected fault"));
        } else if (fault->malformed) {
            // The HTTP answer is complete and its length is right, but the JSON breaks off inside
            // "user". This exercises the client's parser, whereas a drop exercises its transport.
            res.status = 200;
            res.set_content(R"({"success": true, "user": {"id": )", kJson);
        } else if (fault->drop) {
            // Promise a full body, send half of it, then hang up.
            auto body = std::make_shared<std::string>(
                R"({"success": true, "note": "this answer is cut off before its end"})");
            res.status = 200;
            // The provider is called while the answer is being written, after this function has
            // returned; the shared_ptr captured by value keeps the text alive until then. The text
            // is 66 bytes, so the header promises 66. The first call, at offset 0, writes 33; the
            // second comes with offset 33 and returns false, which makes the library close the
            // connection.
            res.set_content_provider(body->size(), kJson,
                                     [body](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset > 0) return false;
                                         sink.write(body->data(), body->size() / 2);
                                         return true;
                                     });
        } else {
            // A fault with only a delay ends here: the real route still runs, and its genuine
            // answer is merely late.
            return httplib::Server::HandlerResponse::Unhandled;
        }
        return httplib::Server::HandlerResponse::Handled;
    }

    // Reads one file whole into memory and sends it. A server without a content directory and a
    // path that does not resolve give the same 404.
    void ServeContent(const httplib::Request& req, httplib::Response& res) {
        auto file = options.contentDir.empty() ? std::nullopt
                                               : ResolveContentPath(options.contentDir, req.matches[1].str());
        if (!file) return Send(res, ErrorReply(404, "no such content"));
        std::ifstream in(*file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A file that could not be opened has the fail bit set without the end-of-file bit, hence
        // the 500. Reading through stream-buffer iterators leaves the stream's state good at the
        // end, so an empty file passes and goes out as 200 with an empty body.
        if (!in.good() && !in.eof()) return Send(res, ErrorReply(500, "content could not be read"));
        res.status = 200;
        // The temporary string gives the library a null-terminated type and lives until the call
        // returns. The type has to be worked out from *file here, as the bytes carry no hint of
        // it.
        res.set_content(std::move(bytes), std::string(ContentTypeFor(*file)).c_str());
    }

    // Test-control handlers answer only peers on this machine.
    template <class F>
    httplib::Server::Handler Control(F f) {
        // The address test sits inside Limited, so an oversized body is answered 413 whoever sent
        // it. These requests are not journaled, which keeps a test's own control calls out of the
        // list it reads back.
        return Limited([f](const httplib::Request& req, httplib::Response& res) {
            if (!IsLoopback(req.remote_addr)) return Send(res, ErrorReply(403, "test control is local only"));
            f(req, res);
        });
    }

    // Turns a JSON body into a fault. Nothing is stored unless the body parses and ParseFault
    // accepts it; on a refusal the text ParseFault left in `error` goes back to the test.
    void SetFault(const httplib::Request& req, httplib::Response& res) {
        auto desc = nlohmann::ordered_json::parse(req.body, nullptr, false);
        if (desc.is_discarded()) return Send(res, ErrorReply(400, "malformed JSON body"));
        std::string error;
        auto fault = ParseFault(desc, error);
        if (!fault) return Send(res, ErrorReply(400, error));
        // Logged before the next line, because moving the fault away leaves its path unspecified.
        engine::Log::Info("backend: fault set for " + fault->path);
        faults.Set(std::move(*fault));
        Send(res, Reply{200, R"({"success":true})"});
    }

    // What the request looked like on arrival, for HTTP client tests.
    static void Echo(const httplib::Request& req, httplib::Response& res) {
        // Parameters and headers are multimaps, but a JSON object holds one value per name:
        // "?a=1&a=2" is echoed as {"a":"1"}. A test that needs the repeats should look at
        // "target", which holds the raw text.
        nlohmann::ordered_json query = nlohmann::ordered_json::object(), headers = nlohmann::ordered_json::object();
        for (const auto& [k, v] : req.params)
            if (!query.contains(k)) query[k] = v;
        for (const auto& [k, v] : req.headers)
            if (!headers.contains(k)) headers[k] = v;
        nlohmann::ordered_json echo{{"success", true}, {"method", req.method}, {"path", req.path},
                                    {"target", req.target}, {"query", query},   {"headers", headers},
                                    {"body", req.body}};
        res.status = 200;
        // The echoed body can be any bytes; replacing invalid UTF-8 keeps dump from throwing.
        res.set_content(echo.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace), kJson);
    }

    // Sets one cookie per query parameter; names and values are plain tokens so
    // nothing can be smuggled into the header.
    static void SetCookies(const httplib::Request& req, httplib::Response& res) {
        // Accepts 1 to 256 characters: letters, digits, "_", "-" and "."; a value may also hold
        // "~" and ":". So "b=x:y" is fine, while "x:y=b" and an empty value are refused.
        // Semicolons and line breaks, which would end the cookie or the header, cannot get
        // through.
        auto token = [](const std::string& t, bool name) {
            if (t.empty() || t.size() > 256) return false;
            // unsigned char matters: isalnum is undefined for negative values, which a plain char
            // above 127 may be.
            for (unsigned char ch : t) {
                bool ok = std::isalnum(ch) || ch == '_' || ch == '-' || ch == '.' || (!name && (ch == '~' || ch == ':'));
                if (!ok) return false;
            }
            return true;
        };
        if (req.params.empty()) return Send(res, ErrorReply(400, "name the cookies in the query"));
        // All pairs are checked before any header is set, so a refused request sets no cookies at
        // all.
        for (const auto& [k, v] : req.params)
            if (!token(k, true) || !token(v, false)) return Send(res, ErrorReply(400, "cookie names and values are plain words"));
        // set_header adds instead of replacing, so "?a=1&b=2" yields two Set-Cookie headers, "a=1;
        // Path=/" and "b=2; Path=/".
        for (const auto& [k, v] : req.params) res.set_header("Set-Cookie", k + "=" + v + "; Path=/");
        Send(res, Reply{200, R"({"success":true})"});
    }

    // A user sync of the title its header names; a malformed name is refused.
    template <class F>
    httplib::Server::Handler TitleSync(F f) {
        // Built on Api, so a sync refused for its title is still in the journal. A missing header
        // reads as "" and is let through; f then gets an empty title and has to cope with it.
        return Api([f](const httplib::Request& req, httplib::Response& res) {
            const std::string title = req.get_header_value(kTitleHeader);
            if (!title.empty() && !Service::IsTitleName(title))
                return Send(res, ErrorReply(400, std::string(kTitleHeader) + " must be letters and digits"));
            f(req, res, title);
        });
    }

    // The query's parameters as one JSON object of texts (the first value of each).
    static std::string QueryObject(const httplib::Request& req) {
        // Every value stays text: "?limit=10" becomes {"limit":"10"}, not a number, so the service
        // has to convert it. Without a query the result is an empty object, never an empty string.
        nlohmann::ordered_json query = nlohmann::ordered_json::object();
        for (const auto& [k, v] : req.params)
            if (!query.contains(k)) query[k] = v;
        return engine::Dump(query);
    }

    // A leagues route: the query (GET, DELETE) or the body (POST, PUT) goes to
    // the service as one JSON object.
    void League(const httplib::Request& req, httplib::Response& res) {
        // For GET and DELETE a body sent along is ignored. For the other verbs it is passed on
        // unparsed, so it is up to the service to refuse malformed JSON.
        std::string params = req.body;
        if (req.method == "GET" || req.method == "DELETE") {
            params = QueryObject(req);
        }
        // The captured part keeps its leading slash: "/api/league/clubs/5" arrives at the service
        // as "/clubs/5", together with the method that tells reading from writing.
        Answer(res, service.League(req.method, req.matches[1].str(), params, Session(req)));
    }

    // Registers the routes of the plain listener, once, from the constructor. The library tries
    // the patterns of one method in the order they were added and takes the first that matches, so
    // a fixed path has to precede a pattern that would also match it. Paths that match nothing get
    // a 404, given its JSON body by the error handler.
    void Routes() {
        http.Post("/api/users", TitleSync([this](const httplib::Request& req, httplib::Response& res,
                                                 const std::string& title) {
            Send(res, service.CreateUser(req.body, title));
        }));
        http.Put(std::string("/api/users/") + kId,
                 TitleSync([this](const httplib::Request& req, httplib::Response& res, const std::string& title) {
                     Answer(res, service.UpdateUser(req.matches[1].str(), req.body, false, title, Session(req)));
                 }));
        // PUT and POST end in the same UpdateUser; the flag is the only thing that tells the
        // service which verb was used, so the two must not be swapped.
        http.Post(std::string("/api/users/") + kId,
                  TitleSync([this](const httplib::Request& req, httplib::Response& res, const std::string& title) {
                      Answer(res, service.UpdateUser(req.matches[1].str(), req.body, true, title, Session(req)));
                  }));
        http.Get(std::string("/api/settings/") + kId, Api([this](const httplib::Request& req, httplib::Response& res) {
            Send(res, service.Settings(Session(req), req.matches[1].str(), req.get_param_value("d") == "q7v"));
        }));
        // The debug pages' server test calls.
        http.Post("/api/hacks/remote_notifications", Api([this](const httplib::Request& req, httplib::Response& res) {
                      Send(res, service.RemoteNotificationsHack(Session(req), req.body));
                  }));
        http.Post(std::string("/api/word/resets/") + kId + "/recruits",
                  Api([this](const httplib::Request& req, httplib::Response& res) {
                      Send(res, service.ResetRecruitsHack(Session(req), req.matches[1].str()));
                  }));
        http.Get(std::string("/api/hacks/experiments/") + kId,
                 Api([this](const httplib::Request& req, httplib::Response& res) {
                     Send(res, service.Experiments(Session(req), req.matches[1].str()));
                 }));
        const std::string league = "/api/league(/.*)";
        // One handler serves all four verbs, because League itself looks at req.method.
        auto leagueRoute = Api([this](const httplib::Request& req, httplib::Response& res) { League(req, res); });
        http.Get(league, leagueRoute);
        http.Post(league, leagueRoute);
        http.Put(league, leagueRoute);
        http.Delete(league, leagueRoute);
        http.Post("/api/leaderboards", Api([this](const httplib::Request& req, httplib::Response& res) {
                      Send(res, service.RegisterLeaderboard(Session(req), req.body));
                  }));
        http.Put(std::string("/api/leaderboards/") + kId, Api([this](const httplib::Request& req, httplib::Response& res) {
                     Send(res, service.SyncLeaderboard(Session(req), req.matches[1].str(), req.body));
                 }));
        http.Get(std::string("/api/leaderboards/") + kId, Api([this](const httplib::Request& req, httplib::Response& res) {
                     Send(res, service.LeaderboardRanking(Session(req), req.matches[1].str(), QueryObject(req)));
                 }));
        http.Get(std::string("/api/tournaments/") + kId, Api([this](const httplib::Request& req, httplib::Response& res) {
                     Send(res, service.Tournament(Session(req), req.matches[1].str()));
                 }));
        http.Put(std::string("/api/tournaments/") + kId, Api([this](const httplib::Request& req, httplib::Response& res) {
                     Send(res, service.AddTournamentPoints(Session(req), req.matches[1].str(), req.body));
                 }));
        http.Post(std::string("/api/tournaments/") + kId + "/rewarded",
                  Api([this](const httplib::Request& req, httplib::Response& res) {
                      Send(res, service.TournamentRewarded(Session(req), req.matches[1].str(), req.body));
                  }));
        http.Get("/api/portrait_collections", Api([this](const httplib::Request& req, httplib::Response& res) {
                     Send(res, service.ReadPortraitCollections(Session(req), QueryObject(req)));
                 }));
        http.Put(std::string("/api/portrait_collections/") + kId,
                 Api([this](const httplib::Request& req, httplib::Response& res) {
                     Send(res, service.WritePortraitCollections(Session(req), req.matches[1].str(), req.body));
                 }));
        http.Get("/api/game_events", Api([this](const httplib::Request& req, httplib::Response& res) {
                     Send(res, service.GameEvents(Session(req), QueryObject(req)));
                 }));
        http.Get(std::string("/api/special_categories/") + kId,
                 Api([this](const httplib::Request& req, httplib::Response& res) {
                     Send(res, service.SpecialCategories(Session(req), req.matches[1].str(), QueryObject(req)));
                 }));
        http.Put(std::string("/api/special_categories/") + kId,
                 Api([this](const httplib::Request& req, httplib::Response& res) {
                     Send(res, service.PutSpecialCategory(Session(req), req.matches[1].str(), req.body));
                 }));
        // The event id is 1 to 10 digits, so "/api/game_events/abc" is a 404 before the service
        // sees it. Ten digits can exceed 32 bits, which whoever converts the text must allow for.
        http.Put("/api/game_events/([0-9]{1,10})", Api([this](const httplib::Request& req, httplib::Response& res) {
                     Send(res, service.PutGameEvent(Session(req), req.matches[1].str(), req.body));
                 }));
        // The same "/login" path means four different things below by verb and ending: POST, PUT
        // and DELETE on it go to separate service calls, and "/verification" has its own.
        const std::string imports = std::string("/api/imports/") + kId;
        http.Post(imports + "/login", Api([this](const httplib::Request& req, httplib::Response& res) {
                      Send(res, service.ImportLogin(Session(req), req.matches[1].str(), req.body));
                  }));
        http.Put(imports + "/verification", Api([this](const httplib::Request& req, httplib::Response& res) {
                     Send(res, service.ImportVerify(Session(req), req.matches[1].str(), req.body));
                 }));
        http.Put(imports + "/login", Api([this](const httplib::Request& req, httplib::Response& res) {
                     Send(res, service.ImportDecide(Session(req), req.matches[1].str(), req.body,
                                                    req.get_header_value(kTitleHeader)));
                 }));
        http.Delete(imports + "/login", Api([this](const httplib::Request& req, httplib::Response& res) {
                        Send(res, service.ImportLogout(Session(req), req.matches[1].str()));
                    }));
        http.Post("/api/word/profiles", Api([this](const httplib::Request& req, httplib::Response& res) {
                      Send(res, service.InviteProfile(Session(req), req.body));
                  }));
        http.Get("/api/ambassador_queues", Api([this](const httplib::Request& req, httplib::Response& res) {
                     Send(res, service.AmbassadorQueue(Session(req), QueryObject(req)));
                 }));
        http.Post("/api/recruits", Api([this](const httplib::Request& req, httplib::Response& res) {
                      Send(res, service.Recruit(Session(req), req.body));
                  }));
        http.Get("/api/gdpr", Api([this](const httplib::Request&, httplib::Response& res) { Send(res, service.Gdpr()); }));
        http.Post("/api/gotd", Api([this](const httplib::Request& req, httplib::Response& res) {
                      Send(res, service.GameOfTheDay(Session(req), req.body, req.get_header_value(kTitleHeader)));
                  }));
        // The date is checked by the verse book, so any path segment reaches it.
        http.Get("/api/qotds/([^/]{1,32})", Api([this](const httplib::Request& req, httplib::Response& res) {
                     Send(res, service.DailyVerses(req.matches[1].str(), req.get_param_value("lang")));
                 }));
        http.Get("/api/network_games", Api([this](const httplib::Request& req, httplib::Response& res) {
                     Send(res, service.NetworkGames(Session(req), req.get_header_value(kTitleHeader)));
                 }));
        http.Post(std::string("/api/purchases/") + kId, Api([this](const httplib::Request& req, httplib::Response& res) {
                      Answer(res, service.VerifyPurchase(Session(req), req.matches[1].str(), req.body));
                  }));
        // kId is used twice, so there are two captures: "/api/purchases/p1/t9" gives matches[1]
        // "p1" and matches[2] "t9". The POST route above cannot take this path, as an id holds no
        // slash.
        http.Put(std::string("/api/purchases/") + kId + "/" + kId,
                 Api([this](const httplib::Request& req, httplib::Response& res) {
                     Answer(res, service.MarkPurchaseGranted(Session(req), req.matches[1].str(), req.matches[2].str(),
                                                            req.body));
                 }));
        const std::string subscriptions = std::string("/api/subscriptions/") + kId;
        http.Get(subscriptions, Api([this](const httplib::Request& req, httplib::Response& res) {
                     Answer(res, service.SubscriptionState(Session(req), req.matches[1].str(),
                                                           req.get_param_value("platform"), req.get_param_value("v")));
                 }));
        http.Put(subscriptions, Api([this](const httplib::Request& req, httplib::Response& res) {
                     Answer(res, service.CollectSubscription(Session(req), req.matches[1].str(), req.body));
                 }));
        http.Post(subscriptions, Api([this](const httplib::Request& req, httplib::Response& res) {
                      Answer(res, service.RegisterSubscription(Session(req), req.matches[1].str(), req.body));
                  }));
        http.Post("/facebook/credentials", Api([this](const httplib::Request& req, httplib::Response& res) {
                      Send(res, service.SocialCredentials(Session(req), req.body));
                  }));
        http.Post("/api/errors", Api([this](const httplib::Request& req, httplib::Response& res) {
                      Send(res, service.ErrorReport(Session(req), req.body));
                  }));
        http.Get("/api/words/expert_cards", Api([this](const httplib::Request& req, httplib::Response& res) {
                     Send(res, service.ExpertCollection(Session(req), req.get_param_value("user_id")));
                 }));
        http.Post("/api/words/expert_cards", Api([this](const httplib::Request& req, httplib::Response& res) {
                      Send(res, service.SaveExperts(Session(req), req.body));
                  }));
        http.Put("/api/words/expert_cards/update", Api([this](const httplib::Request& req, httplib::Response& res) {
                     Send(res, service.UpdateExperts(Session(req), req.body));
                 }));
        // Wrapped in Limited rather than Api, so these calls stay out of the request journal; the
        // Sweepstakes object keeps a journal of its own. No session is read here.
        http.Post("/sweepstakes/v1/([a-z]{1,32})", Limited([this](const httplib::Request& req, httplib::Response& res) {
            Send(res, sweepstakes.Handle(req.matches[1].str(), req.body));
        }));
        // Registered with or without test control. The same call is made for the TLS listener, and
        // both work on the one automatedTests object.
        AddAutomatedTestRoutes(http, automatedTests, AutomatedHooks(false));
        // The capture takes the rest of the path, slashes included, and may be empty. Deciding
        // what lies within the content directory is left to ResolveContentPath.
        http.Get("/content/(.*)", [this](const httplib::Request& req, httplib::Response& res) { ServeContent(req, res); });
        // The statistics services: play records keyed by the device, no player session.
        http.Put("/levelgen/", Limited([this](const httplib::Request& req, httplib::Response& res) {
            Send(res, playRecords.AddLevelRecord(req.body));
        }));
        http.Post("/reqlog/", Limited([this](const httplib::Request& req, httplib::Response& res) {
            Send(res, playRecords.AddRequestLog(req.body));
        }));
        // The connectivity probe: any answer at all means the network works. Faults
        // on "/ping" make it fail, answer slowly or hang.
        http.Get("/ping", [](const httplib::Request&, httplib::Response& res) {
            res.status = 200;
            res.set_content("", "text/plain");
        });

        // Everything below exists only under test control. Without it a "/test/..." path is an
        // ordinary 404, so a new control route belongs after this line and inside Control.
        if (!options.testControl) return;
        http.Put("/test/knobs", Control([this](const httplib::Request& req, httplib::Response& res) {
                     Send(res, service.SetKnobs(req.body, req.get_param_value("title")));
                 }));
        http.Post("/test/faults", Control([this](const httplib::Request& req, httplib::Response& res) {
                      SetFault(req, res);
                  }));
        http.Delete("/test/faults", Control([this](const httplib::Request&, httplib::Response& res) {
                        faults.Clear();
                        Send(res, Reply{200, R"({"success":true})"});
                    }));
        http.Get(std::string("/test/players/") + kId, Control([this](const httplib::Request& req, httplib::Response& res) {
                     Send(res, service.ReadPlayer(req.matches[1].str()));
                 }));
        http.Put(std::string("/test/players/") + kId, Control([this](const httplib::Request& req, httplib::Response& res) {
                     Send(res, service.EditPlayer(req.matches[1].str(), req.body));
                 }));
        http.Get(std::string("/test/players/") + kId + "/experts",
                 Control([this](const httplib::Request& req, httplib::Response& res) {
                     Send(res, service.ReadExperts(req.matches[1].str()));
                 }));
        http.Put(std::string("/test/players/") + kId + "/experts",
                 Control([this](const httplib::Request& req, httplib::Response& res) {
                     Send(res, service.WriteExperts(req.matches[1].str(), req.body));
                 }));
        http.Post(std::string("/test/players/") + kId + "/queue",
                  Control([this](const httplib::Request& req, httplib::Response& res) {
                      Send(res, service.QueueForPlayer(req.matches[1].str(), req.body));
                  }));
        http.Put(std::string("/test/players/") + kId + "/tester",
                 Control([this](const httplib::Request& req, httplib::Response& res) {
                     Send(res, service.SetTester(req.matches[1].str(), req.body));
                 }));
        http.Get(std::string("/test/purchases/") + kId, Control([this](const httplib::Request& req, httplib::Response& res) {
                     Send(res, service.ReadPurchases(req.matches[1].str()));
                 }));
        http.Put("/test/special_categories", Control([this](const httplib::Request& req, httplib::Response& res) {
                     Send(res, service.SetSpecialCategories(req.body));
                 }));
        http.Get(std::string("/test/special_categories/") + kId,
                 Control([this](const httplib::Request& req, httplib::Response& res) {
                     Send(res, service.ReadSpecialCategoryCompletions(req.matches[1].str()));
                 }));
        http.Put("/test/game_events", Control([this](const httplib::Request& req, httplib::Response& res) {
                     Send(res, service.SetGameEvents(req.body));
                 }));
        // Two captures, used by the GET and the PUT below: "/test/game_events/12/players/abc"
        // gives "12" and "abc", in the order the service takes them.
        const std::string progress = std::string("/test/game_events/([0-9]{1,10})/players/") + kId;
        http.Get(progress, Control([this](const httplib::Request& req, httplib::Response& res) {
                     Send(res, service.ReadEventProgress(req.matches[1].str(), req.matches[2].str()));
                 }));
        http.Put(progress, Control([this](const httplib::Request& req, httplib::Response& res) {
                     Send(res, service.EditEventProgress(req.matches[1].str(), req.matches[2].str(), req.body));
                 }));
        http.Get("/test/outbox", Control([this](const httplib::Request& req, httplib::Response& res) {
                     Send(res, service.ReadOutbox(req.get_param_value("email")));
                 }));
        http.Put(std::string("/test/tournaments/") + kId,
                 Control([this](const httplib::Request& req, httplib::Response& res) {
                     Send(res, service.ArrangeTournament(req.matches[1].str(), req.body));
                 }));
        http.Put("/test/clock", Control([this](const httplib::Request& req, httplib::Response& res) {
                     Send(res, service.SetTestClock(req.body));
                 }));
        // Before the player route, which would take "economy" for an id.
        http.Put("/test/subscriptions/economy", Control([this](const httplib::Request& req, httplib::Response& res) {
                     Send(res, service.SetSubscriptionEconomy(req.body));
                 }));
        http.Get(std::string("/test/subscriptions/") + kId,
                 Control([this](const httplib::Request& req, httplib::Response& res) {
                     Send(res, service.ReadSubscriptions(req.matches[1].str()));
                 }));
        http.Put(std::string("/test/subscriptions/") + kId,
                 Control([this](const httplib::Request& req, httplib::Response& res) {
                     Send(res, service.EditSubscriptions(req.matches[1].str(), req.body));
                 }));
        http.Put("/test/settings", Control([this](const httplib::Request& req, httplib::Response& res) {
                     Send(res, service.SetSettings(req.body));
                 }));
        http.Put("/test/gdpr", Control([this](const httplib::Request& req, httplib::Response& res) {
                     Send(res, service.SetGdpr(req.body));
                 }));
        // Echo reports the method it saw, so one handler is enough for the four verbs.
        auto echo = Control([](const httplib::Request& req, httplib::Response& res) { Echo(req, res); });
        http.Get("/test/echo", echo);
        http.Post("/test/echo", echo);
        http.Put("/test/echo", echo);
        http.Delete("/test/echo", echo);
        http.Get("/test/cookie", Control([](const httplib::Request& req, httplib::Response& res) { SetCookies(req, res); }));
        http.Put("/test/sync", Control([this](const httplib::Request& req, httplib::Response& res) {
                     Send(res, service.SetSync(req.body));
                 }));
        http.Delete("/test/sessions", Control([this](const httplib::Request&, httplib::Response& res) {
                        Send(res, service.ClearSessions());
                    }));
        http.Post("/test/ambassador_queues", Control([this](const httplib::Request& req, httplib::Response& res) {
                      Send(res, service.QueueAmbassadorClick(req.body));
                  }));
        http.Put("/test/gotd", Control([this](const httplib::Request& req, httplib::Response& res) {
                     Send(res, service.SetGameOfTheDay(req.body));
                 }));
        http.Put("/test/network_games", Control([this](const httplib::Request& req, httplib::Response& res) {
                     Send(res, service.SetNetworkGames(req.body));
                 }));
        http.Get("/test/errors", Control([this](const httplib::Request&, httplib::Response& res) {
                     Send(res, service.ReadErrorReports());
                 }));
        http.Put("/test/sweepstakes", Control([this](const httplib::Request& req, httplib::Response& res) {
                     Send(res, sweepstakes.Control(req.body));
                 }));
        http.Get("/test/sweepstakes", Control([this](const httplib::Request&, httplib::Response& res) {
                     Send(res, sweepstakes.Journal());
                 }));
        http.Post("/test/leagues/rollover", Control([this](const httplib::Request&, httplib::Response& res) {
                      Send(res, service.LeagueRollover());
                  }));
        http.Put("/test/leagues/economy", Control([this](const httplib::Request& req, httplib::Response& res) {
                     Send(res, service.SetLeagueEconomy(req.body));
                 }));
        http.Get(std::string("/test/leagues/clubs/") + kId,
                 Control([this](const httplib::Request& req, httplib::Response& res) {
                     Send(res, service.ReadLeagueClub(req.matches[1].str()));
                 }));
        http.Put(std::string("/test/leagues/clubs/") + kId,
                 Control([this](const httplib::Request& req, httplib::Response& res) {
                     Send(res, service.EditLeagueClub(req.matches[1].str(), req.body));
                 }));
        http.Put(std::string("/test/leagues/memberships/") + kId,
                 Control([this](const httplib::Request& req, httplib::Response& res) {
                     Send(res, service.EditLeagueMembership(req.matches[1].str(), req.body));
                 }));
        http.Get("/test/levelgen", Control([this](const httplib::Request&, httplib::Response& res) {
                     Send(res, playRecords.LevelRecords());
                 }));
        http.Delete("/test/levelgen", Control([this](const httplib::Request&, httplib::Response& res) {
                        playRecords.ClearLevelRecords();
                        Send(res, Reply{200, R"({"success":true})"});
                    }));
        http.Get("/test/reqlog", Control([this](const httplib::Request&, httplib::Response& res) {
                     Send(res, playRecords.RequestLogs());
                 }));
        http.Delete("/test/reqlog", Control([this](const httplib::Request&, httplib::Response& res) {
                        playRecords.ClearRequestLogs();
                        Send(res, Reply{200, R"({"success":true})"});
                    }));
        // With `true` the hooks wrap the routes in Control, so they get the loopback check instead
        // of the journal.
        AddAutomatedTestControl(http, automatedTests, AutomatedHooks(true));
        http.Get("/test/hacks", Control([this](const httplib::Request&, httplib::Response& res) {
                     Send(res, service.ReadHacks());
                 }));
        http.Get("/test/requests", Control([this](const httplib::Request&, httplib::Response& res) { Journal(res); }));
        http.Delete("/test/requests", Control([this](const httplib::Request&, httplib::Response& res) {
                        // The same lock as Record and Journal: game requests may be arriving on
                        // other workers while a test clears the list.
                        std::lock_guard lock(journalMutex);
                        journal.clear();
                        Send(res, Reply{200, R"({"success":true})"});
                    }));
    }

    // Hands the automated-test routes what they need from here without their knowing Impl: how to
    // read a session, how to send a Reply, and which wrapper to put around a handler. `wrap`
    // captures this object, so routes made with it must not outlive it.
    AutomatedTestHooks AutomatedHooks(bool control) {
        AutomatedTestHooks hooks;
        hooks.session = [](const httplib::Request& req) { return Session(req); };
        hooks.send = [](httplib::Response& res, const Reply& reply) { Send(res, reply); };
        if (control) hooks.wrap = [this](httplib::Server::Handler h) { return Control(std::move(h)); };
        else hooks.wrap = [this](httplib::Server::Handler h) { return Api(std::move(h)); };
        return hooks;
    }

    void Hooks() { Hooks(http, kWorkers); }

    // The parameter hides the member of the same name on purpose of use: every setting below lands
    // on the listener passed in, so plain and TLS behave alike apart from their worker count.
    void Hooks(httplib::Server& http, size_t workers) {
        // The screenshot upload's limit; every other route is held to kMaxBody.
        http.set_payload_max_length(AutomatedTests::kMaxScreenshotForm);
        // The library takes ownership of the pool and deletes it when its listen loop ends, so the
        // bare `new` does not leak.
        http.new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
        http.set_keep_alive_max_count(kRequestsPerConnection);
        // An answer goes out as headers, then body: without this the body
        // waits for the client's delayed acknowledgement (about 40 ms a request).
        http.set_tcp_nodelay(true);
        http.set_pre_routing_handler(
            [this](const httplib::Request& req, httplib::Response& res) { return ApplyFault(req, res); });
        // Unknown routes and the library's own refusals still answer JSON.
        http.set_error_handler(httplib::Server::HandlerWithResponse(
            [](const httplib::Request&, httplib::Response& res) {
                // The library calls this for any answer of status 400 or above, including those
                // the routes made themselves. The empty-body test keeps their messages; only a
                // bare status, such as the 404 of an unknown path, gets one from StatusWords.
                if (res.body.empty()) Send(res, ErrorReply(res.status, StatusWords(res.status)));
                return httplib::Server::HandlerResponse::Handled;
            }));
        http.set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr ep) {
            std::string what = "unknown exception";
            try {
                // Rethrowing is the only way to get at the text behind an exception_ptr. Something
                // that is not a std::exception keeps the default wording.
                if (ep) std::rethrow_exception(ep);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            engine::Log::Error("backend: " + req.method + " " + req.path + " failed: " + what);
            // The client learns only that it failed; the exception's text goes to the log, as it
            // may name internals.
            Send(res, ErrorReply(500, "server error"));
        });
        // Paths and statuses only: bodies can hold tokens and device ids.
        http.set_logger([](const httplib::Request& req, const httplib::Response& res) {
            engine::Log::Info("backend: " + req.method + " " + req.path + " " + std::to_string(res.status));
        });
    }
};

// Opens no socket: until Bind has succeeded Run has nothing to listen on. The handlers installed
// here point into impl_, which is why it is built first.
Server::Server(Service& service, ServerOptions options)
    : impl_(std::make_unique<Impl>(service, std::move(options))) {
    impl_->Hooks();
    impl_->Routes();
}

// Asks the listeners to stop but does not wait for Run to return. An owner that has Run on another
// thread must call Stop and join that thread before destroying the server, since Run still uses
// impl_ on its way out.
Server::~Server() { Stop(); }

// Prepares a second listener that serves the automated-test routes only. Returns the bound port,
// or -1 when one is already set up, the certificate or key does not load, or the port is taken.
// Call it before Run, which looks at impl.tls once, at its start.
int Server::BindAutomationTls(int port, const std::string& certFile, const std::string& keyFile) {
    Impl& impl = *impl_;
    if (impl.tls) return -1;
    auto tls = std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str());
    if (!tls->is_valid()) {
        engine::Log::Error("backend: the automation TLS certificate or key could not be loaded");
        return -1;
    }
    impl.Hooks(*tls, kTlsWorkers);
    AddAutomatedTestRoutes(*tls, impl.automatedTests, impl.AutomatedHooks(false));
    // Port 0 lets the system choose a free port, and the return value is then the only way to
    // learn it. A fixed port is returned unchanged on success.
    const int bound = port == 0 ? tls->bind_to_any_port("127.0.0.1") : (tls->bind_to_port("127.0.0.1", port) ? port : -1);
    // Kept only once bound. After a failure the local object is dropped and impl.tls stays null,
    // so the caller may try again with another port.
    if (bound > 0) impl.tls = std::move(tls);
    return bound;
}

// Binds the plain listener and returns its port or -1, with 0 meaning any free port. Run accepts
// the connections; until then they wait in the queue set up here.
int Server::Bind(int port) {
    Impl& impl = *impl_;
    // This callback replaces the library's own, so the defaults have to be applied by hand before
    // the socket is noted. It must be installed before the bind below, which is what calls it.
    impl.http.set_socket_options([&impl](socket_t sock) {
        httplib::default_socket_options(sock);
        impl.listenSocket = sock;
    });
    const int bound = port == 0 ? impl.http.bind_to_any_port("127.0.0.1")
                                : (impl.http.bind_to_port("127.0.0.1", port) ? port : -1);
    // Listening again on a listening socket only widens its queue.
    if (bound > 0 && impl.listenSocket != INVALID_SOCKET && ::listen(impl.listenSocket, kListenBacklog) != 0)
        engine::Log::Warning("backend: the listen queue stays at the library's size");
    return bound;
}

// Blocks until the plain listener ends, then takes the TLS one down with it, so the two always
// finish together. Returns the plain listener's result; a stop that came before the start counts
// as success.
bool Server::Run() {
    // Set before stopRequested is read, while Stop writes stopRequested before it reads `running`.
    // In whichever order the two threads meet, at least one sees the other: Run skips listening,
    // or Stop waits for the loop and ends it.
    impl_->running = true;
    // A local that the thread refers to, which is valid because the thread is joined before this
    // function returns.
    std::atomic<bool> tlsDone{false};
    if (impl_->tls && !impl_->stopRequested)
        impl_->tlsThread = std::thread([tls = impl_->tls.get(), &tlsDone] {
            tls->listen_after_bind();
            tlsDone = true;
        });
    bool ok = impl_->stopRequested ? true : impl_->http.listen_after_bind();
    if (impl_->tlsThread.joinable()) {
        // The library drops a stop that comes before its loop is up.
        while (!tlsDone) {
            // Repeated until the thread reports its end, because a stop sent before the loop is up
            // has no effect. If listening failed at once, tlsDone is already set and no stop is
            // needed.
            if (impl_->tls->is_running()) impl_->tls->stop();
            std::this_thread::yield();
        }
        impl_->tlsThread.join();
    }
    impl_->running = false;
    return ok;
}

// Ends Run and releases held requests. Calling it twice, or without any Run, does no harm: the
// flags just stay set.
void Server::Stop() {
    {
        std::lock_guard lock(impl_->stopMutex);
        impl_->stopping = true;
    }
    // Must come before the listeners are stopped: the library waits for its workers when it shuts
    // down, and one sitting in Hang would otherwise never finish.
    impl_->stopSignal.notify_all();
    impl_->stopRequested = true;
    // A stop that lands while Run is entering the listen loop would be lost by
    // the library; wait for the loop to be up (or Run to have left) first.
    while (impl_->running && !impl_->http.is_running()) std::this_thread::yield();
    impl_->http.stop();
    // This may come too early to take effect, if the TLS loop is still starting; the loop at the
    // end of Run repeats it until the thread is done.
    if (impl_->tls) impl_->tls->stop();
}

}  // namespace backend
