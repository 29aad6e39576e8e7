/*
 * Checks how a TimelinePlayer moves through its states and when it raises its events. The fixture
 * builds a player around an asset with a given duration and markers, and logs stopped and reached
 * markers in one journal. Tests advance simulated frames and compare the journal, the state and
 * the player's time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/media/TimelinePlayer.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Time.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class TimelineTest : public engine::testing::EngineTest {
protected:
    TimelinePlayer& NewPlayer(double duration, std::vector<TimelineMarker> markers = {}) {
        auto asset = std::make_shared<TimelineAsset>();
        asset->name = "preview";
        asset->duration = duration;
        asset->markers = std::move(markers);
        auto& p = GameObject::Create("director")->AddComponent<TimelinePlayer>();
        p.SetAsset(asset);
        p.stopped().Add([this](TimelinePlayer&) { journal.push_back("stopped"); });
        p.markerReached().Add(
            [this](TimelinePlayer&, const TimelineMarker& m) { journal.push_back("marker:" + m.name); });
        return p;
    }
    std::vector<std::string> journal;
};

}  // namespace

TEST_F(TimelineTest, StoppedIsRaisedOnceTheDurationHasPlayed) {
    auto& p = NewPlayer(1.0);
    p.Play();
    EXPECT_TRUE(p.isPlaying());
    RunFor(1.0 - 1.0 / 60);
    // One frame before the end nothing has been raised; the next Step crosses 1.0, raises stopped
    // and puts the time back to 0.
    EXPECT_TRUE(journal.empty());
    EXPECT_NEAR(p.time(), 1.0 - 1.0 / 60, 1e-6);
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"stopped"}));
    EXPECT_EQ(p.state(), TimelineState::Stopped);
    EXPECT_DOUBLE_EQ(p.time(), 0.0);
}

TEST_F(TimelineTest, MarkersFireInTimeOrderAndAgainEachLoop) {
    auto& p = NewPlayer(1.0, {{0.75, "late"}, {0.0, "start"}, {0.25, "early"}});
    p.SetExtrapolationMode(TimelineWrapMode::Loop);
    p.Play();
    RunFor(1.5);
    // The asset lists its markers out of order, yet they fire by time. After the wrap at 1.0 the
    // one at 0.0 fires again and the one at 0.25 follows at 1.25 s; "late" would be due at 1.75 s.
    EXPECT_EQ(journal, (std::vector<std::string>{"marker:start", "marker:early", "marker:late", "marker:start",
                                                 "marker:early"}));
    EXPECT_TRUE(p.isPlaying());
    EXPECT_NEAR(p.time(), 0.5, 1e-6);
}

TEST_F(TimelineTest, HoldStaysOnTheLastMomentWithoutStopping) {
    auto& p = NewPlayer(0.5);
    p.SetExtrapolationMode(TimelineWrapMode::Hold);
    p.Play();
    RunFor(2.0);
    EXPECT_TRUE(p.isPlaying());
    EXPECT_DOUBLE_EQ(p.time(), 0.5);
    EXPECT_TRUE(journal.empty());
}

TEST_F(TimelineTest, PauseHoldsAndPlayResumes) {
    auto& p = NewPlayer(1.0);
    p.Play();
    RunFor(0.25);
    p.Pause();
    RunFor(1.0);
    EXPECT_EQ(p.state(), TimelineState::Paused);
    EXPECT_NEAR(p.time(), 0.25, 1e-6);
    p.Play();
    RunFor(0.75);
    // 0.25 + 0.75 reaches the duration, so the paused second did not count. Had Play begun again
    // from 0, the time would be 0.75 and the journal empty.
    EXPECT_EQ(journal, (std::vector<std::string>{"stopped"}));
}

TEST_F(TimelineTest, StopRaisesStoppedOnlyWhenRunning) {
    auto& p = NewPlayer(1.0);
    p.Stop();
    EXPECT_TRUE(journal.empty());
    p.Play();
    Step();
    p.Stop();
    p.Stop();
    EXPECT_EQ(journal, (std::vector<std::string>{"stopped"}));
}

TEST_F(TimelineTest, GameTimeFollowsTheTimeScaleAndUnscaledDoesNot) {
    auto& game = NewPlayer(1.0);
    auto& real = NewPlayer(1.0);
    real.SetTimeUpdateMode(TimelineUpdateMode::UnscaledGameTime);
    game.Play();
    real.Play();
    Time::SetTimeScale(0.5f);
    RunFor(1.0);
    // The same second of frames is worth 0.5 s to the scaled player and the full 1.0 s to the
    // other, which therefore finishes.
    EXPECT_NEAR(game.time(), 0.5, 1e-6);
    EXPECT_EQ(real.state(), TimelineState::Stopped);
}

TEST_F(TimelineTest, PlayOnAwakeAndDeactivation) {
    auto asset = std::make_shared<TimelineAsset>();
    asset->duration = 2;
    auto* go = GameObject::Create("intro");
    // Inactive while it is set up, so that the player has its asset and flag by the time
    // activation starts it.
    go->SetActive(false);
    auto& p = go->AddComponent<TimelinePlayer>();
    p.SetAsset(asset);
    p.SetPlayOnAwake(true);
    go->SetActive(true);
    EXPECT_TRUE(p.isPlaying());
    RunFor(0.5);
    go->SetActive(false);
    EXPECT_EQ(p.state(), TimelineState::Stopped);
}

TEST_F(TimelineTest, AMarkerListenerMayStopThePlayer) {
    auto& p = NewPlayer(1.0, {{0.25, "a"}, {0.25, "b"}});
    p.markerReached().Add([](TimelinePlayer& self, const TimelineMarker& m) {
        if (m.name == "a") self.Stop();
    });
    p.Play();
    RunFor(0.5);
    // Both markers fall due at the same moment, but stopping in the first callback holds back "b".
    // The fixture's listener was added first, so "marker:a" is logged before "stopped".
    EXPECT_EQ(journal, (std::vector<std::string>{"marker:a", "stopped"}));
}
