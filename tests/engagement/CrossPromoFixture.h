#pragma once
// The cross-promotion on a lobby stage of the phrase title (which has the
// game-of-the-day popup): window queues on a portrait canvas, the more-games
// manager and the game of the day, the installed-apps stand-in with a chosen
// set of installed games, and the connection probe against a stand-in
// back-end (faulted to play offline), so networked buttons are tapped for
// real. The wrapper's answers are handed to it by the test; the game clock
// follows the frames from a fixed noon.
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/app/TrackerManager.h"
#include "core/net/JsonApiRequester.h"
#include "core/net/NetworkConnectivityPinger.h"
#include "core/persistence/Player.h"
#include "engagement/GameOfTheDay.h"
#include "engagement/KVMoreGamesManager.h"
#include "engine/input/TestInput.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/text/DateTime.h"
#include "engine/ui/Text.h"
#include "platform/Platform.h"
#include "platform/links/InstalledApps.h"
#include "services/InstalledAppsPlugin.h"
#include "tests/support/ProbedBackend.h"
#include "tests/support/RecordingTracker.h"
#include "tests/trivia/TriviaSceneFixture.h"
#include "ui/windows/KVMessagePopup.h"

namespace cross_promo_test {

using engine::Json;
using harbrook::plugins::InstalledAppsPlugin;

inline const engine::DateTime kNoon(2026, 12, 28, 12, 0, 0, engine::DateTimeKind::Utc);

class CrossPromoTest : public hbtest::ProbedBackendTest<trivia_scene::TriviaSceneTest> {
protected:
    Kavelin::GameNames Title() const override { return Kavelin::GameNames::Ombrisa; }

    void SetUp() override {
        TriviaSceneTest::SetUp();
        engine::Log::SetEcho(false);
        trivia_scene::FollowFrameClock(kNoon);
        App::player->id = "player-1";
        App::player->SetLevel(20);
        App::player->credits = 1000;
        // The wrapper's own requests go to the back-end without a session and
        // are refused: the tests hand it the answers themselves.
        App::networkManager = std::make_unique<harbrook::net::JsonApiRequester>(backend->BaseUrl(), nullptr, false,
                                                                                std::nullopt, false);
        NetworkConnectivityPinger::SetProbeUrl(backend->BaseUrl() + NetworkConnectivityPinger::kProbePath);
        Offline(false);
        LoadStage("Lobby", [this] {
            trivia_scene::AddSceneBase();
            trivia_scene::AddSilentAudio();
            canvas = trivia_scene::AddPortraitCanvas();
            manager = &engine::GameObject::Create("KVMoreGamesManager")->AddComponent<KVMoreGamesManager>();
            promotion = &engine::GameObject::Create("GameOfTheDay")->AddComponent<GameOfTheDay>();
        });
        Step(2);
        ASSERT_TRUE(WaitForProbe());
        TrackerManager::Instance()->addTracker(&tracked);
    }
    void TearDown() override {
        if (TrackerManager* trackers = TrackerManager::Existing()) trackers->removeTracker(&tracked);
        NetworkConnectivityPinger::SetProbeUrl("");
        NetworkConnectivityPinger::_LastPingSuccess = false;
        App::networkManager.reset();
        TriviaSceneTest::TearDown();
    }

    static platform::InstalledApps& Apps() { return *platform::Platform::Current()->Apps(); }

    // The device holds these packages; the wrapper hears of `games` (name,
    // package, asset) and, unless `promos` is null, of these promotions.
    void Listed(const std::vector<std::string>& installed, const Json& games, const Json& promos = Json::array()) {
        Apps().SetInstalled(installed);
        NetworkConnectivityPinger::_LastPingSuccess = true;
        InstalledAppsPlugin::Init();
        InstalledAppsPlugin::OnNetworkGamesResponse(
            std::make_shared<Json>(Json{{"success", true}, {"network_games", games}}));
        if (!promos.is_null())
            InstalledAppsPlugin::OnGameOfTheDayResponse(
                std::make_shared<Json>(Json{{"success", true}, {"promos", promos}, {"status", "active"}}));
        Step();
    }
    static Json Game(const std::string& name) {
        std::string lower = name;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return Json{{"name", name}, {"package_name", "com.harbrook." + lower}, {"asset", lower + ".png"}};
    }
    static Json ThreeGames() { return Json::array({Game("Corvane"), Game("Wendmark"), Game("Brockvale")}); }

    static KVMessagePopup* InternetMessage() {
        for (KVMessagePopup* m : engine::Object::FindObjectsOfType<KVMessagePopup>())
            if (m->isActiveAndEnabled() && m->title && m->title->text() == "INTERNET REQUIRED") return m;
        return nullptr;
    }
    template <class T>
    static T* Showing() {
        for (T* w : engine::Object::FindObjectsOfType<T>())
            if (w->isActiveAndEnabled()) return w;
        return nullptr;
    }
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
    template <class T>
    static bool Shown(const engine::Ref<T>& c) {
        return c && c->gameObject().activeInHierarchy();
    }
    static std::string TextOf(const engine::Ref<engine::Text>& t) { return t ? t->text() : std::string("<none>"); }
    static engine::DateTime Now() { return engine::DateTime::UtcNow(); }

    engine::GameObject* canvas = nullptr;
    KVMoreGamesManager* manager = nullptr;
    GameOfTheDay* promotion = nullptr;
    hbtest::RecordingTracker tracked;
};

}  // namespace cross_promo_test
