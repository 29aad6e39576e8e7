// The timer label: its text forms, the prefix, counting down and up once a
// second of game time, one routine per run, and stopping with its object.
#include <gtest/gtest.h>

#include "core/util/CExtension.h"
#include "core/util/TimerText.h"
#include "engine/runtime/Time.h"
#include "tests/core/displays/DisplaysFixture.h"

namespace {

using displays_test::DisplaysTest;

class TimerTextTest : public DisplaysTest {
protected:
    // Each call places another timer, so a test calls this once and keeps the reference.
    TimerText& Timer() { return PlaceWith<TimerText>(TimerText::kTemplatePath); }
};

TEST_F(TimerTextTest, TextForms) {
    // 3725 is 3600 + 2 * 60 + 5, hence "1h 2m 5s". Hiding the hour drops it without folding it
    // into the minutes, so the text is "2m 5s" and not "62m 5s". showHourZeroes matters only when
    // the hour is zero: 59 loses its "0h" without it, while 7200 keeps "2h".
    const struct {
        int seconds;
        bool showHour, showHourZeroes, showMinute, showSecond;
        const char* text;
    } cases[] = {
        {3725, true, true, true, true, "1h 2m 5s"},
        {3725, false, true, true, true, "2m 5s"},
        {59, true, false, true, true, "0m 59s"},
        {59, true, true, true, true, "0h 0m 59s"},
        {3725, true, true, true, false, "1h 2m"},
        {59, true, true, true, false, "0h 0m"},
        {3725, true, true, false, true, "2m 5s"},   // without minutes the hour form is dropped
        {125, true, true, true, true, "0h 2m 5s"},
        {7200, true, false, true, true, "2h 0m 0s"},
        // Whole days count as hours while hours are shown.
        {90000, true, true, true, true, "25h 0m 0s"},
        {90000, true, false, true, true, "25h 0m 0s"},
        {90061, true, true, true, false, "25h 1m"},
        {90061, false, true, true, true, "1m 1s"},
        {0, true, true, true, true, "0h 0m 0s"},
    };
    // One timer serves all cases. Each case sets all four flags, so nothing carries over, and
    // SetTime comes after them because the label is rewritten there.
    TimerText& timer = Timer();
    for (const auto& c : cases) {
        timer.showHour = c.showHour;
        timer.showHourZeroes = c.showHourZeroes;
        timer.showMinute = c.showMinute;
        timer.showSecond = c.showSecond;
        timer.SetTime(c.seconds);
        EXPECT_EQ(TextOf(timer), c.text) << c.seconds;
        EXPECT_EQ(timer.GetTimerText(), c.text);
    }
}

TEST_F(TimerTextTest, NegativeTimeShowsZeroAndAddTimeHasNoFloor) {
    TimerText& timer = Timer();
    timer.showHour = false;
    // SetTime floors at zero, AddTime does not: 10 - 70 leaves -60, and adding 125 to that gives
    // 65, shown as "1m 5s". Had AddTime stopped at zero, the result would have been 125.
    timer.SetTime(-5);
    EXPECT_EQ(timer.timeValue, 0);
    EXPECT_EQ(TextOf(timer), "0m 0s");
    timer.SetTime(10);
    timer.AddTime(-70);
    EXPECT_EQ(timer.timeValue, -60);
    timer.AddTime(125);
    EXPECT_EQ(TextOf(timer), "1m 5s");
}

TEST_F(TimerTextTest, PrefixGoesInFront) {
    TimerText& timer = Timer();
    timer.prefixString = "Ends in ";
    timer.SetTime(3725);
    EXPECT_EQ(TextOf(timer), "Ends in 1h 2m 5s");
}

TEST_F(TimerTextTest, CountdownShowsZeroForOneSecondThenCompletes) {
    TimerText& timer = Timer();
    timer.showHour = false;
    int completions = 0;
    double completedAt = -1;
    // The callback writes to locals by reference, so it may only fire while this test body is
    // running.
    timer.onCountDownComplete = [&] {
        ++completions;
        completedAt = engine::Time::timeAsDouble();
    };
    // A countdown from 2 shows 2 at the start, 1 after one second and 0 after two, and completes
    // after three. A run from N therefore lasts N + 1 seconds, with isRunning true through the
    // last one.
    timer.SetTime(2);
    const double start = engine::Time::timeAsDouble();
    timer.Run();
    EXPECT_TRUE(timer.isRunning);
    EXPECT_EQ(TextOf(timer), "0m 2s");
    RunFor(1.0);
    EXPECT_EQ(TextOf(timer), "0m 1s");
    RunFor(1.0);
    EXPECT_EQ(TextOf(timer), "0m 0s");
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(timer.isRunning);
    RunFor(1.0);
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(completedAt - start, 3.0, 0.02);
    EXPECT_FALSE(timer.isRunning);
    RunFor(3.0);
    EXPECT_EQ(completions, 1);
    // The timer rests at zero after completing and does not run on into negative time.
    EXPECT_EQ(timer.timeValue, 0);
}

TEST_F(TimerTextTest, CountsInScaledTime) {
    TimerText& timer = Timer();
    timer.countUp = true;
    timer.SetTime(10);
    timer.Run();
    // At scale 0 no game time passes and the value holds at 10. At scale 2 the two seconds run
    // count as four, giving 14.
    engine::Time::SetTimeScale(0);
    RunFor(2.0);
    EXPECT_EQ(timer.timeValue, 10);
    engine::Time::SetTimeScale(2);
    RunFor(2.0);
    EXPECT_EQ(timer.timeValue, 14);
    // The time scale is global, so it is put back before the test ends.
    engine::Time::SetTimeScale(1);
}

TEST_F(TimerTextTest, RunTwiceStartsOneRoutine) {
    TimerText& timer = Timer();
    timer.SetTime(100);
    timer.Run();
    timer.Run();
    RunFor(3.0);
    // Two routines would each take one off per second and leave 94.
    EXPECT_EQ(timer.timeValue, 97);
}

TEST_F(TimerTextTest, StopAndDisablingStopTheTimer) {
    TimerText& timer = Timer();
    timer.SetTime(100);
    timer.Run();
    RunFor(1.0);
    timer.Stop();
    EXPECT_FALSE(timer.isRunning);
    RunFor(2.0);
    EXPECT_EQ(timer.timeValue, 99);

    // Run goes on from the value kept by Stop, so one more second turns 99 into 98.
    timer.Run();
    RunFor(1.0);
    EXPECT_EQ(timer.timeValue, 98);
    timer.gameObject().SetActive(false);
    EXPECT_FALSE(timer.isRunning);
    RunFor(3.0);
    EXPECT_EQ(timer.timeValue, 98);
    // Inactive: Run does nothing; active again it runs once more.
    timer.Run();
    EXPECT_FALSE(timer.isRunning);
    timer.gameObject().SetActive(true);
    timer.Run();
    RunFor(2.0);
    // Deactivating ended the routine and the refused Run left none waiting, so two seconds take 98
    // to 96.
    EXPECT_EQ(timer.timeValue, 96);
}

TEST_F(TimerTextTest, RunOnStartTicksFromTheStart) {
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("Clock", canvas);
    go->AddComponent<engine::Text>();
    auto& timer = go->AddComponent<TimerText>();
    // Both fields are set before the first frame is stepped, so they are in place when the timer
    // starts.
    timer.runOnStart = true;
    timer.timeValue = 5;
    Step(1);
    EXPECT_TRUE(timer.isRunning);
    EXPECT_EQ(TextOf(timer), "0m 5s");
    RunFor(1.0);
    EXPECT_EQ(TextOf(timer), "0m 6s");  // counting up is the default
}

TEST_F(DisplaysTest, SetTextWritesEveryLabelOfTheObject) {
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("Labels", canvas);
    auto& first = go->AddComponent<engine::Text>();
    auto& second = go->AddComponent<engine::Text>();
    engine::GameObject* child = engine::GameObject::Create<engine::RectTransform>("Child", go);
    auto& inner = child->AddComponent<engine::Text>();
    inner.SetText("inner");
    // Only the Text components on the object itself are written; the child keeps "inner". The tags
    // arrive in text() unchanged.
    CExtension::SetText(*go, "<b>42</b>");
    EXPECT_EQ(first.text(), "<b>42</b>");
    EXPECT_EQ(second.text(), "<b>42</b>");
    EXPECT_EQ(inner.text(), "inner");
    engine::GameObject* empty = engine::GameObject::Create("NoLabel");
    CExtension::SetText(*empty, "x");  // nothing to write, nothing breaks
}

}  // namespace
