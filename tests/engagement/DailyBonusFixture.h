#pragma once
// The daily bonus on a stage of the guess-the-answers title (whose behaviour
// keeps the pick-another video): the window queues on a portrait canvas, the
// bonus and reminder managers, the ad road over the platform's mediation
// stand-in, connection checks answered by a stand-in back-end, a game clock
// that moves with the frames, a tracker that keeps every event and a
// scriptable shared random source.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/app/App.h"
#include "core/app/TrackerManager.h"
#include "core/net/NetworkConnectivityPinger.h"
#include "core/persistence/CPlayerPrefs.h"
#include "core/persistence/Player.h"
#include "core/util/DateTimeCheat.h"
#include "engagement/KVDailyBonusManager.h"
#include "engagement/KVDailyBonusPopup.h"
#include "engagement/KVGiftRewardPopup.h"
#include "engine/base/Log.h"
#include "engine/input/TestInput.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/random/Random.h"
#include "engine/text/DateTime.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "framework/economy/GameEcon.h"
#include "platform/Platform.h"
#include "platform/ads/AdMediation.h"
#include "services/AdsManager.h"
#include "services/AdsUIController.h"
#include "services/ApplovinMaxPlugin.h"
#include "services/KVGenericNotificationsManager.h"
#include "store/currency/GoldenApplesManager.h"
#include "tests/support/AdRoad.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/RecordingTracker.h"
#include "tests/support/Screenshots.h"
#include "tests/trivia/TriviaSceneFixture.h"

namespace daily_bonus_test {

// 2026-12-28 09:30:00 UTC.
inline const engine::DateTime kBase(2026, 12, 28, 9, 30, 0, engine::DateTimeKind::Utc);

// Draws the queued samples in order, then the lowest value.
class ScriptedDraws : public engine::Random {
public:
    // The raw sample that makes Range(0, n) give `pick`.
    static int SampleFor(int pick, int n) {
        return static_cast<int>((static_cast<double>(pick) + 0.5) / n * 2147483647.0);
    }
    void Queue(int pick, int n) { samples.push_back(SampleFor(pick, n)); }
    std::deque<int> samples;

protected:
    int Sample31() override {
        if (samples.empty()) return 0;
        const int s = samples.front();
        samples.pop_front();
        return s;
    }
};

class DailyBonusTest : public trivia_scene::TriviaSceneTest {
protected:
    static void SetUpTestSuite() { backend = std::make_unique<hbtest::BackendProcess>(); }
    static void TearDownTestSuite() { backend.reset(); }
    Kavelin::GameNames Title() const override { return Kavelin::GameNames::Corvane; }

    void SetUp() override {
        TriviaSceneTest::SetUp();
        engine::Log::SetEcho(false);
        trivia_scene::FollowFrameClock(kBase);
        NetworkConnectivityPinger::SetProbeUrl(backend->BaseUrl() + NetworkConnectivityPinger::kProbePath);
        TrackerManager::Instance()->addTracker(&tracked);
        logSink = engine::Log::AddSink([this](const engine::LogEntry& entry) {
            if (entry.level == engine::LogLevel::Error) errors.push_back(std::string(entry.message));
        });
        Econ().dbFtuxLevel = 6;
        Econ().dbFtuxCr = 50;
        Econ().dailyBonusHours = 24;
        App::player->SetLevel(12);
        App::player->credits = 200;
        App::player->gems = 10;
        LoadStage("Stage", [this] {
            trivia_scene::AddSceneBase();
            trivia_scene::AddSilentAudio({"OpenGift", "SelectGift"});
            canvas = trivia_scene::AddPortraitCanvas();
            manager = &engine::GameObject::Create("KVDailyBonusManager")->AddComponent<KVDailyBonusManager>();
            engine::GameObject::Create("Reminders")->AddComponent<KVGenericNotificationsManager>();
            engine::GameObject::Create("GoldenApples")->AddComponent<GoldenApplesManager>();
            engine::GameObject::Create("AdsUIController")->AddComponent<AdsUIController>();
            if (withAdWrapper) engine::GameObject::Create("ApplovinMaxPlugin")->AddComponent<ApplovinMaxPlugin>();
        });
        Step(2);
    }
    void TearDown() override {
        engine::Random::SetShared(nullptr);
        engine::Log::RemoveSink(logSink);
        if (TrackerManager* trackers = TrackerManager::Existing()) trackers->removeTracker(&tracked);
        NetworkConnectivityPinger::SetProbeUrl("");
        TriviaSceneTest::TearDown();
    }

    static GameEcon& Econ() { return *App::getGameEcon(); }
    static Player& ThePlayer() { return *App::player; }
    static engine::DateTime Now() { return KVDailyBonusManager::GetLocalServerTime(); }

    // The last collection `hoursAgo` hours back (a full period or more: ready).
    static void CollectedHoursAgo(double hoursAgo) {
        KVDailyBonusManager::SetLastCollectTime(Now().AddHours(-hoursAgo));
    }
    static void Ready() { CollectedHoursAgo(24); }
    static void NotReady() { CollectedHoursAgo(1); }
    // Rewarded videos on from level 1 (and today's cap open), or off.
    static void Videos(bool on) { hbtest::OpenVideos(on, 1); }

    void UseDraws() { engine::Random::SetShared(&draws); }

    static platform::AdMediation& Mediation() { return *platform::Platform::Current()->Ads(); }

    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const double end = engine::Time::timeAsDouble() + seconds;
        while (!done()) {
            if (engine::Time::timeAsDouble() >= end) return false;
            Step(1);
        }
        return true;
    }
    bool WaitForProbe() {
        NetworkConnectivityPinger* pinger = NetworkConnectivityPinger::Instance();
        return !pinger || RunUntil([pinger] { return !pinger->alreadyPinging; }, 20);
    }

    // The shown window of type T, or none.
    template <class T>
    static T* Showing() {
        for (T* w : engine::Object::FindObjectsOfType<T>())
            if (w->gameObject().activeInHierarchy()) return w;
        return nullptr;
    }
    static KVDailyBonusPopup* Popup() { return Showing<KVDailyBonusPopup>(); }
    static KVGiftRewardPopup* Gift() { return Showing<KVGiftRewardPopup>(); }
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
    template <class T>
    static bool Shown(const engine::Ref<T>& c) {
        return c && c->gameObject().activeInHierarchy();
    }

    // A real tap at the centre of the object; false with the reason when it missed.
    static ::testing::AssertionResult Tapped(const engine::GameObject& target) {
        const std::string path = target.transform().GetPath();
        engine::testing::TapResult tap = engine::testing::Tap(path);
        if (tap.reachedTarget() && tap.clicked) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << path << ": " << tap.error << " (hit " << tap.hitPath << ", clicked "
                                             << tap.clickedPath << ")";
    }
    template <class T>
    static ::testing::AssertionResult Tapped(const engine::Ref<T>& c) {
        if (!c) return ::testing::AssertionFailure() << "nothing to tap";
        return Tapped(c->gameObject());
    }
    // A tap on a networked button, then frames until its connection check answered.
    ::testing::AssertionResult TappedNetworked(const engine::GameObject& target) {
        if (!WaitForProbe()) return ::testing::AssertionFailure() << "a check under way never ended";
        ::testing::AssertionResult tap = Tapped(target);
        if (!tap) return tap;
        if (!WaitForProbe()) return ::testing::AssertionFailure() << "the connection check never answered";
        Step(2);
        return ::testing::AssertionSuccess();
    }

    // Opens the popup the way the lobby button does, then lets it come in.
    KVDailyBonusPopup* ForceOpen() {
        manager->ForceShowDailyBonusPopup();
        RunUntil([] { return Popup() != nullptr; }, 3);
        RunFor(0.6);
        return Popup();
    }
    // Frames until the gift popup shows and its box can be tapped.
    KVGiftRewardPopup* AwaitGift() {
        RunUntil([] { return Gift() && Gift()->closedGiftBox && Gift()->closedGiftBox->gameObject().activeInHierarchy(); },
                 3);
        RunFor(0.5);
        return Gift();
    }

    // "Free Coins" amounts with their source, in order.
    std::vector<std::pair<std::string, std::string>> CoinCredits() const {
        std::vector<std::pair<std::string, std::string>> out;
        for (const engine::Json& e : tracked.Of("Free Coins"))
            out.emplace_back(e.value("Source", ""), e.contains("Amount Collected") ? e["Amount Collected"].dump() : "");
        return out;
    }

    static inline std::unique_ptr<hbtest::BackendProcess> backend;
    // Set before SetUp by the suites that play videos.
    bool withAdWrapper = false;
    engine::GameObject* canvas = nullptr;
    KVDailyBonusManager* manager = nullptr;
    hbtest::RecordingTracker tracked;
    ScriptedDraws draws;
    std::vector<std::string> errors;
    int logSink = 0;
};

}  // namespace daily_bonus_test
