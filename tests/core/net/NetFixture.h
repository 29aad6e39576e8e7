#pragma once
// An engine, a scripted loopback server and a requester pointed at it, with a
// recorder for the answers. Answers arrive through real sockets, so waiting
// for them steps frames while the I/O runs (StepUntil); nothing here measures
// real time.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/net/JsonApiRequester.h"
#include "core/net/NetworkThreadingHandler.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "tests/core/net/TestHttpServer.h"
#include "tests/support/EngineFixture.h"

namespace nettest {

struct Answer {
    std::string url;
    std::shared_ptr<engine::Json> answer;
    std::thread::id thread;
    int frame = 0;
};

class NetTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        NetworkThreadingHandler::HackThrottle = false;
        requester = MakeRequester(server.BaseUrl());
    }

    void TearDown() override {
        server.Release();
        EngineTest::TearDown();
        requester.reset();
    }

    std::unique_ptr<harbrook::net::JsonApiRequester> MakeRequester(const std::string& base,
                                                                   std::optional<std::string> admin = std::nullopt) {
        auto r = std::make_unique<harbrook::net::JsonApiRequester>(base, nullptr, true, std::move(admin), true);
        auto* raw = r.get();
        r->dequeueHandler = [raw] { raw->Dequeue(); };
        return r;
    }

    // A callback that records into `answers`.
    harbrook::net::JsonCallback Record() {
        return [this](const std::string& url, const std::shared_ptr<engine::Json>& answer) {
            answers.push_back({url, answer, std::this_thread::get_id(), engine::Time::frameCount()});
        };
    }

    bool AnswersAtLeast(size_t n) const { return answers.size() >= n; }

    // The live runner made for `path` (runner objects are named after it), or null.
    static NetworkThreadingHandler* Runner(const std::string& path) {
        for (auto* r : engine::Object::FindObjectsOfType<NetworkThreadingHandler>(true))
            if (r->gameObject().name() == path && !r->gameObject().markedForDestroy()) return r;
        return nullptr;
    }

    TestHttpServer server;
    std::unique_ptr<harbrook::net::JsonApiRequester> requester;
    std::vector<Answer> answers;
};

}  // namespace nettest
