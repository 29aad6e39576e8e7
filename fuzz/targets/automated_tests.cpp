// The QA bot's reports as a tester sends them: the first byte picks an event
// batch (the rest is its body) or a screenshot (the rest is its file). Every
// answer is a JSON object, 200 or a refusal, and a refusal keeps nothing.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "backend/AutomatedTests.h"
#include "backend/Service.h"
#include "fuzz/support/FuzzInput.h"

namespace {

struct Tester {
    backend::Service service{":memory:"};
    std::unique_ptr<backend::AutomatedTests> tests;
    std::string id, session;
};

size_t Listed(const backend::Reply& reply, const char* key) {
    const auto answer = nlohmann::ordered_json::parse(reply.body, nullptr, false);
    if (!answer.is_object() || !answer.contains(key) || !answer[key].is_array()) __builtin_trap();
    return answer[key].size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hbfuzz::Quiet();
    if (size == 0) return 0;
    static Tester* t = [] {
        auto* made = new Tester;
        const backend::Reply created = made->service.CreateUser(R"({"device": "an-fuzz", "bucket": "A"})");
        made->id = nlohmann::json::parse(created.body)["user"]["id"].get<std::string>();
        made->session = created.session;
        made->service.SetTester(made->id, R"({"tester": true})");
        made->tests = std::make_unique<backend::AutomatedTests>(made->service);
        return made;
    }();
    const std::string rest(hbfuzz::Text(data + 1, size - 1));
    backend::Reply reply;
    const size_t before = data[0] % 2 == 0 ? Listed(t->tests->Events(), "batches")
                                           : Listed(t->tests->Screenshots(), "screenshots");
    if (data[0] % 2 == 0) {
        // The player id the stand-in expects, where the input says "{id}".
        std::string body = rest;
        for (size_t at = body.find("{id}"); at != std::string::npos; at = body.find("{id}", at + t->id.size()))
            body.replace(at, 4, t->id);
        reply = t->tests->AddEvents(t->session, body);
    } else {
        backend::AutomatedTests::ScreenshotForm form;
        form.fields = {{"actionTimestamp", "1767000000"}, {"startTime", "x"}, {"uniqueTag", "t"},
                       {"game", "g"},                    {"valid", "q7v"}};
        form.hasFile = true;
        form.contentType = "image/png";
        form.bytes = rest;
        reply = t->tests->AddScreenshot(t->session, form);
    }
    const auto answer = nlohmann::json::parse(reply.body, nullptr, false);
    if (!answer.is_object()) __builtin_trap();
    if (reply.status != 200 && reply.status != 400 && reply.status != 403 && reply.status != 413) __builtin_trap();
    const size_t after = data[0] % 2 == 0 ? Listed(t->tests->Events(), "batches")
                                          : Listed(t->tests->Screenshots(), "screenshots");
    if (after != before + (reply.status == 200 ? 1 : 0)) __builtin_trap();
    return 0;
}
