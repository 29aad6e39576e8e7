// A user-sync answer: the body goes through the request layer's parse (as a
// 200 answer of PUT /api/users/{id}) into the sync handler, which merges it
// into a fresh player, queues its awards and notices, stores the knob
// sections and takes the server clock.
#include <memory>
#include <string>

#include "core/net/JsonRequest.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/Player.h"
#include "engine/json/Json.h"
#include "engine/net/Http.h"
#include "fuzz/support/FuzzGame.h"

namespace {

constexpr const char* kUrl = "http://127.0.0.1:1/api/users/fuzz-player";

// A request whose transport is the fuzzer: the answer is handed straight in.
class AnsweredRequest : public harbrook::net::JsonRequest {
public:
    AnsweredRequest(harbrook::net::JsonCallback done)
        : JsonRequest(kUrl, "/api/users/fuzz-player", "PUT", nullptr, std::move(done), 20, false, false) {}
    void Answer(std::string body) {
        engine::HttpResponse response;
        response.url = url;
        response.status = 200;
        response.body = std::move(body);
        OnTransportDone(response);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hbfuzz::FreshPlayer();
    ServerHandler* handler = ServerHandler::Existing();
    if (!handler) __builtin_trap();
    handler->currentAwards.clear();
    handler->_ParsedMessages.clear();
    auto request = std::make_shared<AnsweredRequest>(
        [handler](const std::string& url, const std::shared_ptr<engine::Json>& answer) {
            handler->OnRequestResponse(url, answer);
        });
    request->Answer(std::string(hbfuzz::Text(data, size)));
    if (!request->IsCompleted()) __builtin_trap();
    request->fireCallback();
    hbfuzz::Step(2);
    return 0;
}
