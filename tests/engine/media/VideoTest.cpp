/*
 * Checks VideoPlayer from preparation through playback to its errors, without real video: the
 * files hold a few bytes of text, and lengths come from a JSON file of the same name or from a
 * default. The fixture logs the player's events in a journal. Preparation finishes some frames
 * after the request, so tests run time past prepareDelay before they expect a result. Once
 * prepared, the player follows the simulated clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/media/VideoPlayer.h"
#include "engine/object/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class VideoTest : public engine::testing::EngineTest {
protected:
    // Takes any address, even one that cannot play: errors come through the event after Prepare,
    // not from SetUrl. Players made in one test write to the same journal.
    VideoPlayer& NewPlayer(const std::string& url) {
        auto& v = GameObject::Create("video")->AddComponent<VideoPlayer>();
        v.SetUrl(url);
        v.prepareCompleted().Add([this](VideoPlayer&) { journal.push_back("prepared"); });
        v.started().Add([this](VideoPlayer&) { journal.push_back("started"); });
        v.loopPointReached().Add([this](VideoPlayer&) { journal.push_back("end"); });
        v.errorReceived().Add([this](VideoPlayer&, const std::string& m) { journal.push_back("error:" + m); });
        return v;
    }
    std::vector<std::string> journal;
};

}  // namespace

TEST_F(VideoTest, PreparesAfterAShortDelayWithTheSidecarLength) {
    WriteContent("trivia/category_promos/Movies/URLVID1.mp4", "not decoded");
    WriteContent("trivia/category_promos/Movies/URLVID1.json", R"({"length": 2.5, "frameRate": 24})");
    auto& v = NewPlayer("trivia/category_promos/Movies/URLVID1.mp4");
    v.Prepare();
    EXPECT_TRUE(journal.empty());  // never inside the call
    EXPECT_TRUE(v.isPreparing());
    RunFor(VideoPlayer::prepareDelay());
    EXPECT_EQ(journal, (std::vector<std::string>{"prepared"}));
    EXPECT_TRUE(v.isPrepared());
    EXPECT_DOUBLE_EQ(v.length(), 2.5);
    // 2.5 s * 24 frames per second = 60.
    EXPECT_EQ(v.frameCount(), 60u);
    EXPECT_TRUE(v.texture());
}

TEST_F(VideoTest, PlaysToTheEndAndRaisesLoopPointReached) {
    WriteContent("videos/intro.webm", "x");
    WriteContent("videos/intro.json", R"({"length": 1.0})");
    // Given without an extension; the player finds the .webm, and the length still comes from the
    // .json beside it.
    auto& v = NewPlayer("videos/intro");
    v.Play();  // prepares first
    RunFor(VideoPlayer::prepareDelay());
    // Play on an unprepared player is remembered: it starts by itself as soon as preparation is
    // done, in that order.
    EXPECT_EQ(journal, (std::vector<std::string>{"prepared", "started"}));
    EXPECT_TRUE(v.isPlaying());
    RunFor(1.0 - 1.0 / 60);  // counted from the frame after it started
    EXPECT_TRUE(v.isPlaying());
    EXPECT_EQ(journal.size(), 2u);
    Step();
    EXPECT_EQ(journal.back(), "end");
    EXPECT_FALSE(v.isPlaying());
    // At the end the time stays on the full length, unlike after Stop, which puts it back to 0.
    EXPECT_DOUBLE_EQ(v.time(), 1.0);

    v.Play();  // from the end it starts over
    EXPECT_DOUBLE_EQ(v.time(), 0.0);
}

TEST_F(VideoTest, PlayPauseAndRewindShowTheFirstFrame) {
    WriteContent("videos/q.mp4", "x");
    auto& v = NewPlayer("videos/q.mp4");
    v.Prepare();
    RunFor(0.2);
    ASSERT_TRUE(v.isPrepared());
    // There is no JSON file here, so the default applies. It is read through the getter because
    // SetDefaultLength can change it for every player.
    EXPECT_DOUBLE_EQ(v.length(), VideoPlayer::defaultLength());
    v.Play();
    RunFor(0.5);
    v.Pause();
    EXPECT_TRUE(v.isPaused());
    EXPECT_EQ(v.frame(), 15);  // 0.5 s at 30 frames per second
    v.SetFrame(0);
    EXPECT_DOUBLE_EQ(v.time(), 0.0);
    RunFor(0.5);
    // Moving to another frame does not resume a paused player, so half a second later it still
    // shows frame 0.
    EXPECT_EQ(v.frame(), 0);
}

TEST_F(VideoTest, LoopingVideoWrapsAndKeepsPlaying) {
    WriteContent("videos/loop.mp4", "x");
    WriteContent("videos/loop.json", R"({"length": 0.5})");
    auto& v = NewPlayer("videos/loop");
    v.SetLooping(true);
    v.Prepare();
    RunFor(0.2);
    v.Play();
    RunFor(1.25);
    EXPECT_TRUE(v.isPlaying());
    // 1.25 s over a 0.5 s video passes the end at 0.5 and 1.0. Each pass raises the event, though
    // playback goes on.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "end"), 2);
}

TEST_F(VideoTest, SourcesThatCannotPlayReportAnError) {
    WriteContent("videos/real.mp4", "x");
    const std::string outside = (tempDir / "elsewhere.mp4").string();
    // Puts a file outside the content folder, so the cases that point there are about a place that
    // is off limits and not about a name that was never written.
    WriteContent("../elsewhere.mp4", "x");
    struct Case {
        std::string url;
        const char* error;
    };
    const Case cases[] = {
        {"", "No URL set"},
        {"videos/missing.mp4", "Video not found"},
        {"../elsewhere.mp4", "Video not found"},
        {"rtsp://example.invalid/live", "Unsupported URL scheme"},
        {"file://" + outside, "outside the content folder"},
        {"file://" + (contentDir / "videos/none.mp4").string(), "Video not found"},
    };
    for (const auto& c : cases) {
        // Needed on each pass: players from earlier cases logged into the same journal, and the
        // second half of the loop body may add another error.
        journal.clear();
        auto& v = NewPlayer(c.url);
        v.Prepare();
        RunFor(VideoPlayer::prepareDelay());
        // Exactly one event, so a failed preparation raises neither a second error nor "prepared".
        ASSERT_EQ(journal.size(), 1u) << c.url;
        EXPECT_EQ(journal[0].rfind("error:", 0), 0u) << c.url;
        EXPECT_NE(journal[0].find(c.error), std::string::npos) << c.url << " -> " << journal[0];
        EXPECT_FALSE(v.isPrepared());
        // Play would normally prepare first; after a failure it may try again but must not end up
        // playing.
        v.Play();
        RunFor(VideoPlayer::prepareDelay());
        EXPECT_FALSE(v.isPlaying());
    }
    // The file scheme itself is allowed, as long as the path lies inside the content folder.
    auto& ok = NewPlayer("file://" + (contentDir / "videos/real.mp4").string());
    journal.clear();
    ok.Prepare();
    RunFor(VideoPlayer::prepareDelay());
    EXPECT_EQ(journal, (std::vector<std::string>{"prepared"}));
}

TEST_F(VideoTest, WebAddressesPrepareWithTheDefaultLength) {
    // A static setting, made before Prepare so that this player picks it up. The address has no
    // length file beside it, which makes the default the one source for its length.
    VideoPlayer::SetDefaultLength(4);
    auto& v = NewPlayer("https://content.local/trivia/category_promos/Movies%2090s/URLVID7.mp4");
    v.Prepare();
    RunFor(VideoPlayer::prepareDelay());
    EXPECT_TRUE(v.isPrepared());
    EXPECT_DOUBLE_EQ(v.length(), 4.0);
}

TEST_F(VideoTest, StopUnpreparesAndANewUrlStartsOver) {
    WriteContent("videos/a.mp4", "x");
    auto& v = NewPlayer("videos/a.mp4");
    v.Play();
    RunFor(0.5);
    ASSERT_TRUE(v.isPlaying());
    v.Stop();
    EXPECT_FALSE(v.isPlaying());
    EXPECT_FALSE(v.isPrepared());
    EXPECT_DOUBLE_EQ(v.time(), 0.0);

    // Stop threw the preparation away, so this Play goes through the delay again before it runs.
    v.Play();
    RunFor(0.5);
    // Changing the address of a playing video stops it and drops its preparation at once, inside
    // the call. No frame is run afterwards, so it does not matter that this file was not written.
    v.SetUrl("videos/b.mp4");
    EXPECT_FALSE(v.isPrepared());
    EXPECT_FALSE(v.isPlaying());
}

TEST_F(VideoTest, ShowsThePlaceholderFrameOnItsTargetImage) {
    WriteContent("videos/a.mp4", "x");
    auto* screen = GameObject::Create<RectTransform>("screen");
    auto& raw = screen->AddComponent<RawImage>();
    auto& v = NewPlayer("videos/a.mp4");
    v.SetTargetImage(&raw);
    // Assigning the image does not touch its texture; the frame appears when preparation
    // completes.
    EXPECT_FALSE(raw.texture());
    v.Prepare();
    RunFor(VideoPlayer::prepareDelay());
    auto frame = raw.texture();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame, VideoPlayer::PlaceholderFrame());
    // A light disc in the middle, dark around it, a dark symbol inside.
    EXPECT_GT(frame->at(frame->width() / 2 - 30, frame->height() / 2)[0], 200);
    EXPECT_LT(frame->at(4, 4)[0], 80);
    EXPECT_LT(frame->at(frame->width() / 2, frame->height() / 2)[0], 80);
}

TEST_F(VideoTest, PreparationRunsOnUnscaledTime) {
    WriteContent("videos/a.mp4", "x");
    auto& v = NewPlayer("videos/a.mp4");
    Time::SetTimeScale(0);
    v.Prepare();
    RunFor(VideoPlayer::prepareDelay());
    // With a time scale of 0 scaled time stands still, so a delay counted on it would not run out.
    EXPECT_TRUE(v.isPrepared());
}
