#pragma once
// A fresh engine with the game registered, the device stand-ins over the test's
// data folder, the preference store on disk, a fixed wall clock and a scripted
// random source. "Runs" of the game are simulated by reopening the store and
// the device services over the same folder and loading a new record.
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "core/RegisterGame.h"
#include "core/app/App.h"
#include "core/app/AppConfigs.h"
#include "core/app/TrackerManager.h"
#include "core/persistence/PrefsSerializationManager.h"
#include "core/persistence/WordPlayer.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PlayerPrefsTesting.h"
#include "engine/random/Random.h"
#include "engine/text/DateTime.h"
#include "framework/behaviour/GameBehavior.h"
#include "framework/behaviour/MetaGameBehavior.h"
#include "platform/Platform.h"
#include "services/Tracker.h"
#include "tests/support/EngineFixture.h"

namespace player_test {

// Store transactions seen by the save probe (it sees row 1 once per commit).
inline int g_commits = 0;
inline void CountCommits(int rowsWritten) {
    if (rowsWritten == 1) ++g_commits;
}

// Draws what the test asks for: Range(1, 21) gives `draw`.
class ScriptedRandom : public engine::Random {
public:
    explicit ScriptedRandom(int draw) : Random(1), draw_(draw) {}
    void Set(int draw) { draw_ = draw; }

protected:
    int Sample31() override {
        // Next(min, max) is min + floor(sample / INT_MAX * (max - min)).
        return static_cast<int>(static_cast<long long>(draw_ - 1) * INT_MAX / 20 + 1);
    }

private:
    int draw_;
};

struct TrackedEvent {
    std::string name;
    engine::Json data;
};

// Listens to the wallet's events and keeps them.
class RecordingTracker : public Tracker {
public:
    RecordingTracker() {
        AddEvent("Free Coins");
        AddEvent("NonCoin Award");
    }
    void trackEvent(const std::string& eventName, const engine::Json& data) override {
        events.push_back({eventName, data});
    }
    std::vector<const TrackedEvent*> Named(const std::string& name) const {
        std::vector<const TrackedEvent*> out;
        for (const auto& e : events)
            if (e.name == name) out.push_back(&e);
        return out;
    }
    std::vector<TrackedEvent> events;
};

// Records the spend hooks and adds a field of its own to reward events.
class RecordingMeta : public MetaGameBehavior {
public:
    struct Spend {
        std::string amount, source, previousBalance;
        bool hadParams = false;
    };
    void TrackCreditsSpent(const engine::Decimal& amount, const std::string& source,
                           const engine::Decimal& previousBalance, const engine::Json* extraParams) override {
        creditSpends.push_back({amount.ToInvariantString(), source, previousBalance.ToInvariantString(),
                                extraParams != nullptr});
    }
    void TrackGemsSpent(int amount, const std::string& source, int previousBalance) override {
        gemSpends.push_back({std::to_string(amount), source, std::to_string(previousBalance), false});
    }
    void TrackAdditionalNonCoinAwardParams(engine::Json& data) override { data["Title Field"] = "added"; }
    void AppendGameSpecificProperties(engine::Json& record) override {
        if (appendTitleEntry) record["title_entry"] = "7";
    }
    std::vector<Spend> creditSpends;
    std::vector<Spend> gemSpends;
    bool appendTitleEntry = false;
};

class PlayerTest : public engine::testing::EngineTest {
protected:
    // 2026-05-14 10:00:00 UTC, a Thursday.
    static engine::DateTime Noon() { return engine::DateTime(2026, 5, 14, 10, 0, 0, engine::DateTimeKind::Utc); }

    void SetUp() override {
        EngineTest::SetUp();
        engine::WallClock::SetFixed(Noon());
        engine::LocalTimeZone::SetFixedOffset(engine::TimeSpan(2, 0, 0));
        engine::Random::SetShared(&random);
        OpenDevice();
        RegisterGame();
        configs = std::make_shared<AppConfigs>();
        App::config = configs;
        meta = std::make_shared<RecordingMeta>();
        App::getBehavior()->metaGameBehavior = meta;
        TrackerManager::Instance()->addTracker(&tracker);
        g_commits = 0;
        engine::prefs_testing::SetSaveProbe(&CountCommits);
        log().Clear();
    }
    void TearDown() override {
        engine::prefs_testing::SetSaveProbe(nullptr);
        TrackerManager::Instance()->removeTracker(&tracker);
        App::player.reset();
        EngineTest::TearDown();
        CloseDevice();
        engine::Random::SetShared(nullptr);
        engine::WallClock::Reset();
        engine::LocalTimeZone::UseSystem();
    }

    void OpenDevice() {
        ASSERT_TRUE(engine::PlayerPrefs::Open(dataDir.string()));
        engine::PlayerPrefs::DeleteAll();  // what the memory store of an earlier test left
        engine::PlayerPrefs::Save();
        platform::PlatformConfig pc;
        pc.dataFolder = dataDir;
        platform::Platform::Install(std::move(pc));
    }
    void CloseDevice() {
        engine::PlayerPrefs::Close();
        platform::Platform::Uninstall();
    }

    // One start of the game: a new record of the trivia class, loaded, held by App.
    WordPlayer& Run() {
        auto player = std::make_shared<WordPlayer>();
        App::player = player;
        player->Load();
        return *player;
    }
    // The end of a run and the start of the next: the store is written, the
    // process's store and device services are reopened over the same folder.
    WordPlayer& Restart() {
        engine::PlayerPrefs::Save();
        App::player.reset();
        engine::PlayerPrefs::Close();
        platform::Platform::Uninstall();
        EXPECT_TRUE(engine::PlayerPrefs::Open(dataDir.string()));
        platform::PlatformConfig pc;
        pc.dataFolder = dataDir;
        platform::Platform::Install(std::move(pc));
        return Run();
    }
    PrefsSerializationManager& MakePrefsManager() {
        return engine::GameObject::Create("Prefs")->AddComponent<PrefsSerializationManager>();
    }

    ScriptedRandom random{7};
    RecordingTracker tracker;
    std::shared_ptr<RecordingMeta> meta;
    std::shared_ptr<AppConfigs> configs;
};

}  // namespace player_test
