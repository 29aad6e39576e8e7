/*
 * Drives a SkeletalAnimation through simulated frames and compares what it reports with times
 * worked out by hand. The fixture hooks the start, complete and end events of a new component to a
 * journal; a test then sets or queues entries, advances time with RunFor or Step, and reads the
 * journal for the order of events. Skeletons made in one test share that journal. Two tests stand
 * apart: one inspects the quad that gets drawn, the other feeds malformed JSON to the loader.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "engine/media/SkeletalAnimation.h"
#include "engine/object/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDraw.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

std::shared_ptr<SkeletalData> Data() {
    std::string error;
    auto d = SkeletalData::FromJson(
        R"({"name": "reward", "skin": "shape/gem", "animations": {"idle": 1.0, "extrawords_reward": 2.0, "pop": 0.5}})",
        &error);
    EXPECT_TRUE(d) << error;
    return d;
}

class SkeletalTest : public engine::testing::EngineTest {
protected:
    SkeletalAnimation& NewSkeleton() {
        auto* go = GameObject::Create<RectTransform>("skeleton");
        auto& s = go->AddComponent<SkeletalAnimation>();
        s.SetSkeletonData(Data());
        // Builds a listener that logs the event and the animation, so starting pop gives
        // "start:pop". The listeners go on before any animation is set, because SetAnimation
        // raises start inside the call.
        auto note = [this](const char* what) {
            return [this, what](SkeletalTrackEntry& e) { journal.push_back(std::string(what) + ":" + e.animation()); };
        };
        s.start().Add(note("start"));
        s.complete().Add(note("complete"));
        s.end().Add(note("end"));
        return s;
    }
    std::string Current(const SkeletalAnimation& s, int track = 0) {
        auto e = s.GetCurrent(track);
        return e ? e->animation() : "";
    }
    std::vector<std::string> journal;
};

}  // namespace

TEST_F(SkeletalTest, SetAnimationPlaysAndCompletesOnce) {
    auto& s = NewSkeleton();
    auto e = s.SetAnimation(0, "pop", false);
    ASSERT_TRUE(e);
    EXPECT_EQ(Current(s), "pop");
    RunFor(0.5);
    EXPECT_TRUE(e->isComplete());
    RunFor(1.0);
    // The extra second would expose a second complete. No end is logged, since a finished entry
    // with nothing queued behind it stays current.
    EXPECT_EQ(journal, (std::vector<std::string>{"start:pop", "complete:pop"}));
    EXPECT_EQ(Current(s), "pop");  // holds its last moment
    EXPECT_FLOAT_EQ(e->animationTime(), 0.5f);
}

TEST_F(SkeletalTest, LoopingEntryCompletesEveryCycle) {
    auto& s = NewSkeleton();
    auto e = s.SetAnimation(0, "pop", true);
    RunFor(1.25);
    // 1.25 s over a 0.5 s loop completes at 0.5 and at 1.0, which leaves 0.25 s of the third
    // cycle.
    EXPECT_EQ(journal, (std::vector<std::string>{"start:pop", "complete:pop", "complete:pop"}));
    EXPECT_NEAR(e->animationTime(), 0.25f, 1e-4f);
}

TEST_F(SkeletalTest, QueuedEntryFollowsTheEndOfThePreviousOne) {
    auto& s = NewSkeleton();
    s.SetAnimation(0, "extrawords_reward", false);
    auto next = s.AddAnimation(0, "extrawords_reward", true, 0);
    ASSERT_TRUE(next);
    next->SetAnimationStart(1.166f);
    next->SetTimeScale(0.7f);
    EXPECT_EQ(s.queuedCount(0), 1);
    // The delay of 0 was resolved to the 2.0 s length of the previous entry. Changing the start
    // and time scale of the queued entry leaves it alone.
    EXPECT_FLOAT_EQ(next->delay(), 2.0f);

    RunFor(2.0 - 1.0 / 60);
    EXPECT_FALSE(next->isCurrent());
    Step();
    EXPECT_TRUE(next->isCurrent());
    EXPECT_EQ(journal, (std::vector<std::string>{"start:extrawords_reward", "complete:extrawords_reward",
                                                 "end:extrawords_reward", "start:extrawords_reward"}));
    EXPECT_FLOAT_EQ(next->animationTime(), 1.166f);
    // The loop covers 2.0 - 1.166 s of animation at 0.7 speed.
    RunFor(0.834 / 0.7);
    EXPECT_EQ(journal.back(), "complete:extrawords_reward");
}

TEST_F(SkeletalTest, DelaysCountFromThePreviousEntrysStart) {
    struct Case {
        float delay;
        double startsAfter;
    };
    // idle lasts 1 s. A positive delay counts from its start, so 3.0 lets it loop until then. Zero
    // or a negative delay counts from its end: 1.0 - 0.25 = 0.75.
    for (Case c : {Case{0.25f, 0.25}, Case{-0.25f, 0.75}, Case{0.0f, 1.0}, Case{3.0f, 3.0}}) {
        auto& s = NewSkeleton();
        s.SetAnimation(0, "idle", true);
        auto next = s.AddAnimation(0, "pop", false, c.delay);
        RunFor(c.startsAfter - 1.0 / 60);
        EXPECT_EQ(Current(s), "idle") << c.delay;
        Step();
        EXPECT_EQ(Current(s), "pop") << c.delay;
    }
}

TEST_F(SkeletalTest, AddingToAnEmptyTrackPlaysAfterItsDelay) {
    auto& s = NewSkeleton();
    auto e = s.AddAnimation(1, "pop", false, 0.5f);
    // The entry is current at once, but its track time stays at 0 until the 0.5 s delay has
    // passed.
    EXPECT_EQ(Current(s, 1), "pop");
    RunFor(0.5);
    EXPECT_FLOAT_EQ(e->trackTime(), 0.0f);
    RunFor(0.5);
    EXPECT_FLOAT_EQ(e->trackTime(), 0.5f);
    EXPECT_TRUE(e->isComplete());
}

TEST_F(SkeletalTest, SetAnimationDropsTheQueueAndEndsTheCurrentEntry) {
    auto& s = NewSkeleton();
    s.SetAnimation(0, "idle", true);
    s.AddAnimation(0, "pop", false, 0);
    s.SetAnimation(0, "extrawords_reward", false);
    EXPECT_EQ(s.queuedCount(0), 0);
    // The old entry ends before the new one starts. The queued pop was dropped before it began, so
    // it raises no event.
    EXPECT_EQ(journal, (std::vector<std::string>{"start:idle", "end:idle", "start:extrawords_reward"}));
}

TEST_F(SkeletalTest, ClearingTracksEndsWhatPlays) {
    auto& s = NewSkeleton();
    s.SetAnimation(0, "idle", true);
    s.SetAnimation(2, "pop", true);
    s.AddAnimation(2, "idle", true, 0);
    s.ClearTrack(2);
    EXPECT_EQ(Current(s, 2), "");
    EXPECT_EQ(s.queuedCount(2), 0);
    s.ClearTracks();
    EXPECT_EQ(Current(s, 0), "");
    // pop ends first because its track was cleared first. The idle queued behind it leaves no
    // entry of its own.
    EXPECT_EQ(journal, (std::vector<std::string>{"start:idle", "start:pop", "end:pop", "end:idle"}));
    RunFor(1.0);  // nothing left to advance
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(SkeletalTest, UnknownAnimationOrTrackIsRefused) {
    auto& s = NewSkeleton();
    EXPECT_FALSE(s.SetAnimation(0, "dance", false));
    EXPECT_FALSE(s.AddAnimation(-1, "pop", false, 0));
    EXPECT_TRUE(log().Contains(LogLevel::Error, "animation not found: dance"));
    EXPECT_EQ(Current(s), "");
}

TEST_F(SkeletalTest, TimeScaleOfTheComponentAndTheEntryMultiply) {
    auto& s = NewSkeleton();
    s.SetTimeScale(2);
    auto e = s.SetAnimation(0, "idle", true);
    e->SetTimeScale(0.5f);
    RunFor(0.5);
    // 2 * 0.5 = 1, so track time runs at real speed.
    EXPECT_NEAR(e->trackTime(), 0.5f, 1e-4f);
}

TEST_F(SkeletalTest, ACompleteListenerMayReplaceTheEntry) {
    auto& s = NewSkeleton();
    s.complete().Add([&s](SkeletalTrackEntry& e) {
        // The name check keeps idle from setting itself again when it completes. The call also
        // empties the queue while the component is still advancing, and the queued entry must not
        // start after that.
        if (e.animation() == "pop") s.SetAnimation(0, "idle", true);
    });
    s.SetAnimation(0, "pop", false);
    s.AddAnimation(0, "extrawords_reward", false, 0);
    RunFor(0.5);
    EXPECT_EQ(Current(s), "idle");
    EXPECT_EQ(s.queuedCount(0), 0);
}

TEST_F(SkeletalTest, DrawsItsSkinTintedByItsColour) {
    auto& s = NewSkeleton();
    s.SetColor(Color{1, 1, 1, 0.5f});
    static_cast<RectTransform&>(s.transform()).SetSizeDelta({80, 40});
    render::DrawList list;
    UiDrawContext ctx;
    ctx.list = &list;
    ctx.alpha = 0.5f;
    s.Draw(ctx);
    ASSERT_EQ(list.size(), 1u);
    const auto& q = std::get<render::Quad>(list.commands()[0]);
    ASSERT_TRUE(q.sprite);
    EXPECT_EQ(q.sprite->name, "shape/gem");
    EXPECT_FLOAT_EQ(q.color.a, 0.25f);
    EXPECT_FLOAT_EQ(q.rect.width, 80);
    EXPECT_FLOAT_EQ(q.rect.height, 40);

    s.SetSkin("shape/heart");
    list.Clear();
    s.Draw(ctx);
    EXPECT_EQ(std::get<render::Quad>(list.commands()[0]).sprite->name, "shape/heart");
}

TEST(SkeletalDataJson, RefusesMalformedData) {
    // In turn: no text, a root that is not an object, animations as an array, a negative length, a
    // length given as text, and a skin that is a number.
    for (const char* text : {"", "[]", R"({"animations": []})", R"({"animations": {"a": -1}})",
                             R"({"animations": {"a": "long"}})", R"({"skin": 3, "animations": {}})"}) {
        std::string error;
        EXPECT_FALSE(SkeletalData::FromJson(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}
