#pragma once
// The ad road on one simulated device: the main title with a fresh player, a
// stage holding the audio controller, the ad stand-ins of the platform, a
// tracker that keeps every event with its properties, and a pinned wall clock
// (the server clock without a server handler).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/app/Kavelin.h"
#include "core/app/TrackerManager.h"
#include "core/app/TrackingComponent.h"
#include "core/persistence/Player.h"
#include "engine/json/Json.h"
#include "engine/media/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/DateTime.h"
#include "platform/Platform.h"
#include "platform/ads/AdMediation.h"
#include "platform/ads/HeaderBidding.h"
#include "services/AdsManager.h"
#include "services/AdsUIController.h"
#include "services/ApplovinMaxPlugin.h"
#include "services/Tracker.h"
#include "tests/support/GameFixture.h"
#include "ui/audio/KVAudioController.h"
#include "ui/audio/KVMusicController.h"

namespace ads_test {

using engine::Json;

// Keeps every event it is offered with its properties, in order.
class AdEvents : public Tracker {
public:
    AdEvents() { AddEventPattern(".*"); }
    void trackEvent(const std::string& name, const Json& data) override { events.emplace_back(name, data); }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : events) n += e.first == name;
        return n;
    }
    // The properties of the last event of that name (null when none).
    Json Last(const std::string& name) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->first == name) return it->second;
        return Json();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& e : events) out.push_back(e.first);
        return out;
    }
    std::vector<std::pair<std::string, Json>> events;
};

// 2026-03-10 12:00 UTC: 05:00 on the cap day's clock.
inline const engine::DateTime kNoon(2026, 3, 10, 12, 0, 0, engine::DateTimeKind::Utc);

class AdsTest : public hbtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // A case that starts the fixture again starts with nothing heard.
        events.events.clear();
        videoResults.clear();
        interstitialResults.clear();
        wrapper = nullptr;
        engine::WallClock::SetFixed(kNoon);
        UseTitle(Kavelin::GameNames::Zorbalee);
        App::player = std::make_shared<Player>();
        TrackingComponent::hasFinishedInitializing = true;
        TrackerManager::Instance()->addTracker(&events);
        engine::SceneManager::RegisterScene("Stage", [this](engine::Scene&) {
            audio = &KVAudioController::BuildSceneContent();
        });
        engine::SceneManager::LoadScene("Stage");
        Step(1);
    }
    void TearDown() override {
        if (TrackerManager* m = TrackerManager::Existing()) m->removeTracker(&events);
        TrackingComponent::hasFinishedInitializing = false;
        App::myBehavior.reset();
        App::player.reset();
        App::config.reset();
        EngineTest::TearDown();
        platform::Platform::Uninstall();
        engine::WallClock::Reset();
    }

    static platform::AdMediation& Mediation() { return *platform::Platform::Current()->Ads(); }
    static platform::HeaderBidding& Bidder() { return *platform::Platform::Current()->Bidding(); }
    static Player& ThePlayer() { return *App::player; }
    static AdsManager& Manager() { return *AdsManager::Instance(); }
    bool Muted() const { return audio && audio->music && audio->music->source && audio->music->source->mute(); }

    // The wrapper made as the managers make it, then run through its start-up
    // waits (1 s to the first video load, 7 s to the first interstitial load).
    ApplovinMaxPlugin& StartWrapper(double seconds = 8.5) {
        wrapper = &engine::GameObject::Create("ApplovinMaxPlugin")->AddComponent<ApplovinMaxPlugin>();
        wrapper->SetIncentivizedVideoCallback([this](bool ok) { videoResults.push_back(ok); });
        wrapper->SetInterstitialCallback([this](bool shown) { interstitialResults.push_back(shown); });
        RunFor(seconds);
        return *wrapper;
    }

    AdEvents events;
    KVAudioController* audio = nullptr;
    ApplovinMaxPlugin* wrapper = nullptr;
    std::vector<bool> videoResults;
    std::vector<bool> interstitialResults;
};

}  // namespace ads_test
