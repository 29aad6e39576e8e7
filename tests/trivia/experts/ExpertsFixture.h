#pragma once
// The experts controller of the main title on its packaged catalogue, with a
// player whose user sync went to a fresh stand-in back-end through the game's
// own requester (so the requester holds the player's session), scripted
// draws, and readers of what the stand-in saw and stores.
#include <gtest/gtest.h>
#include <httplib.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/app/TrackerManager.h"
#include "core/net/JsonApiRequester.h"
#include "core/net/ServerHandler.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/net/HttpClient.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/random/Random.h"
#include "services/Tracker.h"
#include "tests/support/BackendProcess.h"
#include "tests/trivia/TriviaSceneFixture.h"
#include "trivia/progression/ZBLExpertsController.h"

namespace experts_test {

using engine::Json;

// Hands out the scripted raw draws in order, then 0.
class ScriptedRandom : public engine::Random {
public:
    ScriptedRandom() : Random(1) {}
    void Script(std::deque<int> draws) { draws_ = std::move(draws); }
    size_t Left() const { return draws_.size(); }

protected:
    int Sample31() override {
        if (draws_.empty()) return 0;
        const int v = draws_.front();
        draws_.pop_front();
        return v;
    }

private:
    std::deque<int> draws_;
};

// Each event with its data, in order.
class DataTracker : public Tracker {
public:
    DataTracker() { AddEventPattern(".*"); }
    void trackEvent(const std::string& eventName, const engine::Json& data) override {
        events.push_back({eventName, data});
    }
    std::vector<std::pair<std::string, Json>> events;
    std::vector<Json> Named(const std::string& name) const {
        std::vector<Json> out;
        for (const auto& [n, d] : events)
            if (n == name) out.push_back(d);
        return out;
    }
};

// Raw draws that pick a rarity out of the 40/30/20/10 weights, and an expert
// by its place among that rarity's experts (rows in catalogue order).
constexpr int kCommon = 0, kUncommon = 40, kRare = 70, kEpic = 90;

class ExpertsTest : public trivia_scene::TriviaSceneTest {
protected:
    void SetUp() override {
        TriviaSceneTest::SetUp();
        App::networkManager = std::make_unique<harbrook::net::JsonApiRequester>(
            backend.BaseUrl(), [] { App::ApiRequester()->Dequeue(); }, false, std::nullopt, true);
        player = App::player.get();
        player->id = " ";  // not yet named by the back-end
        player->uuid = "an-experts-device";
        player->SetCredits(1000);
        if (TrackerManager* m = TrackerManager::Instance()) m->addTracker(&tracker);
    }
    void TearDown() override {
        if (TrackerManager* m = TrackerManager::Existing()) m->removeTracker(&tracker);
        App::networkManager.reset();
        TriviaSceneTest::TearDown();
    }

    // The run's first user sync, through the game's requester.
    void Sync() {
        handler = ServerHandler::Instance();
        engine::DontDestroyOnLoad(&handler->gameObject());
        handler->RequestDataFlush(false, false);
        ASSERT_TRUE(StepUntil([&] { return handler->AnsweredOnce() && player->id != " " && !player->id.empty(); }))
            << backend.ReadLog();
        ClearJournal();
    }

    // A controller object on the scripted draws; it loads when it starts.
    ZBLExpertsController& StartController() {
        engine::GameObject* go = engine::GameObject::Create("ZBLExpertsController");
        go->SetActive(false);
        auto& c = go->AddComponent<ZBLExpertsController>();
        c.random = &rng;
        go->SetActive(true);
        Step(1);
        current = &c;
        return c;
    }

    // Frames until the controller's requests have all been answered.
    void Drain() {
        ASSERT_NE(current, nullptr);
        ASSERT_TRUE(StepUntil([&] { return !current->HasRequestsUnderWay(); })) << backend.ReadLog();
        Step(1);
    }

    // ---- the stand-in ----
    Json Get(const std::string& path) const {
        httplib::Client client(backend.Host(), backend.Port());
        auto res = client.Get(path);
        return res ? engine::ParseJson(res->body) : Json();
    }
    // The expert requests it received since the last clear, as "METHOD target body".
    std::vector<Json> ExpertRequests() const {
        std::vector<Json> out;
        const Json journal = Get("/test/requests");
        for (const Json& r : journal["requests"])
            if (r["path"].get<std::string>().rfind("/api/words/expert_cards", 0) == 0) out.push_back(r);
        return out;
    }
    void ClearJournal() const {
        httplib::Client client(backend.Host(), backend.Port());
        client.Delete("/test/requests");
    }
    Json Stored() const { return Get("/test/players/" + player->id + "/experts")["experts"]; }
    void StoreOnBackend(const Json& records) const {
        httplib::Client client(backend.Host(), backend.Port());
        auto res = client.Put("/test/players/" + player->id + "/experts", engine::Dump(Json{{"experts", records}}),
                              "application/json");
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200) << res->body;
    }
    void Fault(const std::string& path, int status) const {
        httplib::Client client(backend.Host(), backend.Port());
        auto res = client.Post("/test/faults", engine::Dump(Json{{"path", path}, {"status", status}}),
                               "application/json");
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200);
    }
    void ClearFaults() const {
        httplib::Client client(backend.Host(), backend.Port());
        client.Delete("/test/faults");
    }

    // ---- the device ----
    static Json Saved() { return engine::ParseJson(CPlayerPrefs::GetString(ZBLExpertsController::kSaveKey)); }
    static void Save(const Json& value) {
        CPlayerPrefs::SetString(ZBLExpertsController::kSaveKey, engine::Dump(value));
    }
    // The saved record of one expert (stored as its JSON text).
    static Json SavedRecord(const std::string& name) {
        const Json saved = Saved();
        if (!saved.contains(name) || !saved[name].is_string()) return Json();
        return engine::ParseJson(saved[name].get<std::string>());
    }

    hbtest::BackendProcess backend;
    ScriptedRandom rng;
    DataTracker tracker;
    ::Player* player = nullptr;
    ServerHandler* handler = nullptr;
    ZBLExpertsController* current = nullptr;
};

}  // namespace experts_test
