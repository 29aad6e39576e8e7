#pragma once
// The restore and e-mail windows on a lobby stage of the main title: window
// queues on a portrait canvas, the restore manager with its requests kept
// for the test to answer, and the connection probe against a stand-in
// back-end (faulted to play offline), so networked buttons are tapped for real.
#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/net/NetworkConnectivityPinger.h"
#include "core/persistence/Player.h"
#include "engagement/RestoreProgressManager.h"
#include "engine/input/TestInput.h"
#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/InputField.h"
#include "tests/support/ProbedBackend.h"
#include "tests/trivia/TriviaSceneFixture.h"
#include "ui/windows/KVMessagePopup.h"

namespace restore_test {

struct Sent {
    std::string method, path;
    engine::Json body;
    RestoreProgressManager::Answer answer;
};

class RestoreScreensTest : public hbtest::ProbedBackendTest<trivia_scene::TriviaSceneTest> {
protected:

    void SetUp() override {
        TriviaSceneTest::SetUp();
        meta = trivia_scene::RecordSceneLoads();
        App::player->id = "player-1";
        App::player->support = "12-34-56";
        App::player->SetLevel(12);
        App::player->credits = 1000;
        RestoreProgressManager::SetTransport(
            [this](const std::string& method, const std::string& path, const engine::Json* body,
                   RestoreProgressManager::Answer answer) {
                sent.push_back({method, path, body ? *body : engine::Json(), std::move(answer)});
            });
        NetworkConnectivityPinger::SetProbeUrl(backend->BaseUrl() + NetworkConnectivityPinger::kProbePath);
        Offline(false);
        LoadStage("Stage", [this] {
            trivia_scene::AddSceneBase();
            trivia_scene::AddSilentAudio();
            canvas = trivia_scene::AddPortraitCanvas();
            manager = &engine::GameObject::Create("Restore")->AddComponent<RestoreProgressManager>();
        });
        Step(2);
        ASSERT_TRUE(WaitForProbe());
    }
    void TearDown() override {
        RestoreProgressManager::SetTransport(nullptr);
        NetworkConnectivityPinger::SetProbeUrl("");
        TriviaSceneTest::TearDown();
    }

    // Taps the field, types `text` and ends the editing with the return key.
    ::testing::AssertionResult Typed(engine::InputField& field, const std::string& text) {
        field.SetTextWithoutNotify("");
        ::testing::AssertionResult tap = Tapped(field);
        if (!tap) return tap;
        if (!engine::testing::TypeText(text + "\n")) return ::testing::AssertionFailure() << "the field took no text";
        Step();
        return ::testing::AssertionSuccess();
    }

    // Answers the oldest request still open with `json`, then lets a frame run.
    void AnswerWith(const char* json) {
        ASSERT_FALSE(sent.empty()) << "no request is open";
        Sent request = std::move(sent.front());
        sent.erase(sent.begin());
        request.answer(std::make_shared<engine::Json>(engine::ParseJson(json)));
        Step();
    }

    // The internet-required message that shows, or none.
    static KVMessagePopup* InternetMessage() {
        for (KVMessagePopup* m : engine::Object::FindObjectsOfType<KVMessagePopup>())
            if (m->isActiveAndEnabled() && m->title && m->title->text() == "INTERNET REQUIRED") return m;
        return nullptr;
    }
    static bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
    template <class T>
    static bool Shown(const engine::Ref<T>& component) {
        return component && component->gameObject().activeInHierarchy();
    }

    std::shared_ptr<trivia_scene::StageMeta> meta;
    engine::GameObject* canvas = nullptr;
    RestoreProgressManager* manager = nullptr;
    std::vector<Sent> sent;
};

}  // namespace restore_test
