#pragma once
// A scripted HTTP server on 127.0.0.1 at an ephemeral port, for the request
// layer. By default every request is answered 200 with an echo of what
// arrived:
//   {"method", "path", "query" (raw), "params" (decoded, in order),
//    "headers" (names lower-cased), "body", "cookies"}
// A path can be scripted with a status, a body, a delay and cookies to set.
// Everything that arrives is also recorded for the test to inspect.
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace nettest {

struct ScriptedReply {
    int status = 200;
    // Sent as is, with the content type below; empty with echo = true sends the echo.
    std::string body;
    bool echo = false;
    std::string contentType = "application/json";
    // Real time the handler waits before it answers (cut short by the server's stop).
    int delayMs = 0;
    // "Set-Cookie" values.
    std::vector<std::string> setCookies;
    // Waits for Release() (or the server's stop) before answering.
    bool hold = false;
};

struct ReceivedRequest {
    std::string method;
    std::string path;
    std::string rawQuery;
    // Keys and values form-decoded ("+" is a space), in arrival order.
    std::vector<std::pair<std::string, std::string>> params;
    std::multimap<std::string, std::string> headers;  // lower-case names
    std::string body;
    std::string cookies;  // the "Cookie" header, "" when none

    std::string Header(const std::string& lowerName) const;
    bool HasHeader(const std::string& lowerName) const { return headers.count(lowerName) > 0; }
};

class TestHttpServer {
public:
    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    // The base address, "http://127.0.0.1:<port>" (no trailing "/").
    std::string BaseUrl() const;
    int port() const { return port_; }

    // Scripts the answer for one path (without query); others echo.
    void Script(const std::string& path, ScriptedReply reply);

    // Lets every held answer go.
    void Release();

    // Everything received so far, and how many requests finished answering.
    std::vector<ReceivedRequest> Received() const;
    size_t ReceivedCount() const;
    size_t AnsweredCount() const;

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable stopCv_;
    bool stopping_ = false;
    bool released_ = false;
    std::map<std::string, ScriptedReply> scripts_;
    std::vector<ReceivedRequest> received_;
    size_t answered_ = 0;
};

// A loopback port with nothing listening: connecting to it is refused.
class RefusingPort {
public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace nettest
