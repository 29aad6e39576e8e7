// The idle hint reminder, the grow-in, the extra-words reward animation and
// its shake sync, letter tiles, language entries and purchase point buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/input/TestInput.h"
#include "engine/media/Animator.h"
#include "engine/media/AnimatorController.h"
#include "engine/media/SkeletalAnimation.h"
#include "engine/object/Transform.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "store/purchases/PurchaseProxy.h"
#include "tests/ui/widgets/DecorativeFixture.h"
#include "ui/widgets/ExtraWordsAnimationControl.h"
#include "ui/widgets/HintReminderAnimation.h"
#include "ui/widgets/KVButtonDelayShow.h"
#include "ui/widgets/LanguageSelectToggle.h"
#include "ui/widgets/LetterTile.h"
#include "ui/widgets/SyncShakeExtraWords.h"
#include "ui/widgets/UGUIPurchasePointButtonTracker.h"

namespace widgets_test {
namespace {

using engine::Color;
using engine::Time;
using engine::Vector3;

// Builds small widget trees in code, steps the engine in frames of 1/60 s and checks what the
// widgets show. Objects whose fields must be set before they wake are created inactive, wired up,
// switched on and then stepped. The idle tests share the shine image that Reminder() stores, so
// Reminder() must run before ShineStarts() or any look at the shine. Times are compared with a
// slack of one and a half frames, because a change is only seen after the step in which it
// happens. The purchase point is static state and is reset around each test.
class RemindersTest : public DecorativeTest {
protected:
    void SetUp() override {
        DecorativeTest::SetUp();
        // The current purchase point is static, so a value set by one test would otherwise still
        // be there when the next one expects Unknown.
        PurchaseProxy::ResetStatics();
    }
    void TearDown() override {
        PurchaseProxy::ResetStatics();
        DecorativeTest::TearDown();
    }

    // A hint button with a shine image over it; the reminder wakes on the next frame.
    HintReminderAnimation& Reminder(bool shake = false) {
        // Created inactive so that shineImage and doShakeInstead are in place before the reminder
        // wakes; the shine is its child and stays asleep with it.
        engine::GameObject& hint = Rect("Hint", {300, 120}, nullptr, false);
        hint.AddComponent<engine::Image>();
        engine::GameObject& shineGo = Rect("Shine", {300, 120}, &hint);
        // A resting height other than zero lets the tests tell "back on its place" from "moved to
        // the origin".
        shineGo.transform().SetLocalPosition({0, 10, 0});
        shine = &shineGo.AddComponent<engine::Image>();
        auto& reminder = hint.AddComponent<HintReminderAnimation>();
        reminder.shineImage = shine;
        reminder.doShakeInstead = shake;
        hint.SetActive(true);
        Step();
        return reminder;
    }
    // A finger down for one frame and up in the next.
    void Touch() {
        // Down and up are queued in separate frames, so a touch costs two frames of engine time,
        // about 0.03 s.
        engine::InputSystem::Queue({engine::InputAction::Kind::PointerDown, {100, 100}, 0});
        Step();
        engine::InputSystem::Queue({engine::InputAction::Kind::PointerUp, {100, 100}, 0});
        Step();
    }
    // Engine times at which the shine turned on, over `seconds`.
    std::vector<float> ShineStarts(double seconds) {
        std::vector<float> starts;
        // Starting from the current state means a shine that is already on is not counted; only a
        // change from off to on is a start.
        bool was = shine->enabled();
        const double end = Time::timeAsDouble() + seconds;
        // The small slack keeps rounding in the summed frame times from adding one more frame at
        // the end.
        while (Time::timeAsDouble() < end - 1e-6) {
            Step();
            // The time is read after the step, so a start can be reported up to a frame late.
            if (shine->enabled() && !was) starts.push_back(Time::time());
            was = shine->enabled();
        }
        return starts;
    }

    // Skeleton data with a reward animation of 2 s, so running 2.1 s gets past the intro and into
    // whatever was queued behind it.
    static std::shared_ptr<engine::SkeletalData> RewardData() {
        return engine::SkeletalData::FromJson(
            R"({"name": "extra", "skin": "shape/star", "animations": {"extrawords_reward": 2.0, "idle": 1.0}})");
    }

    engine::Image* shine = nullptr;
};

// ---- idle reminder ----

TEST_F(RemindersTest, ABusyPlayerNeverSeesTheShine) {
    // Twelve rounds of 9 s and a touch of two frames make about 108 s, time enough for eight
    // showings at 13 s each. None may come, because each touch restarts the wait when only about 9
    // s of it have passed.
    HintReminderAnimation& reminder = Reminder();
    EXPECT_FALSE(shine->enabled()) << "hidden at start";
    EXPECT_FLOAT_EQ(shine->rendererAlpha(), 0);
    // The reminder remembers where the shine rested when it woke, here the height of 10 given in
    // Reminder().
    EXPECT_FLOAT_EQ(reminder.startPos.y, 10);
    for (int i = 0; i < 12; ++i) {
        EXPECT_TRUE(ShineStarts(9).empty()) << "touch " << i;
        Touch();
    }
    EXPECT_FALSE(shine->enabled());
}

TEST_F(RemindersTest, AnIdlePlayerSeesTheShineEvery13Seconds) {
    HintReminderAnimation& reminder = Reminder();
    // Taking the idle time off the deadline gives the moment the wait began, so the test need not
    // assume in which frame the reminder woke.
    const float start = reminder.nextTime - reminder.idleTriggerTime;
    // 27 s has room for starts at 13 s and 26 s, but not for a third at 39 s.
    const std::vector<float> starts = ShineStarts(27);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_NEAR(starts[0] - start, 13, 1.5 / 60);
    // The gap runs from start to start: the second that the shine itself takes is part of the 13 s
    // and is not added to them.
    EXPECT_NEAR(starts[1] - starts[0], 13, 1.5 / 60);
}

TEST_F(RemindersTest, TheShineFadesInHoldsFadesOutAndHides) {
    HintReminderAnimation& reminder = Reminder();
    reminder.PlayReminder();
    EXPECT_TRUE(shine->enabled());
    // Points on the alpha curve: up over 0.3 s (half way at 0.15), held until 0.5, down until 1.0
    // (half way at 0.75). The last sample lies one frame past the end, when the image must also be
    // switched off.
    const struct {
        double at;
        float alpha;
        bool enabled;
    } samples[] = {{0.15, 0.5f, true}, {0.3, 1, true}, {0.5, 1, true}, {0.75, 0.5f, true}, {1.0 + 1.0 / 60, 0, false}};
    double elapsed = 0;
    for (const auto& s : samples) {
        // The samples hold times since the start while RunFor takes a duration, so only the
        // difference is run: 0.15, 0.15, 0.2, 0.25 and then a little over 0.26 s.
        RunFor(s.at - elapsed);
        elapsed = s.at;
        SCOPED_TRACE(s.at);
        EXPECT_NEAR(shine->rendererAlpha(), s.alpha, 0.04f);
        EXPECT_EQ(shine->enabled(), s.enabled);
    }
}

TEST_F(RemindersTest, TheShineFadesOnUnscaledTimeAndStopsWithTheComponent) {
    HintReminderAnimation& reminder = Reminder();
    // With game time stopped, anything that still moves must be running on unscaled time. The
    // fade-in does; the hold after it does not, so the shine stays on however long the pause
    // lasts.
    Time::SetTimeScale(0);
    reminder.PlayReminder();
    RunFor(0.3);
    EXPECT_NEAR(shine->rendererAlpha(), 1, 1e-3f) << "faded in with the game paused";
    RunFor(2);
    EXPECT_TRUE(shine->enabled()) << "the holds run on game time";
    Time::SetTimeScale(1);

    // A quarter of a second of game time ends inside the hold, before the fade-out has begun.
    // Disabling the component there stops the sequence, which leaves the shine on at full alpha.
    RunFor(0.25);
    reminder.SetEnabled(false);
    RunFor(2);
    EXPECT_TRUE(shine->enabled()) << "stopped before it could hide the shine";
    EXPECT_NEAR(shine->rendererAlpha(), 1, 1e-3f);
}

TEST_F(RemindersTest, SetNextTimeRestartsTheWait) {
    HintReminderAnimation& reminder = Reminder();
    // 10 s is 3 s short of a showing, so the wait is well under way when it is restarted.
    EXPECT_TRUE(ShineStarts(10).empty());
    reminder.SetNextTime();
    const float restarted = Time::time();
    // Had the old wait gone on, the shine would come about 3 s into this window. The restarted one
    // brings it at 13 s, and 14 s leaves no room for a second.
    const std::vector<float> starts = ShineStarts(14);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_NEAR(starts[0] - restarted, 13, 1.5 / 60);
}

TEST_F(RemindersTest, TheShakeLeavesTheShineShownAndJumpsInPlace) {
    Reminder(true);
    EXPECT_TRUE(shine->enabled()) << "never hidden at start";
    EXPECT_FLOAT_EQ(shine->rendererAlpha(), 1);
    // Just short of the 13 s wait, so the shine must still be resting at 10.
    RunFor(12.9);
    EXPECT_FLOAT_EQ(shine->transform().localPosition().y, 10);
    float highest = 10;
    bool whole = true;
    // 70 frames are about 1.17 s, which takes in the end of the wait and the jumps after it. Each
    // frame is sampled because the peak may last only a moment.
    for (int frame = 0; frame < 70; ++frame) {
        Step();
        const float y = shine->transform().localPosition().y;
        highest = std::max(highest, y);
        // Stays true only if the height was a whole number in all of the sampled frames.
        whole = whole && std::fabs(y - std::round(y)) < 1e-4f;
    }
    EXPECT_GT(highest, 40) << "jumps up to 50 above its place";
    // Resting height 10 plus a jump of 50 gives a top of 60; the upper bound allows half a unit
    // more.
    EXPECT_LE(highest, 60.5f);
    EXPECT_TRUE(whole) << "snapped to whole units";
    RunFor(0.5);
    EXPECT_FLOAT_EQ(shine->transform().localPosition().y, 10) << "back on its place";
    EXPECT_TRUE(shine->enabled());
}

// ---- grow-in ----

TEST_F(RemindersTest, ButtonsGrowInAfterTheirDelayWithAnOvershoot) {
    engine::GameObject& button = Rect("Button", {200, 80});
    // A scale other than one shows that the button grows back to its own size, and the different z
    // that each axis keeps its own value.
    button.transform().SetLocalScale({2, 2, 1});
    button.AddComponent<KVButtonDelayShow>();
    Step();
    EXPECT_FLOAT_EQ(button.transform().localScale().x, 0);
    // The step before this already used one frame, so together they make up 0.2 s, all of which
    // must pass at scale zero.
    RunFor(0.2 - 1.0 / 60);
    EXPECT_FLOAT_EQ(button.transform().localScale().x, 0) << "held by the delay";
    float largest = 0;
    // The largest scale over half a second is kept, since the overshoot above 2 is gone again by
    // the time the growth ends.
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        largest = std::max(largest, button.transform().localScale().x);
    }
    EXPECT_GT(largest, 2.05f) << "out-back overshoots";
    Step(3);
    const Vector3 scale = button.transform().localScale();
    EXPECT_FLOAT_EQ(scale.x, 2);
    EXPECT_FLOAT_EQ(scale.y, 2);
    EXPECT_FLOAT_EQ(scale.z, 1);
}

// ---- the extra-words reward ----

TEST_F(RemindersTest, RewardAnimationPlaysItsIntroThenTheWaveOnEveryShowing) {
    engine::GameObject& parent = Rect("ExtraWords", {300, 300});
    engine::GameObject& go = Rect("Reward", {300, 300}, &parent, false);
    auto& skeleton = go.AddComponent<engine::SkeletalAnimation>();
    skeleton.SetSkeletonData(RewardData());
    // A faint red that the showing has to replace: the colour must be white at full alpha once the
    // control is active.
    skeleton.SetColor(Color(1, 0, 0, 0.3f));
    auto& control = go.AddComponent<ExtraWordsAnimationControl>();
    control.AnimationName = "extrawords_reward";
    go.SetActive(true);
    EXPECT_EQ(control.skAnima, &skeleton) << "taken from its object when named";
    Step();

    // The second pass shows that the whole sequence is built anew on each activation and does not
    // depend on the first one.
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        auto intro = skeleton.GetCurrent(0);
        ASSERT_TRUE(intro);
        EXPECT_EQ(intro->animation(), "extrawords_reward");
        EXPECT_FALSE(intro->loop());
        // The wave is already queued behind the intro, so the switch needs no further call to the
        // control.
        EXPECT_EQ(skeleton.queuedCount(0), 1);
        EXPECT_EQ(skeleton.color(), Color::white());
        // 0.1 s past the end of the 2 s intro.
        RunFor(2.1);
        auto wave = skeleton.GetCurrent(0);
        ASSERT_TRUE(wave);
        // The wave is a track entry of its own, which loops, begins at kWaveStart and plays at 0.7
        // speed.
        EXPECT_NE(wave, intro);
        EXPECT_TRUE(wave->loop());
        EXPECT_FLOAT_EQ(wave->animationStart(), ExtraWordsAnimationControl::kWaveStart);
        EXPECT_FLOAT_EQ(wave->timeScale(), 0.7f);

        go.SetActive(false);
        EXPECT_FALSE(skeleton.GetCurrent(0)) << "cleared when hidden";
        // Tinted again while hidden, so the next pass proves that each showing resets the colour.
        skeleton.SetColor(Color(0, 0, 1, 0.5f));
        // The next pass looks at the track without a step in between, so the intro has to be set
        // during activation itself.
        go.SetActive(true);
    }
}

TEST_F(RemindersTest, StoppingTheRewardFadesItAndHidesTheParentOnThe21stFrame) {
    engine::GameObject& parent = Rect("ExtraWords", {300, 300});
    engine::GameObject& go = Rect("Reward", {300, 300}, &parent, false);
    auto& skeleton = go.AddComponent<engine::SkeletalAnimation>();
    skeleton.SetSkeletonData(RewardData());
    auto& control = go.AddComponent<ExtraWordsAnimationControl>();
    // The skeleton is handed over directly; without an AnimationName the control would not look it
    // up on its object.
    control.skAnima = &skeleton;
    go.SetActive(true);
    Step();
    ASSERT_FLOAT_EQ(skeleton.color().a, 1);
    // Clears the track at once, while the fade takes place over the following frames.
    control.StopAnimation();
    EXPECT_FALSE(skeleton.GetCurrent(0));
    Step();
    // Each frame multiplies the alpha by 0.8, so the first one takes it from 1 to 0.8.
    EXPECT_NEAR(skeleton.color().a, 0.8f, 1e-5f);
    Step(19);
    EXPECT_TRUE(parent.activeSelf()) << "0.8^20 is still above 0.01";
    EXPECT_NEAR(skeleton.color().a, std::pow(0.8f, 20), 1e-5f);
    // After 20 frames the alpha is about 0.0115; this frame brings it to about 0.0092, under the
    // limit of 0.01, and the parent is switched off.
    Step();
    EXPECT_FALSE(parent.activeSelf());
}

TEST_F(RemindersTest, RewardWithoutAGraphicDoesNothing) {
    engine::GameObject& go = Rect("Reward", {300, 300}, nullptr, false);
    auto& skeleton = go.AddComponent<engine::SkeletalAnimation>();
    skeleton.SetSkeletonData(RewardData());
    auto& control = go.AddComponent<ExtraWordsAnimationControl>();  // no name: its graphic is not taken
    go.SetActive(true);
    Step(2);
    // The skeleton sits on the same object, so only the empty AnimationName keeps the control from
    // taking it.
    EXPECT_FALSE(control.skAnima);
    EXPECT_FALSE(skeleton.GetCurrent(0));
    control.StopAnimation();
    // Longer than the 21 frames after which a fade would have hidden something.
    Step(30);
    EXPECT_TRUE(go.activeSelf());
}

TEST_F(RemindersTest, ShakeSyncTellsTheAnimatorWhenTheRewardShowsAndGoes) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddParameter(SyncShakeExtraWords::kAvailableTrigger, engine::AnimatorParameterType::Trigger);
    controller->AddParameter(SyncShakeExtraWords::kClaimedTrigger, engine::AnimatorParameterType::Trigger);
    controller->AddState("Idle", 1, true);
    controller->AddState("Shake", 1, true);
    // Both transitions start from any state, so each trigger alone decides where the animator
    // goes, whatever it was playing before.
    controller->AddAnyStateTransition("Shake").conditions.push_back(
        {engine::AnimatorConditionMode::If, SyncShakeExtraWords::kAvailableTrigger, 0});
    controller->AddAnyStateTransition("Idle").conditions.push_back(
        {engine::AnimatorConditionMode::If, SyncShakeExtraWords::kClaimedTrigger, 0});
    engine::GameObject& button = Rect("ExtraWordsButton", {200, 200});
    auto& animator = button.AddComponent<engine::Animator>();
    animator.SetController(controller);
    // Kept apart from the animator's object: switching the reward off must not switch off the
    // animator that has to hear about it. It starts inactive, so no trigger is sent before the
    // first round.
    engine::GameObject& reward = Rect("Reward", {100, 100}, nullptr, false);
    reward.AddComponent<SyncShakeExtraWords>().extraWordAnimator = &animator;
    Step();
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "Idle");
    // Two rounds show that the triggers are sent on later showings too, not just on the first.
    for (int round = 0; round < 2; ++round) {
        reward.SetActive(true);
        Step();
        EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "Shake");
        reward.SetActive(false);
        Step();
        EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "Idle");
    }
}

// ---- letter tiles ----

class LetterTileTest : public RemindersTest {
protected:
    // Builds a tile from a background, a highlight and a letter, and wakes it only once its
    // references are set. A theme must be chosen before this call, as the tile takes its highlight
    // colour when it wakes. The highlight's own green differs from the theme colour in the tests,
    // so either source can be recognised.
    LetterTile& MakeTile() {
        engine::GameObject& go = Rect("Tile", {200, 200}, nullptr, false);
        engine::GameObject& bg = Rect("Background", {200, 200}, &go);
        bg.AddComponent<engine::Image>();
        engine::GameObject& hl = Rect("Highlight", {180, 180}, &go);
        auto& highlight = hl.AddComponent<engine::Image>();
        highlight.SetColor(Color(0, 0.5f, 0, 1));
        engine::GameObject& text = Rect("Letter", {200, 200}, &go);
        auto& tile = go.AddComponent<LetterTile>();
        tile.letterText = &text.AddComponent<engine::Text>();
        tile.highlight = &highlight;
        tile.bgRect = bg.GetComponent<engine::RectTransform>();
        go.SetActive(true);
        Step();
        return tile;
    }
};

TEST_F(LetterTileTest, TakesTheThemesHighlightAndFadesIt) {
    UseTheme(Color(1, 0.8f, 0.2f, 1));
    LetterTile& tile = MakeTile();
    EXPECT_EQ(tile.highlight->color(), Color(1, 0.8f, 0.2f, 1));
    // Visibility is carried by the renderer alpha; the colour keeps its alpha of 1 throughout.
    EXPECT_FLOAT_EQ(tile.highlight->rendererAlpha(), 0);
    tile.SetHighlight(true);
    // The flag changes at once, ahead of the fade, which takes 0.2 s and so is half way after 0.1
    // s.
    EXPECT_TRUE(tile.isHiglighted);
    RunFor(0.1);
    EXPECT_NEAR(tile.highlight->rendererAlpha(), 0.5f, 0.05f);
    RunFor(0.1);
    EXPECT_FLOAT_EQ(tile.highlight->rendererAlpha(), 1);
    tile.SetHighlight(false);
    EXPECT_FALSE(tile.isHiglighted);
    RunFor(0.2);
    EXPECT_FLOAT_EQ(tile.highlight->rendererAlpha(), 0);
}

TEST_F(LetterTileTest, KeepsItsOwnColourWithoutThemesAndCarriesItsLetter) {
    LetterTile& tile = MakeTile();
    EXPECT_EQ(tile.highlight->color(), Color(0, 0.5f, 0, 1));
    EXPECT_FLOAT_EQ(tile.highlight->rendererAlpha(), 0);
    tile.SetLetter("Q");
    EXPECT_EQ(tile.letter(), "Q");
    EXPECT_EQ(tile.letterText->text(), "Q");
    // Hits are measured against the 200 wide background, not the 180 wide highlight.
    EXPECT_EQ(tile.CollisionRect(), tile.bgRect.get());
}

// ---- language entries ----

TEST_F(RemindersTest, LanguageEntriesShowTheirGroupNameAndFlag) {
    auto flagTexture = std::make_shared<engine::render::Texture>(8, 8);
    auto flag = engine::render::Sprite::Whole("flag_fr", flagTexture);
    const struct {
        bool solo;
        bool withFlag;
    } cases[] = {{true, true}, {false, true}, {false, false}, {true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "solo " << c.solo << " flag " << c.withFlag);
        engine::GameObject& entry = Rect("Entry", {600, 120});
        auto& language = entry.AddComponent<LanguageSelectToggle>();
        language.toggle = &entry.AddComponent<engine::Toggle>();
        language.english_only_group = &Rect("EnglishOnly", {600, 120}, &entry);
        language.selectable_group = &Rect("Selectable", {600, 120}, &entry);
        // Two names and two flags, because Setup has to fill all the entries of both lists and not
        // just the first.
        for (int i = 0; i < 2; ++i) {
            language.language_texts.push_back(&Rect("Name", {300, 60}, &entry).AddComponent<engine::Text>());
            auto& image = Rect("Flag", {60, 60}, &entry).AddComponent<engine::Image>();
            // A known sprite to begin with, so that a null flag can be seen to leave the image as
            // it was.
            image.SetSprite("shape/circle");
            language.image_flags.push_back(&image);
        }
        language.Setup("Français", c.solo, c.withFlag ? flag : nullptr);
        EXPECT_EQ(language.english_only_group->activeSelf(), c.solo);
        EXPECT_EQ(language.selectable_group->activeSelf(), !c.solo);
        for (const auto& text : language.language_texts) EXPECT_EQ(text->text(), "Français");
        for (const auto& image : language.image_flags) {
            if (c.withFlag) {
                EXPECT_EQ(image->sprite(), flag);
            } else {
                EXPECT_EQ(image->spriteName(), "shape/circle") << "keeps its flag";
            }
        }
        // Destroyed objects last until the frame ends, so a step follows before the next case
        // builds its own entry.
        engine::Object::Destroy(&entry);
        Step();
    }
}

// ---- purchase points ----

TEST_F(RemindersTest, OnlyATrackedButtonSetsThePurchasePoint) {
    // Makes a button 120 high at the given height; the spacing of 300 keeps the three apart so a
    // tap can only land on one. A tracker may also be put on an object without a Button.
    auto button = [this](const std::string& name, float y, bool tracked, bool withButton = true) {
        engine::GameObject& go = Rect(name, {300, 120});
        go.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, y});
        go.AddComponent<engine::Image>();
        if (withButton) go.AddComponent<engine::Button>();
        if (tracked) go.AddComponent<UGUIPurchasePointButtonTracker>().purchasePoint = TrackerPurchasePoints::Game_Store;
    };
    button("Plain", 300, false);
    button("Tracked", 0, true);
    button("NoButton", -300, true, false);
    Step();

    // The tracked button is tapped last, since it changes the static value that the other two must
    // leave at Unknown.
    ASSERT_TRUE(engine::testing::Tap("Canvas/Plain").clicked);
    EXPECT_EQ(PurchaseProxy::currentPurchasePoint, TrackerPurchasePoints::Unknown);
    engine::testing::Tap("Canvas/NoButton");
    EXPECT_EQ(PurchaseProxy::currentPurchasePoint, TrackerPurchasePoints::Unknown);
    ASSERT_TRUE(engine::testing::Tap("Canvas/Tracked").clicked);
    EXPECT_EQ(PurchaseProxy::currentPurchasePoint, TrackerPurchasePoints::Game_Store);

    // A different value set by hand tells "not touched" from "set back to Unknown", which the
    // first tap could not.
    PurchaseProxy::currentPurchasePoint = TrackerPurchasePoints::Lobby_Store;
    ASSERT_TRUE(engine::testing::Tap("Canvas/Plain").clicked);
    EXPECT_EQ(PurchaseProxy::currentPurchasePoint, TrackerPurchasePoints::Lobby_Store) << "left as it was";
}

}  // namespace
}  // namespace widgets_test
