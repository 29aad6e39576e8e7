#pragma once
// The main title's game scene with the special-categories handler: replies
// fed to its parse, a requester that keeps its requests in line (so a request
// shows without a server), the trivia save, the quiz controller and the
// stars manager, and the handler's logic log switched on.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/app/CompanyDevices.h"
#include "core/app/TrackerManager.h"
#include "services/Tracker.h"
#include "core/net/DeeplinkComponentHelper.h"
#include "core/net/JsonApiRequester.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/random/Random.h"
#include "engine/text/DateTime.h"
#include "events/trivia/ZBLPromoCategoriesHandler.h"
#include "tests/support/PromoRecords.h"
#include "tests/trivia/TriviaSceneFixture.h"
#include "trivia/progression/ZBLPlayerPersistenceManager.h"
#include "trivia/quiz/ZBLDataParser.h"
#include "trivia/quiz/ZBLMainController.h"
#include "trivia/quiz/ZBLStarsManager.h"
#include "trivia/progression/ZBLUtils.h"
#include "core/app/Localization.h"
#include "core/util/DateTimeCheat.h"

namespace promo_test {

using engine::Json;

// Hands out the scripted raw draws in order, then 0.
class ScriptedRandom : public engine::Random {
public:
    ScriptedRandom() : Random(1) {}
    void Script(std::deque<int> draws) { draws_ = std::move(draws); }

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

// Keeps every event it is offered, in order.
class RecordingTracker : public Tracker {
public:
    RecordingTracker() { AddEventPattern(".*"); }
    void trackEvent(const std::string& eventName, const Json& data) override { events.push_back({eventName, data}); }
    std::vector<Json> Named(const std::string& name) const {
        std::vector<Json> out;
        for (const auto& [n, d] : events)
            if (n == name) out.push_back(d);
        return out;
    }
    std::vector<std::pair<std::string, Json>> events;
};

// A promo object as the back-end sends it, with all three tables.
inline Json Promo(int id, const std::string& name) {
    return Json{{"id", id},
                {"name", name},
                {"end_time", "2026-06-30T12:00:00Z"},
                {"questions", ""},
                {"difficulty_arrays", Json{{"3", {0, 0, 1}}}},
                {"unlock_levels", Json{{"3", 0}}},
                {"rewards", Json{{"2", 20}, {"5", 50}}}};
}

inline Json Reply(const Json& promos) { return Json{{"success", true}, {"special_categories", promos}}; }

class PromoTest : public trivia_scene::TriviaSceneTest {
public:
    // Public: the table-driven checks take the fixture.
    void SetUp() override {
        TriviaSceneTest::SetUp();
        engine::Log::SetEcho(false);
        engine::WallClock::SetFixed(engine::DateTime(2026, 3, 4, 10, 0, 0, engine::DateTimeKind::Utc));
        CompanyDevices::Instance()->ReturnType(true);  // the logic log is written
        CompanyDevices::TrackingAllowed = true;          // and its events are sent
        meta = trivia_scene::RecordSceneLoads();
        meta->activeScene = SceneType::Game;
        App::player->SetLevel(5);
        trivia_scene::AddSceneBase();
        canvas = trivia_scene::AddPortraitCanvas();
        if (TrackerManager* m = TrackerManager::Instance()) m->addTracker(&tracker);
    }
    void TearDown() override {
        if (TrackerManager* m = TrackerManager::Existing()) m->removeTracker(&tracker);
        CompanyDevices::TrackingAllowed = false;
        App::networkManager.reset();
        TriviaSceneTest::TearDown();
    }

    // The handler alone (no player id yet, so it asks for nothing at start).
    ZBLPromoCategoriesHandler& MakeHandler() {
        handler = &engine::GameObject::Create("ZBLPromoCategoriesHandler")->AddComponent<ZBLPromoCategoriesHandler>();
        handler->rollRandom = &rng;
        Step(1);
        return *handler;
    }
    // The trivia save and the quiz controller beside the handler.
    void MakeQuizScene() {
        engine::GameObject::Create("ZBLUtils")->AddComponent<ZBLUtils>();
        parser = &engine::GameObject::Create("ZBLDataParser")->AddComponent<ZBLDataParser>();
        controller = &engine::GameObject::Create("ZBLMainController")->AddComponent<ZBLMainController>();
        engine::GameObject::Create("ZBLStarsManager")->AddComponent<ZBLStarsManager>();
        ZBLMainController::entryType = ZBLMainControllerEntry::normal;
        meta->activeScene = SceneType::Lobby;  // the controller starts nothing of its own
        Step(1);
        meta->activeScene = SceneType::Game;
    }
    // A player id and a requester that holds every request in line.
    void HoldRequests() {
        App::player->id = "p-promo";
        App::networkManager =
            std::make_unique<harbrook::net::JsonApiRequester>("http://127.0.0.1:9", [] {}, false, std::nullopt, false);
        App::networkManager->oneAtATime = true;
        App::networkManager->executing = true;
    }
    size_t Held() const { return App::networkManager ? App::networkManager->QueuedCount() : 0; }

    // Hands the reply to the handler and runs the parse to its end.
    void Feed(const Json& reply, int frames = 80) {
        handler->OnRequestPromoResponse("https://server/api/special_categories/p-promo", std::make_shared<Json>(reply));
        Step(frames);
    }
    // A localisation instance whose current language is `language`.
    void SetLanguage(const std::string& language) {
        if (Localization* old = Localization::instance()) engine::DestroyImmediate(&old->gameObject());
        Localization& loc = engine::GameObject::Create("Localization")->AddComponent<Localization>();
        loc.languages = {{language, "k = v"}};
        loc.SetCurrentLanguage(language);
    }
    void SetInstallCampaign(const std::string& id) {
        engine::PlayerPrefs::SetString(DeeplinkComponentHelper::kCampaignPref, id);
        handler->_InstallReferrerId.clear();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& p : handler->currentPromos) out.push_back(p->subCategoryName);
        return out;
    }
    bool Logged(engine::LogLevel level, const std::string& part) {
        for (const auto& e : log().Entries())
            if (e.level == level && e.message.find(part) != std::string::npos) return true;
        return false;
    }
    bool LogHas(const std::string& part) const {
        return ZBLPromoCategoriesHandler::log.find(part) != std::string::npos;
    }
    ZBLPlayerPersistenceManager& Save() { return *parser->playerPersistance; }

    std::shared_ptr<trivia_scene::StageMeta> meta;
    engine::GameObject* canvas = nullptr;
    ZBLPromoCategoriesHandler* handler = nullptr;
    ZBLDataParser* parser = nullptr;
    ZBLMainController* controller = nullptr;
    ScriptedRandom rng;
    RecordingTracker tracker;
};

}  // namespace promo_test
