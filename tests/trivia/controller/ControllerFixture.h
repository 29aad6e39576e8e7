#pragma once
// The trivia title running with a player, plus a tracker that keeps every
// event it is offered (pattern ".*") in order.
#include <string>
#include <vector>

#include <functional>
#include <map>
#include <optional>

#include "core/app/TrackerManager.h"
#include "engine/json/Json.h"
#include "events/framework/DailyQuizShowCompletePopup.h"
#include "events/framework/DailyQuizShowGameBoard.h"
#include "trivia/quiz/ZBLQotdRewardPopup.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/ZBLMetaGameBehavior.h"
#include "services/KVRewardedVideoPopup.h"
#include "services/Tracker.h"
#include "store/screens/KVStoreProxy.h"
#include "tests/trivia/quiz/TriviaQuizFixture.h"
#include "trivia/progression/ZBLNewMissionPopup.h"
#include "trivia/quiz/ZBLCategorySelection.h"
#include "trivia/quiz/ZBLCategoryRankPopup.h"
#include "trivia/quiz/ZBLExtraLifeWidgets.h"
#include "trivia/quiz/ZBLExtraLifePopup.h"
#include "ui/windows/KVMessagePopup.h"
#include "events/trivia/ZBLPromoCategoriesPopup.h"
#include "tests/support/RecordingTracker.h"

namespace controller_test {

using hbtest::RecordingTracker;
using hbtest::TrackedEvent;

// A window request as the title behaviour received it.
struct WindowRequest {
    std::string type;
    bool flyout;
    MXRWindow* window;
};

// The main title's behaviour, opening bare windows of the known types and
// recording every request and scene load.
class ProbeMeta : public ZBLMetaGameBehavior {
public:
    using ZBLMetaGameBehavior::ShowUGUIFlyOut;
    using ZBLMetaGameBehavior::ShowUGUIMonolith;

    MXRWindow* ShowUGUIMonolith(const std::string& type, bool) override { return Open(type, false); }
    MXRWindow* ShowUGUIFlyOut(const std::string& type, bool) override { return Open(type, true); }
    void LoadScene(SceneType type, bool) override { loadedScenes.push_back(type); }
    // The editions pay on their card screen; the main title on its own.
    bool IsV2LevelComplete() const override { return v2LevelComplete; }
    bool v2LevelComplete = true;
    // The scene the controller sees itself in; not the game scene by default,
    // so a controller made for a test starts no quiz of its own.
    SceneType getActiveSceneType() const override { return activeScene; }
    SceneType activeScene = SceneType::Lobby;
    // Set: whether live events may update in the game scene, whatever the entry.
    std::optional<bool> gameSceneEventUpdates;
    bool canShowGameSceneEventUpdates() const override {
        return gameSceneEventUpdates.value_or(ZBLMetaGameBehavior::canShowGameSceneEventUpdates());
    }
    // Told of each request as it arrives, before the window is returned.
    std::function<void(const std::string&)> onRequest;

    std::vector<std::string> Types() const {
        std::vector<std::string> out;
        for (const auto& r : requests) out.push_back(r.type);
        return out;
    }
    template <class T>
    T* Last(const std::string& type) const {
        for (auto it = requests.rbegin(); it != requests.rend(); ++it)
            if (it->type == type) return dynamic_cast<T*>(it->window);
        return nullptr;
    }

    std::vector<WindowRequest> requests;
    std::vector<SceneType> loadedScenes;

private:
    MXRWindow* Open(const std::string& type, bool flyout) {
        MXRWindow* w = nullptr;
        engine::GameObject* go = engine::GameObject::Create(type);
        if (type == "ZBLCategorySelection") w = &go->AddComponent<ZBLCategorySelection>();
        else if (type == "KVStoreProxy") w = &go->AddComponent<KVStoreProxy>();
        else if (type == "ZBLExtraLifePopup") w = &go->AddComponent<ZBLExtraLifePopup>();
        else if (type == "ZBLCategoryRankPopup") {
            go->SetActive(false);
            ZBLCategoryRankPopup::BuildTemplate(*go);
            w = go->GetComponent<ZBLCategoryRankPopup>();
            go->SetActive(true);
        } else if (type == "ZBLExtraLifeInfoPopup") {
            go->SetActive(false);
            ZBLExtraLifeInfoPopup::BuildTemplate(*go);
            w = go->GetComponent<ZBLExtraLifeInfoPopup>();
            go->SetActive(true);
        }
        else if (type == "ZBLPromoCategoriesPopup") w = &go->AddComponent<ZBLPromoCategoriesPopup>();
        else if (type == "KVFreeHintPopup") w = &go->AddComponent<KVRewardedVideoPopup>();
        else if (type == "ZBLQotdRewardPopup") w = &go->AddComponent<ZBLQotdRewardPopup>();
        else if (type == "DailyQuizShowGameBoard") {
            go->SetActive(false);
            DailyQuizShowGameBoard::BuildTemplate(*go);
            w = go->GetComponent<DailyQuizShowGameBoard>();
            go->SetActive(true);
        } else if (type == "DailyQuizShowCompletePopup") {
            go->SetActive(false);
            DailyQuizShowCompletePopup::BuildTemplate(*go);
            w = go->GetComponent<DailyQuizShowCompletePopup>();
            go->SetActive(true);
        }
        else if (type == "ZBLNewMissionPopup") {
            ZBLNewMissionPopup::BuildTemplate(*go);
            w = go->GetComponent<ZBLNewMissionPopup>();
        } else if (type == "KVMessagePopup") {
            KVMessagePopup::BuildTemplate(*go);
            w = go->GetComponent<KVMessagePopup>();
            if (!w) w = &go->AddComponent<KVMessagePopup>();
        }
        requests.push_back({type, flyout, w});
        if (onRequest) onRequest(type);
        return w;
    }
};

class ControllerTest : public trivia_test::TriviaTest {
protected:
    void SetUp() override {
        TriviaTest::SetUp();
        engine::Log::SetEcho(false);
        TrackerManager::Instance()->addTracker(&tracker);
        probe = std::make_shared<ProbeMeta>();
        App::myBehavior->metaGameBehavior = probe;
    }
    void TearDown() override {
        if (TrackerManager* m = TrackerManager::Existing()) m->removeTracker(&tracker);
        TriviaTest::TearDown();
    }

    template <class T>
    T& Make(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        T& t = go->AddComponent<T>();
        return t;
    }

    // Property names of a tracked map, in order.
    static std::vector<std::string> Keys(const engine::Json& j) {
        std::vector<std::string> out;
        for (auto it = j.begin(); it != j.end(); ++it) out.push_back(it.key());
        return out;
    }

    RecordingTracker tracker;
    std::shared_ptr<ProbeMeta> probe;
};

}  // namespace controller_test
