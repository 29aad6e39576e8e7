#include <thread>
#include "tests/core/net/TestHttpServer.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <stdexcept>

#include "engine/crypto/Encoding.h"
#include "engine/json/Json.h"

namespace nettest {

namespace {

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::vector<std::pair<std::string, std::string>> DecodeQuery(const std::string& query) {
    std::vector<std::pair<std::string, std::string>> out;
    if (query.empty()) return out;
    size_t pos = 0;
    for (;;) {
        size_t amp = query.find('&', pos);
        std::string piece = query.substr(pos, amp == std::string::npos ? std::string::npos : amp - pos);
        size_t eq = piece.find('=');
        std::string key = piece.substr(0, eq);
        std::string value = eq == std::string::npos ? std::string() : piece.substr(eq + 1);
        out.emplace_back(engine::Encoding::UrlUnescape(key, true), engine::Encoding::UrlUnescape(value, true));
        if (amp == std::string::npos) break;
        pos = amp + 1;
    }
    return out;
}

engine::Json Echo(const ReceivedRequest& r) {
    engine::Json echo = engine::Json::object();
    echo["method"] = r.method;
    echo["path"] = r.path;
    echo["query"] = r.rawQuery;
    engine::Json params = engine::Json::object();
    for (const auto& [k, v] : r.params) params[k] = v;
    echo["params"] = params;
    engine::Json headers = engine::Json::object();
    for (const auto& [k, v] : r.headers) headers[k] = v;
    echo["headers"] = headers;
    echo["body"] = r.body;
    echo["cookies"] = r.cookies;
    return echo;
}

}  // namespace

std::string ReceivedRequest::Header(const std::string& lowerName) const {
    auto it = headers.find(lowerName);
    return it == headers.end() ? std::string() : it->second;
}

TestHttpServer::TestHttpServer() : server_(std::make_unique<httplib::Server>()) {
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        ReceivedRequest r;
        r.method = req.method;
        const std::string& target = req.target;
        const size_t q = target.find('?');
        r.path = target.substr(0, q);
        r.rawQuery = q == std::string::npos ? std::string() : target.substr(q + 1);
        r.params = DecodeQuery(r.rawQuery);
        for (const auto& [k, v] : req.headers) r.headers.emplace(Lower(k), v);
        r.body = req.body;
        r.cookies = r.Header("cookie");

        ScriptedReply reply;
        reply.echo = true;
        {
            std::lock_guard lock(mutex_);
            received_.push_back(r);
            if (auto it = scripts_.find(r.path); it != scripts_.end()) reply = it->second;
        }
        if (reply.delayMs > 0) {
            std::unique_lock lock(mutex_);
            stopCv_.wait_for(lock, std::chrono::milliseconds(reply.delayMs), [this] { return stopping_; });
        }
        if (reply.hold) {
            std::unique_lock lock(mutex_);
            stopCv_.wait(lock, [this] { return stopping_ || released_; });
        }
        for (const auto& c : reply.setCookies) res.headers.emplace("Set-Cookie", c);
        res.status = reply.status;
        if (reply.echo && reply.body.empty())
            res.set_content(engine::Dump(Echo(r)), "application/json");
        else
            res.set_content(reply.body, reply.contentType.c_str());
        std::lock_guard lock(mutex_);
        ++answered_;
    };
    server_->Get(".*", handler);
    server_->Post(".*", handler);
    server_->Put(".*", handler);
    server_->Delete(".*", handler);
    // Enough workers that kept-alive connections never hold up new requests.
    server_->new_task_queue = [] { return new httplib::ThreadPool(32); };
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("cannot bind the test server");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // A stop before the listen loop is up would be lost and the join would
    // hang, so the server counts as started only once it is listening.
    while (!server_->is_running()) std::this_thread::yield();
}

TestHttpServer::~TestHttpServer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopCv_.notify_all();
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

std::string TestHttpServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

void TestHttpServer::Script(const std::string& path, ScriptedReply reply) {
    std::lock_guard lock(mutex_);
    scripts_[path] = std::move(reply);
}

void TestHttpServer::Release() {
    {
        std::lock_guard lock(mutex_);
        released_ = true;
    }
    stopCv_.notify_all();
}

std::vector<ReceivedRequest> TestHttpServer::Received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

size_t TestHttpServer::ReceivedCount() const {
    std::lock_guard lock(mutex_);
    return received_.size();
}

size_t TestHttpServer::AnsweredCount() const {
    std::lock_guard lock(mutex_);
    return answered_;
}

RefusingPort::RefusingPort() {
    // Bound but never listening: connections to it are refused.
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
        throw std::runtime_error("cannot bind a port");
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
}

RefusingPort::~RefusingPort() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace nettest
