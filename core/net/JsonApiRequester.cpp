#include "core/net/JsonApiRequester.h"
#include "core/app/App.h"

#include <utility>

#include "core/net/NetworkThreadingHandler.h"
#include "core/net/RequestTransport.h"
#include "core/net/ServerHandler.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/net/HostLookup.h"
#include "engine/object/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "services/ServerRequestTracker.h"

namespace harbrook::net {

namespace {

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// One key or value of a form-encoded query: UTF-8 bytes, space as "+".
void AppendFormComponent(std::string& out, std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    for (unsigned char c : text) {
        if (Unreserved(c)) {
            out.push_back(static_cast<char>(c));
        } else if (c == ' ') {
            out.push_back('+');
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
}

// The plain text of a parameter value; wire text, so culture-independent.
std::string ParameterText(const engine::Json& value) {
    switch (value.type()) {
        case engine::Json::value_t::string: return value.get<std::string>();
        case engine::Json::value_t::boolean: return engine::ToString(value.get<bool>());
        case engine::Json::value_t::number_integer: return std::to_string(value.get<long long>());
        case engine::Json::value_t::number_unsigned: return std::to_string(value.get<unsigned long long>());
        case engine::Json::value_t::number_float:
            return engine::ToString(value.get<double>(), {}, engine::Culture::Invariant());
        case engine::Json::value_t::null: return {};
        default: return engine::Dump(value);  // lists (and maps) as their JSON text
    }
}

bool Present(const std::optional<std::string>& text) { return text.has_value() && !text->empty(); }

}  // namespace

std::string HostOf(std::string_view url) {
    size_t begin = url.find("://");
    begin = begin == std::string_view::npos ? 0 : begin + 3;
    size_t end = url.find_first_of("/?#", begin);
    std::string_view authority = url.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
    if (size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    if (!authority.empty() && authority.front() == '[') {
        size_t close = authority.find(']');
        return std::string(authority.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    }
    return std::string(authority.substr(0, authority.find(':')));
}

JsonApiRequester::JsonApiRequester(std::string serverURL, std::function<void()> dequeueHandler_, bool logging_,
                                   std::optional<std::string> adminServerURL_, bool throwExceptions_)
    : ServerURL(std::move(serverURL)),
      adminServerURL(std::move(adminServerURL_)),
      reachabilityHost(HostOf(ServerURL)),
      logging(logging_),
      throwExceptions(throwExceptions_),
      dequeueHandler(std::move(dequeueHandler_)),
      cookieJar(std::make_shared<RequestTransport>()) {}

JsonApiRequester::~JsonApiRequester() = default;

void JsonApiRequester::DoGet(const std::string& uri, JsonCallback onComplete, bool destroy, bool /*immediate*/,
                             const engine::Json* parameters, int timeout) {
    std::string path = parameters ? uri + "?" + ToGetParams(*parameters) : uri;
    DoRequest(path, "GET", nullptr, std::move(onComplete), timeout, destroy, ServerType::GAME_SERVER);
}

void JsonApiRequester::DoPost(const std::string& uri, const engine::Json& body, JsonCallback onComplete, int timeout,
                              bool destroy, bool /*immediate*/, ServerType serverType) {
    DoRequest(uri, "POST", &body, std::move(onComplete), timeout, destroy, serverType);
}

void JsonApiRequester::DoPut(const std::string& uri, const engine::Json& body, JsonCallback onComplete, int timeout,
                             bool destroy, bool /*immediate*/) {
    DoRequest(uri, "PUT", &body, std::move(onComplete), timeout, destroy, ServerType::GAME_SERVER);
}

void JsonApiRequester::DoDelete(const std::string& uri, JsonCallback onComplete, int timeout, bool destroy,
                                bool /*immediate*/, const engine::Json* parameters) {
    std::string path = parameters ? uri + "?" + ToGetParams(*parameters) : uri;
    DoRequest(path, "DELETE", nullptr, std::move(onComplete), timeout, destroy, ServerType::GAME_SERVER);
}

namespace {

// The back-end's "no valid session" answer, as the request layer reports it.
bool SessionRefused(const std::shared_ptr<engine::Json>& answer) {
    return answer && answer->is_object() && answer->value("http_status", 0) == 401;
}

bool IsUsersUri(const std::string& uri) {
    const std::string_view users = ServerHandler::kUsersPath;
    return uri.compare(0, users.size(), users) == 0 &&
           (uri.size() == users.size() || uri[users.size()] == '/' || uri[users.size()] == '?');
}

}  // namespace

void JsonApiRequester::DoRequest(const std::string& uri, const char* requestType, const engine::Json* body,
                                 JsonCallback onComplete, int timeout, bool destroy, ServerType serverType,
                                 bool retryAfterSync) {
    if (ServerHandler* sync = ServerHandler::Existing(); sync && !sync->AllowServerConnection()) return;
    if (retryAfterSync && syncAndRetryWhenRefused && serverType == ServerType::GAME_SERVER && !IsUsersUri(uri)) {
        auto kept = body ? std::make_shared<const engine::Json>(*body) : nullptr;
        onComplete = [uri, method = std::string(requestType), kept, original = std::move(onComplete), timeout,
                      destroy](const std::string& url, const std::shared_ptr<engine::Json>& answer) {
            ServerHandler* sync = ServerHandler::Existing();
            if (!SessionRefused(answer) || !sync) {
                if (original) original(url, answer);
                return;
            }
            sync->SyncThen([=](bool answered) {
                JsonApiRequester* requester = App::ApiRequester();
                if (!answered || !requester) {
                    if (original) original(url, answer);
                    return;
                }
                requester->DoRequest(uri, method.c_str(), kept.get(), original, timeout, destroy,
                                     ServerType::GAME_SERVER, false);
            });
        };
    }
    std::string base;
    if (serverType == ServerType::ADMIN_SERVER) {
        if (!Present(adminServerURL)) {
            engine::Log::Warning("Trying to make an admin API call but admin URL is null");
            return;
        }
        base = *adminServerURL;
    } else {
        base = ServerURL;
    }
    std::shared_ptr<const engine::Json> parameters;
    if (body) parameters = std::make_shared<const engine::Json>(*body);
    // The error tracker sees every answer before the caller does.
    JsonCallback tracked = [callback = std::move(onComplete)](const std::string& url,
                                                              const std::shared_ptr<engine::Json>& answer) {
        ServerRequestTracker::LogDynamicError(answer.get());
        if (callback) callback(url, answer);
    };
    auto request = std::make_shared<JsonRequest>(base + uri, uri, requestType, std::move(parameters),
                                                 std::move(tracked), timeout, destroy, false);
    CopySettings(*request);
    if (oneAtATime && executing) {
        queue.push_back(std::move(request));
        return;
    }
    Launch(std::move(request));
}

void JsonApiRequester::CopySettings(JsonRequest& request) const {
    request.contentType = ContentType;
    request.userAgent = UserAgent;
    request.xUserAgent = XuserAgent;
    request.gameTitle = GameTitle;
    request.cookieJar = cookieJar;
    request.throwExceptionOnRequestFailure = throwExceptions;
    request.responseTracker = responseTracker;
}

void JsonApiRequester::Launch(std::shared_ptr<JsonRequest> request) {
    executing = true;
    engine::GameObject* object = engine::GameObject::Create(request->uri);
    engine::DontDestroyOnLoad(object);
    auto& runner = object->AddComponent<NetworkThreadingHandler>();
    runner.dequeueLogic = dequeueHandler;
    runner.Request = request;
    request->threadHandler = &runner;
}

bool JsonApiRequester::Reachable() const { return engine::HostResolves(reachabilityHost); }

engine::Json JsonApiRequester::GetHashFromQuery(std::string_view query) {
    engine::Json result = engine::Json::object();
    size_t pos = 0;
    while (true) {
        size_t amp = query.find('&', pos);
        std::string_view piece = query.substr(pos, amp == std::string_view::npos ? std::string_view::npos : amp - pos);
        size_t eq = piece.find('=');
        if (eq == std::string_view::npos) {
            engine::Log::Error("JsonApiRequest: Error trying to parse parameters from query string:" +
                               std::string(query));
            return engine::Json::object();
        }
        std::string key(piece.substr(0, eq));
        if (!key.empty() && !result.contains(key)) result[key] = std::string(piece.substr(eq + 1));
        if (amp == std::string_view::npos) break;
        pos = amp + 1;
    }
    return result;
}

std::string JsonApiRequester::ToGetParams(const engine::Json& parameters) {
    std::string out;
    if (!parameters.is_object()) return out;
    bool first = true;
    for (const auto& [key, value] : parameters.items()) {
        if (!first) out.push_back('&');
        first = false;
        AppendFormComponent(out, key);
        out.push_back('=');
        AppendFormComponent(out, ParameterText(value));
    }
    return out;
}

void JsonApiRequester::EnqueueRequest(std::shared_ptr<JsonRequest> request) {
    if (!request) return;
    CopySettings(*request);
    queue.push_back(std::move(request));
}

void JsonApiRequester::Dequeue() {
    if (queue.empty()) {
        executing = false;
        return;
    }
    std::shared_ptr<JsonRequest> next = std::move(queue.front());
    queue.pop_front();
    Launch(std::move(next));
}

}  // namespace harbrook::net
