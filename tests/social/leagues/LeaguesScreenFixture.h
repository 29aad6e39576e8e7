/*
 * Builds a running leagues feature around one player for each test and lets the test play the
 * server. SetUp installs a transport that appends requests to sent, loads a base scene and adds
 * the manager to an object that outlives scene loads. Nothing here answers a request: a test can
 * call a stored answer, or feed state straight in through Myself and Club. Both write to the
 * manager's data object, so call them before OpenScreen when the opening state matters. TearDown
 * resets the statics, which would otherwise carry over into the next test.
 */
#pragma once
// The leagues screen's fixture: a level-6 player of the main title, the
// leagues manager, and a scripted leagues server whose requests are kept with
// their answer callbacks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/persistence/Player.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/ZBLMetaGameBehavior.h"
#include "social/leagues/Guild.h"
#include "social/leagues/LeaguesManager.h"
#include "social/leagues/LeaguesScene.h"
#include "social/leagues/LeaguesServerController.h"
#include "social/leagues/LeaguesUIManager.h"
#include "social/leagues/LeaguesWindowManager.h"
#include "tests/framework/FrameworkFixture.h"
#include "ui/windows/KVMessagePopup.h"

namespace leagues_test {

using engine::Json;
using namespace MXR::Social::Leagues;

struct Sent {
    std::string uri;
    Json parameters;
    harbrook::net::JsonCallback answer;
};

class LeaguesScreenFixture : public framework_test::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        SetTitle(17);
        App::myBehavior = std::make_unique<GameBehavior>(Kavelin::GameNames::Zorbalee);
        App::getBehavior()->metaGameBehavior = std::make_shared<ZBLMetaGameBehavior>();
        App::player = std::make_shared<Player>();
        App::player->id = "player-1";
        App::player->SetLevel(6);
        App::player->credits = 500;
        // Installed before the manager is added, so that a request made while it starts lands in
        // sent too. The lambda holds this and must not run once the fixture is gone.
        LeaguesServerController::SetTransport(
            [this](RequestType, const std::string& uri, const Json& parameters, int, harbrook::net::JsonCallback answer) {
                sent.push_back({uri, parameters, std::move(answer)});
            });
        engine::SceneManager::RegisterScene("LaunchScene", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("LaunchScene");
        Step();
        auto* object = engine::GameObject::Create("Leagues");
        engine::Object::DontDestroyOnLoad(object);
        manager = &object->AddComponent<LeaguesManager>();
        Step();
    }
    void TearDown() override {
        LeaguesServerController::ResetStatics();
        LeaguesManager::ResetStatics();
        LeaguesUIManager::ResetStatics();
        App::player.reset();
        App::myBehavior.reset();
        FrameworkTest::TearDown();
    }
    LeaguesDataController& Dao() { return *LeaguesManager::DAO(); }
    // Lays fields over a default profile without a club and passes it through DataFilter as a
    // message. A key outside the defaults, such as leader, is sent only when the call names it.
    void Myself(Json fields) {
        Json me{{"id", 11}, {"name", "Clever Falcon"}, {"avatar", 3}, {"level", 6}, {"guild_id", -1}};
        for (auto& [k, v] : fields.items()) me[k] = v;
        Dao().DataFilter(Json{{"success", true}, {"myself", me}});
    }
    // Returns what the store holds under the id, not the object built here, so that changes a test
    // makes reach the club the screen sees even after a merge.
    std::shared_ptr<Guild> Club(int id, const std::string& name, int tier = 15, int rank = 0) {
        auto club = std::make_shared<Guild>();
        club->ServerId = id;
        club->Name = name;
        club->tier = tier;
        club->rank = rank;
        Dao().AddOrMergeKnownGuild(club);
        return Dao().GetGuild(id);
    }
    // The error line of a window type that has no template yet: the request.
    int Requests(const std::string& type) {
        return LogCount(engine::LogLevel::Error, "Could Not ShowUGUIMonolith for type MXR::Social::Leagues::" + type);
    }
    // Whether a window of that leagues type is shown or waiting in the leagues window queue.
    static bool Queued(const std::string& type) {
        LeaguesWindowManager* windows = LeaguesWindowManager::Instance();
        return windows && windows->IsWindowInQueue("MXR::Social::Leagues::" + type) != nullptr;
    }
    void CloseLeaguesWindows() {
        if (LeaguesWindowManager* windows = LeaguesWindowManager::Instance()) windows->CloseAllWindows();
        Step(15);
    }
    // The additive load keeps the base scene in place, so leaving the screen later does not empty
    // the scene list.
    LeaguesUIManager& OpenScreen() {
        engine::SceneManager::LoadScene(kLeaguesSceneName, engine::LoadSceneMode::Additive);
        Step(2);
        LeaguesUIManager* screen = LeaguesUIManager::Instance();
        EXPECT_NE(screen, nullptr);
        return *screen;
    }
    static KVMessagePopup* QueuedPopup() {
        LeaguesWindowManager* windows = LeaguesWindowManager::Instance();
        return windows ? windows->IsWindowInQueue<KVMessagePopup>() : nullptr;
    }

    LeaguesManager* manager = nullptr;
    std::vector<Sent> sent;
};

}  // namespace leagues_test
