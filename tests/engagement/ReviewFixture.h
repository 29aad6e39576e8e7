#pragma once
// The rating prompt on a lobby stage of a title: window queues on a portrait
// canvas, the review manager, the in-app review stand-in, a tracker that keeps
// every event with its data, a connection that answered, and the wall clock
// (the server clock without a sync) following the frames from a fixed noon.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/app/NotificationCenter.h"
#include "core/app/TrackerManager.h"
#include "core/net/NetworkConnectivityPinger.h"
#include "core/persistence/Player.h"
#include "engagement/KVReviewManager.h"
#include "engagement/KVReviewPopup.h"
#include "engine/input/TestInput.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/text/DateTime.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "platform/Platform.h"
#include "platform/review/InAppReview.h"
#include "platform/system/DeviceServices.h"
#include "services/Tracker.h"
#include "tests/trivia/TriviaSceneFixture.h"
#include "tests/support/RecordingTracker.h"

namespace review_test {

inline const engine::DateTime kNoon(2026, 12, 27, 12, 0, 0, engine::DateTimeKind::Utc);

using EventData = hbtest::RecordingTracker;

// The main title's behaviour with the subscription switch in the test's hands.
class ReviewMeta : public trivia_scene::StageMeta {
public:
    bool supportsSubscriptions() const override { return subscriptions; }
    bool subscriptions = true;
};

class ReviewTest : public trivia_scene::TriviaSceneTest {
protected:
    void SetUp() override {
        TriviaSceneTest::SetUp();
        trivia_scene::FollowFrameClock(kNoon);
        meta = std::make_shared<ReviewMeta>();
        App::myBehavior->metaGameBehavior = meta;
        App::player->SetLevel(15);
        App::player->credits = 1000;
        NetworkConnectivityPinger::_LastPingSuccess = true;
        LoadStage("Stage", [this] {
            trivia_scene::AddSceneBase();
            trivia_scene::AddSilentAudio();
            canvas = trivia_scene::AddPortraitCanvas();
            manager = &engine::GameObject::Create("Review")->AddComponent<KVReviewManager>();
        });
        Step(2);
        TrackerManager::Instance()->addTracker(&data);
    }
    void TearDown() override {
        if (TrackerManager* m = TrackerManager::Existing()) m->removeTracker(&data);
        NetworkConnectivityPinger::_LastPingSuccess = false;
        TriviaSceneTest::TearDown();
    }

    static platform::InAppReview& Review() { return *platform::Platform::Current()->Review(); }
    static const std::vector<std::string>& Opened() { return platform::Platform::Current()->Browser()->Opened(); }
    static std::string MarketUrl() { return "https://store.harbrook-games.example/apps/zorbalee"; }
    static void DeferredReady() { NotificationCenter::DefaultCenter()->PostNotification(nullptr, "OnDeferredReady"); }
    static engine::DateTime Now() { return engine::DateTime::UtcNow(); }
    std::vector<engine::Json> Prompts() const { return data.Of(KVReviewManager::kEventName); }

    // The active window of type T, or none.
    template <class T>
    static T* Showing() {
        for (T* w : engine::Object::FindObjectsOfType<T>())
            if (w->isActiveAndEnabled()) return w;
        return nullptr;
    }
    KVReviewPopup* OpenPopup() {
        auto* popup = meta->ShowUGUIMonolith<KVReviewPopup>(false);
        RunFor(0.6);
        return popup;
    }
    // A real tap at the centre of the component's object.
    static ::testing::AssertionResult Tapped(const engine::Component& target) {
        const std::string path = target.transform().GetPath();
        engine::testing::TapResult tap = engine::testing::Tap(path);
        if (tap.reachedTarget() && tap.clicked) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << path << ": " << tap.error << " (hit " << tap.hitPath << ")";
    }
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
    template <class T>
    static bool Shown(const engine::Ref<T>& component) {
        return component && component->gameObject().activeInHierarchy();
    }

    std::shared_ptr<ReviewMeta> meta;
    engine::GameObject* canvas = nullptr;
    KVReviewManager* manager = nullptr;
    EventData data;
};

}  // namespace review_test
