/*
 * Runs HttpClient against a local test server and checks answers, failure categories, cookies,
 * aborts, certificate checks and multipart uploads. A request is worked on by a worker thread,
 * which queues its result for the main thread; the callback runs when that queue is drained. Tests
 * therefore pump the main thread, usually through SendAndWait, or watch the queue themselves when
 * the moment of delivery matters. Server handlers run on threads of their own, so whatever they
 * share with a test is atomic or locked.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <openssl/pem.h>
#include <openssl/x509.h>

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>

#include "TestServer.h"
#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/crypto/Encoding.h"
#include "engine/net/HttpClient.h"
#include "engine/net/MultipartForm.h"
#include "engine/net/PumpMainThread.h"

using namespace engine;
using nettest::TestServer;
using json = nlohmann::json;

namespace {

// Sets up the server with its routes and one client per test. Most requests go to /echo, which
// answers with a JSON account of what it received, so a test can check what really went over the
// wire.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // The test's thread becomes the main thread. The queue is emptied because it outlives a
        // test: a leftover entry would spoil the tests that expect Pending() to be exactly 1.
        MainThread::Bind();
        MainThread::Clear();
        mainId_ = std::this_thread::get_id();
        auto& s = server_.server();
        auto echo = [](const httplib::Request& req, httplib::Response& res) {
            json params = json::object();
            // A parameter that appears more than once keeps the last value, since each one
            // overwrites the entry of the same name.
            for (const auto& [k, v] : req.params) params[k] = v;
            json out = {{"method", req.method},
                        {"path", req.path},
                        {"params", params},
                        {"user_agent", req.get_header_value("User-Agent")},
                        {"x_user_agent", req.get_header_value("X-User-Agent")},
                        {"content_type", req.get_header_value("Content-Type")},
                        {"cookie", req.get_header_value("Cookie")},
                        {"body", req.body}};
            res.set_content(out.dump(), "application/json");
        };
        s.Get("/echo", echo);
        s.Post("/echo", echo);
        s.Put("/echo", echo);
        s.Delete("/echo", echo);
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Holds the answer back until the server is released, so a request here stays in
            // flight for as long as a test needs it to.
            server_.WaitForRelease();
            res.set_content("late", "text/plain");
        });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("{\"error\":\"nope\"}", "application/json");
        });
        s.Get("/drop", [](const httplib::Request&, httplib::Response& res) {
            // Announces 4096 bytes but sends 14. The client can tell the answer is cut short
            // because the announced length is not reached.
            res.set_content_provider(4096, "text/plain", [](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset > 0) return false;  // cut the connection after the first part
                sink.write("partial answer", 14);
                return true;
            });
        });
        s.Get("/login", [](const httplib::Request&, httplib::Response& res) {
            // Path=/ makes the cookie apply to /echo too, where the tests look for it.
            res.set_header("Set-Cookie", "session=s3cr3t; Path=/");
            res.set_content("ok", "text/plain");
        });
        s.Get("/redir", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/echo?via=redir"); });
        // Redirects out of HTTP to a local file, which the client has to refuse even though the
        // first address was fine.
        s.Get("/redir-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/passwd");
        });
        // Started last, once all the shared routes are in place.
        server_.Start();
    }

    // Sends and pumps until the callback ran; checks it ran once, on the main thread.
    HttpResponse SendAndWait(HttpClient& client, HttpRequest request) {
        // The callback fills these locals through references, so the function has to pump until it
        // has run. The response is copied because it is still needed after the callback returns.
        HttpResponse out;
        int calls = 0;
        client.Send(std::move(request), [&](const HttpResponse& r) {
            EXPECT_EQ(std::this_thread::get_id(), mainId_);
            ++calls;
            out = r;
        });
        EXPECT_TRUE(PumpMainThreadUntil([&] { return calls > 0; }));
        // The condition never holds, so this simply pumps for 5 ms more. A callback delivered
        // twice would show up here and fail the count.
        PumpMainThreadUntil([] { return false; }, std::chrono::milliseconds(5));
        EXPECT_EQ(calls, 1);
        return out;
    }

    HttpResponse Get(const std::string& url, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        HttpRequest r;
        r.url = url;
        r.timeout = timeout;
        return SendAndWait(client_, r);
    }

    // Members are destroyed in reverse order, so the client goes first and gives up its requests
    // while the server still exists. Requests sent through client_ within a test share its
    // cookies.
    TestServer server_;
    HttpClient client_;
    std::thread::id mainId_;
};

}  // namespace

TEST_F(HttpClientTest, GetSendsEscapedQueryAndHeaders) {
    HttpRequest r;
    // Unescaped, the & and = inside the first value would split it into two parameters. The second
    // value checks that text beyond ASCII survives as well.
    r.url = server_.Url("/echo?a=" + Encoding::UrlEscape("x y&z=1") + "&b=" + Encoding::UrlEscape("é"));
    r.headers = {{"User-Agent", "Harbrook/1.0 (test)"}, {"X-User-Agent", "xua-7"}};
    HttpResponse res = SendAndWait(client_, r);
    ASSERT_TRUE(res.Succeeded()) << res.errorMessage;
    EXPECT_EQ(res.status, 200);
    EXPECT_EQ(res.url, r.url);
    // Asked for in lower case although the server sets "Content-Type": the lookup ignores case.
    EXPECT_EQ(res.Header("content-type").value_or(""), "application/json");
    json body = json::parse(res.body);
    EXPECT_EQ(body["method"], "GET");
    EXPECT_EQ(body["params"]["a"], "x y&z=1");
    EXPECT_EQ(body["params"]["b"], "é");
    EXPECT_EQ(body["user_agent"], "Harbrook/1.0 (test)");
    EXPECT_EQ(body["x_user_agent"], "xua-7");
}

TEST_F(HttpClientTest, BodyVerbsRoundTripJson) {
    const json sent = {{"user", {{"id", 7}, {"name", "Ana Lopez"}, {"tags", {"a", "b"}}}}, {"_method", "PUT"}};
    struct Case {
        HttpMethod method;
        std::string body;
    } cases[] = {
        {HttpMethod::Post, sent.dump()},
        {HttpMethod::Put, sent.dump()},
        {HttpMethod::Delete, sent.dump()},
        {HttpMethod::Post, json{{"big", std::string(1 << 20, 'q')}}.dump()},  // past any small-body path
        {HttpMethod::Put, ""},
    };
    // The cases cover a body on DELETE, one of a little over 1 MB and an empty one. Each has to
    // arrive byte for byte.
    for (const auto& c : cases) {
        HttpRequest r;
        r.method = c.method;
        r.url = server_.Url("/echo");
        r.headers = {{"Content-Type", "application/json; charset=utf-8"}};
        r.body = c.body;
        HttpResponse res = SendAndWait(client_, r);
        ASSERT_TRUE(res.Succeeded()) << ToString(c.method) << ": " << res.errorMessage;
        json body = json::parse(res.body);
        // ToString must therefore give the method as it is written on the wire, such as "POST".
        EXPECT_EQ(body["method"], ToString(c.method));
        EXPECT_EQ(body["body"], c.body) << ToString(c.method);
        EXPECT_EQ(body["content_type"], "application/json; charset=utf-8");
    }
}

TEST_F(HttpClientTest, TransportFailuresReportTheirCategory) {
    // Keeps a port that refuses connections for the whole test, since the address below is built
    // from it.
    nettest::RefusingPort refusing;
    struct Case {
        std::string url;
        std::chrono::milliseconds timeout;
        HttpError expected;
    } cases[] = {
        {server_.Url("/slow"), std::chrono::milliseconds(200), HttpError::Timeout},
        {"http://127.0.0.1:" + std::to_string(refusing.port()) + "/", std::chrono::seconds(10), HttpError::ConnectFailed},
        {"http://name.invalid/", std::chrono::seconds(10), HttpError::NameNotResolved},
        {server_.Url("/drop"), std::chrono::seconds(10), HttpError::ConnectionClosed},
        {server_.Url("/redir-file"), std::chrono::seconds(10), HttpError::Protocol},
        {"file:///etc/passwd", std::chrono::seconds(10), HttpError::Protocol},
    };
    // /slow is the one case with a short limit, 200 ms, and is meant to run into it; the 10 s of
    // the others are there so that a timeout does not hide the real cause. The .invalid domain is
    // reserved and does not resolve. A file address is refused alike when asked for directly and
    // when reached through a redirect.
    for (const auto& c : cases) {
        HttpResponse res = Get(c.url, c.timeout);
        EXPECT_EQ(res.error, c.expected) << c.url << ": " << ToString(res.error) << " " << res.errorMessage;
        EXPECT_FALSE(res.Succeeded());
        // Matters most for /drop, where 14 bytes did arrive before the connection closed.
        EXPECT_TRUE(res.body.empty()) << c.url << " must not deliver a partial body";
        EXPECT_FALSE(res.errorMessage.empty());
    }
}

TEST_F(HttpClientTest, ErrorStatusIsReportedButNotSuccess) {
    HttpResponse res = Get(server_.Url("/missing"));
    // The two checks answer different questions: TransportOk says that an answer came back,
    // Succeeded also needs a good status. A 404 passes the first and fails the second.
    EXPECT_TRUE(res.TransportOk());
    EXPECT_EQ(res.status, 404);
    EXPECT_FALSE(res.Succeeded());
}

TEST_F(HttpClientTest, RedirectsAreFollowedOverHttp) {
    HttpResponse res = Get(server_.Url("/redir"));
    ASSERT_TRUE(res.Succeeded()) << res.errorMessage;
    EXPECT_EQ(json::parse(res.body)["params"]["via"], "redir");
    EXPECT_FALSE(res.Header("Location").has_value()) << "headers are those of the final answer";
}

TEST_F(HttpClientTest, UntrustedCertificateIsRefused) {
    TestServer tls{TestServer::SelfSigned{}};
    tls.server().Get("/", [](const httplib::Request&, httplib::Response& res) { res.set_content("secret", "text/plain"); });
    tls.Start();
    // The request carries no certificateCheck, so the ordinary verification applies and rejects a
    // certificate that signs itself.
    HttpResponse res = Get(tls.Url("/"));
    EXPECT_EQ(res.error, HttpError::TlsCertificate) << ToString(res.error) << " " << res.errorMessage;
    EXPECT_TRUE(res.body.empty());
}

TEST_F(HttpClientTest, CookiesSetByOneAnswerGoOutWithTheNextRequest) {
    // The starting point: without this, a cookie seen later might not have come from /login.
    EXPECT_EQ(json::parse(Get(server_.Url("/echo")).body)["cookie"], "");
    ASSERT_TRUE(Get(server_.Url("/login")).Succeeded());
    EXPECT_EQ(json::parse(Get(server_.Url("/echo")).body)["cookie"], "session=s3cr3t");
    // Cookies are not tied to the method; a POST carries the one a GET brought in.
    HttpRequest post;
    post.method = HttpMethod::Post;
    post.url = server_.Url("/echo");
    EXPECT_EQ(json::parse(SendAndWait(client_, post).body)["cookie"], "session=s3cr3t");

    HttpClient other;  // a separate jar
    HttpRequest r;
    r.url = server_.Url("/echo");
    EXPECT_EQ(json::parse(SendAndWait(other, r).body)["cookie"], "");
}

TEST_F(HttpClientTest, CallbackWaitsForTheMainThreadDrain) {
    // Atomic so that the count could still be read properly if the callback wrongly ran on the
    // worker.
    std::atomic<int> calls{0};
    HttpRequest r;
    r.url = server_.Url("/echo");
    RequestHandle h = client_.Send(r, [&](const HttpResponse&) {
        EXPECT_EQ(std::this_thread::get_id(), mainId_);
        ++calls;
    });
    // Wait for the worker to hand the answer over, without draining.
    for (int i = 0; i < 10000 && MainThread::Pending() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The answer has arrived but sits in the queue. Until the drain below runs the callback, the
    // count stays 0 and the handle is not done: Done means delivered, not received.
    ASSERT_EQ(MainThread::Pending(), 1);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(h.Done());
    MainThread::Drain();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(h.Done());
}

TEST_F(HttpClientTest, ConcurrentRequestsKeepTheirOwnAnswers) {
    constexpr int kCount = 24;
    std::vector<std::string> got(kCount);
    // A plain int is enough, because the callbacks run one after another on the main thread.
    int done = 0;
    for (int i = 0; i < kCount; ++i) {
        HttpRequest r;
        r.url = server_.Url("/echo?i=" + std::to_string(i));
        // i is captured by value: each callback must keep its own index, while the loop variable
        // has moved on by the time it runs.
        client_.Send(r, [&, i](const HttpResponse& res) {
            EXPECT_EQ(std::this_thread::get_id(), mainId_);
            got[i] = json::parse(res.body)["params"]["i"];
            ++done;
        });
    }
    ASSERT_TRUE(PumpMainThreadUntil([&] { return done == kCount; }));
    for (int i = 0; i < kCount; ++i) EXPECT_EQ(got[i], std::to_string(i));
    // Delivered requests no longer count as in flight.
    EXPECT_EQ(client_.InFlight(), 0);
}

TEST_F(HttpClientTest, AbortEndsAnInFlightRequestOnce) {
    std::vector<HttpResponse> got;
    HttpRequest r;
    r.url = server_.Url("/slow");
    RequestHandle h = client_.Send(r, [&](const HttpResponse& res) { got.push_back(res); });
    // The server is still holding the answer, so the abort alone ends this request. The second
    // call must not cause a second callback.
    h.Abort();
    h.Abort();
    // Abort does not call back on the spot. Its result travels through the main thread queue like
    // any other, so it has to be pumped for.
    ASSERT_TRUE(PumpMainThreadUntil([&] { return !got.empty(); }));
    PumpMainThreadUntil([] { return false; }, std::chrono::milliseconds(20));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].error, HttpError::Aborted);
    EXPECT_TRUE(h.Done());
    EXPECT_EQ(client_.InFlight(), 0);
    h.Abort();  // after delivery: nothing happens
    MainThread::Drain();
    EXPECT_EQ(got.size(), 1u);
}

TEST_F(HttpClientTest, AbortAfterTheAnswerArrivedStillDeliversAborted) {
    std::vector<HttpResponse> got;
    HttpRequest r;
    r.url = server_.Url("/echo");
    RequestHandle h = client_.Send(r, [&](const HttpResponse& res) { got.push_back(res); });
    for (int i = 0; i < 10000 && MainThread::Pending() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The successful answer is already queued at this point. The abort still wins: the callback
    // gets Aborted and an empty body in its place.
    ASSERT_EQ(MainThread::Pending(), 1);
    h.Abort();
    PumpMainThreadUntil([&] { return !got.empty(); });
    // Pumps a little longer to catch the original answer being delivered as well.
    PumpMainThreadUntil([] { return false; }, std::chrono::milliseconds(20));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].error, HttpError::Aborted);
    EXPECT_TRUE(got[0].body.empty());
}

TEST_F(HttpClientTest, DestroyingTheClientAbortsWhatIsInFlight) {
    auto client = std::make_unique<HttpClient>();
    std::vector<HttpError> got;
    HttpRequest r;
    r.url = server_.Url("/slow");
    r.timeout = std::chrono::seconds(30);
    // The callbacks refer to got, which lives on after the client is gone, because they run later
    // than its destruction.
    for (int i = 0; i < 3; ++i) client->Send(r, [&](const HttpResponse& res) { got.push_back(res.error); });
    client.reset();  // must not wait for the slow server
    // All three requests still get their callback, from the queue and without a client. The 5 s
    // allowed here are well below the 30 s timeout, so waiting for the requests to expire would
    // fail the test.
    ASSERT_TRUE(PumpMainThreadUntil([&] { return got.size() == 3; }, std::chrono::seconds(5)));
    for (HttpError e : got) EXPECT_EQ(e, HttpError::Aborted);
}

namespace {

// The DER form of the PEM certificate a test server presents.
std::string CertificateDer(const std::filesystem::path& pem) {
    // A file that cannot be opened or parsed gives an empty string, which the caller has to check
    // for: comparing two empty strings would pass without proving a thing.
    FILE* f = std::fopen(pem.c_str(), "r");
    if (!f) return {};
    X509* cert = PEM_read_X509(f, nullptr, nullptr, nullptr);
    // Closed before the result is looked at, so both outcomes release the file.
    std::fclose(f);
    if (!cert) return {};
    unsigned char* out = nullptr;
    // Given a null pointer, OpenSSL allocates the buffer itself and returns its length, or a
    // negative number on failure, which the next line turns into an empty string. The buffer must
    // go back through OPENSSL_free.
    const int n = i2d_X509(cert, &out);
    std::string der(reinterpret_cast<char*>(out), size_t(std::max(n, 0)));
    OPENSSL_free(out);
    X509_free(cert);
    return der;
}

}  // namespace

TEST_F(HttpClientTest, ACertificateCheckDecidesTrustForItsOwnRequestOnly) {
    TestServer tls{TestServer::SelfSigned{}};
    // Counts the requests that got as far as the handler. It is raised on a server thread and read
    // on the test's thread.
    std::atomic<int> served{0};
    tls.server().Get("/", [&](const httplib::Request&, httplib::Response& res) {
        ++served;
        res.set_content("pinned", "text/plain");
    });
    tls.Start();
    const std::string expected = CertificateDer(tls.CertificateFile());
    ASSERT_FALSE(expected.empty());

    // Accepted: the self-signed server answers, and the check saw its leaf.
    auto seen = std::make_shared<std::string>();
    // Shared pointers captured by value, because the check runs on the worker and its storage must
    // last as long as the request does. The checks further down read them after the callback, when
    // the worker has written its values.
    auto checkThread = std::make_shared<std::thread::id>();
    HttpRequest accepted;
    accepted.url = tls.Url("/");
    accepted.certificateCheck = [seen, checkThread](const std::string& der) {
        *seen = der;
        *checkThread = std::this_thread::get_id();
        return true;
    };
    HttpResponse ok = SendAndWait(client_, accepted);
    ASSERT_TRUE(ok.Succeeded()) << ToString(ok.error) << " " << ok.errorMessage;
    EXPECT_EQ(ok.body, "pinned");
    EXPECT_EQ(*seen, expected);
    EXPECT_NE(*checkThread, mainId_) << "the check runs on the worker";
    EXPECT_EQ(served.load(), 1);

    // Right after, a request without a check gets full verification: it
    // reuses neither the accepted connection nor its TLS session.
    HttpResponse plain = Get(tls.Url("/"));
    // The acceptance above belonged to that one request. Sharing its connection would let this one
    // through without any verification.
    EXPECT_EQ(plain.error, HttpError::TlsCertificate) << ToString(plain.error) << " " << plain.errorMessage;
    EXPECT_TRUE(plain.body.empty());

    // Refused: nothing reaches the server.
    for (const bool throws : {false, true}) {
        HttpRequest refused;
        refused.url = tls.Url("/");
        refused.certificateCheck = [throws](const std::string&) -> bool {
            // An exception out of the check counts as a refusal and must not escape from the
            // worker.
            if (throws) throw std::runtime_error("broken check");
            return false;
        };
        HttpResponse no = SendAndWait(client_, refused);
        EXPECT_EQ(no.error, HttpError::TlsCertificate) << throws << " " << ToString(no.error) << " " << no.errorMessage;
        EXPECT_TRUE(no.body.empty());
    }
    // Still 1: neither the request without a check nor the two refused ones reached the handler,
    // so they were stopped before any HTTP was exchanged.
    EXPECT_EQ(served.load(), 1);

    // A second accepted request opens its own connection and is checked again.
    *seen = "";
    ASSERT_TRUE(SendAndWait(client_, accepted).Succeeded());
    // The string was emptied beforehand, so it matches again only if the check really ran a second
    // time.
    EXPECT_EQ(*seen, expected);
}

TEST_F(HttpClientTest, AMultipartFormArrivesAsItsFieldsAndFile) {
    // Filled by the handler on a server thread and read by the test, hence the mutex. Both sides
    // share ownership, so it outlasts whichever finishes first.
    struct Received {
        std::mutex m;
        std::map<std::string, std::string> fields;
        std::string fileName, contentType, fileBytes, fileField, requestType;
    };
    auto got = std::make_shared<Received>();
    server_.server().Post("/form", [got](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard hold(got->m);
        got->requestType = req.get_header_value("Content-Type");
        for (const auto& [name, part] : req.files) {
            // The server lists plain fields and files together; a part without a file name is
            // taken as a field.
            if (part.filename.empty()) {
                got->fields[name] = part.content;
            } else {
                got->fileField = name;
                got->fileName = part.filename;
                got->contentType = part.content_type;
                got->fileBytes = part.content;
            }
        }
        res.set_content("ok", "text/plain");
    });
    // Bytes with NULs, line breaks and boundary-like dashes.
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    // The length is passed because the text begins with a NUL, where a plain string literal would
    // be taken to end.
    bytes += std::string("\0\r\n--\r\n--x", 10);
    // Steps of 31 go through all 256 byte values, as 31 and 256 have no common factor, and 5000
    // bytes repeat that many times.
    for (int i = 0; i < 5000; ++i) bytes.push_back(char(i * 31));

    MultipartForm form;
    ASSERT_TRUE(form.AddField("actionTimestamp", "1767000000"));
    // Line breaks are fine in a value, which sits in the part's body. It is names that must not
    // contain them.
    ASSERT_TRUE(form.AddField("note", "two\r\nlines"));
    ASSERT_TRUE(form.AddFile("fileUpload", "1767000000.png", "image/png", bytes));
    // Quotes or line breaks in a name would rewrite the part's headers.
    EXPECT_FALSE(form.AddField("a\"b", "x"));
    EXPECT_FALSE(form.AddFile("f", "x\r\nContent-Type: text/html", "image/png", "y"));
    EXPECT_FALSE(form.AddField("", "x"));
    // The header names the boundary that the body is divided by, so the two have to be taken from
    // the form in the same state.
    EXPECT_EQ(form.ContentType(), "multipart/form-data; boundary=" + form.Boundary());
    // A refused part leaves nothing behind, not even the start of its headers.
    EXPECT_EQ(form.Body().find("a\"b"), std::string::npos);
    EXPECT_EQ(form.Body().find("text/html"), std::string::npos);

    HttpRequest post;
    post.method = HttpMethod::Post;
    post.url = server_.Url("/form");
    // Read after the last part was added, because adding one can change the boundary.
    post.headers = {{"Content-Type", form.ContentType()}};
    post.body = form.Body();
    ASSERT_TRUE(SendAndWait(client_, post).Succeeded());
    std::lock_guard hold(got->m);
    EXPECT_EQ(got->requestType, form.ContentType());
    // Two accepted fields; the refused ones did not arrive under any name.
    EXPECT_EQ(got->fields.size(), 2u);
    EXPECT_EQ(got->fields["actionTimestamp"], "1767000000");
    EXPECT_EQ(got->fields["note"], "two\r\nlines");
    EXPECT_EQ(got->fileField, "fileUpload");
    EXPECT_EQ(got->fileName, "1767000000.png");
    EXPECT_EQ(got->contentType, "image/png");
    EXPECT_EQ(got->fileBytes, bytes);

    // Two forms get different boundaries, and a boundary never occurs in a part.
    MultipartForm other;
    EXPECT_NE(other.Boundary(), form.Boundary());
    // Plants the form's current boundary inside a value, where it would cut the part in two.
    const std::string sneaky = "before--" + other.Boundary() + "after";
    ASSERT_TRUE(other.AddField("x", sneaky));
    // The value is accepted as it is and the form moves to a new boundary instead. A boundary read
    // before a later AddField may therefore be out of date.
    EXPECT_EQ(sneaky.find(other.Boundary()), std::string::npos);
}
