// The clock pages: the date page's shifts and the date strip that follows
// them, the time-scale rows and hold buttons, and the daily bonus page whose
// shifts stay on the page until "Set Value".
#include <string>

#include "core/util/DateTimeCheat.h"
#include "devtools/SROptions_DateTime.h"
#include "devtools/panel/TimeControls.h"
#include "engagement/KVDailyBonusManager.h"
#include "engine/runtime/Time.h"
#include "engine/text/Culture.h"
#include "engine/ui/Text.h"
#include "tests/devtools/panel/DebugPanelFixture.h"

namespace debug_panel_test {
namespace {

// Drives each page through its rows: Press finds a row by its member name and invokes it, and the
// test then reads the state behind it, such as DateTimeCheat's offset, the engine's time scale or
// the stored collect time. SetUp instantiates the panel first, because the date strip and the hold
// buttons are looked up as objects that already exist. The pages are reached through Instance(),
// and much of what they change is static, so it outlives a single call. Waits that depend on game
// time are stepped frame by frame.
class ClockPagesTest : public DebugPanelTest {
protected:
    void SetUp() override {
        DebugPanelTest::SetUp();
        Instantiate();
    }
    void TearDown() override {
        // The scale is global, and a test that stops early can leave it at 8, 0.2 or 0. At 0 game
        // time stands still, so a later wait on it would not end.
        engine::Time::SetTimeScale(1);
        DebugPanelTest::TearDown();
    }
    // The ASSERT leaves only this helper, not the calling test: after an unknown member the test
    // goes on with nothing invoked, and the member's name in the message tells which press was
    // missed.
    template <class Page>
    static void Press(Page& page, const std::string& member) {
        const auto* row = page.Find(member);
        ASSERT_NE(row, nullptr) << member;
        row->invoke();
    }
    // Looks the object up by its path under the console root on each call, so the panel must have
    // been instantiated. It returns a value, which rules out ASSERT_NE, as that macro needs a void
    // function.
    static UIButtonEventSpeedUpTIme& Button(const char* name) {
        engine::GameObject* go =
            engine::GameObject::Find(std::string(DebugService::kRootName) + "/TimeScaleButtons/" + name);
        EXPECT_NE(go, nullptr) << name;
        return *go->GetComponent<UIButtonEventSpeedUpTIme>();
    }
};

TEST_F(ClockPagesTest, DayShiftsMoveTheSimulatedDateAndTheStripFollowsUntilTheReset) {
    auto& page = SROptions_DateTime::Instance();
    MXRDateTimeDisplay* strip = MXRDateTimeDisplay::Instance();
    ASSERT_NE(strip, nullptr) << "the panel set-up places the strip";
    EXPECT_FALSE(strip->uiobject->activeSelf()) << "no offset, no strip";
    const engine::DateTime before = DateTimeCheat::GetSimulatedDateTime();

    Press(page, "Days+1");
    EXPECT_EQ(DateTimeCheat::mSeconds(), DateTimeCheat::kSecondsPerDay);
    // No Step lies between the press and this check, so the strip has to be on by the time the
    // row's action returns.
    EXPECT_TRUE(strip->uiobject->activeSelf());
    EXPECT_EQ(strip->label->text(), DateTimeCheat::GetSimulatedDate());
    const std::string simulated = page.Find("SimulatedDate")->ValueText();
    EXPECT_EQ(simulated, DateTimeCheat::GetSimulatedDateTime().ToString("yyyy-MM-dd HH:mm:ss", engine::Culture::Invariant()));
    const double days = (engine::DateTime::ParseExact(simulated, "yyyy-MM-dd HH:mm:ss", engine::Culture::Invariant()) -
                         before).TotalDays();
    // The clock runs on between the two readings and the text drops fractions of a second, so the
    // difference is not exactly 1. The tolerance is one minute written in days, 1/1440.
    EXPECT_NEAR(days, 1.0, 1.0 / 24 / 60) << simulated;

    Press(page, "HourBack");
    Press(page, "SecondsForward");
    // Shifts add up in one offset of seconds: the day from before, less 3600 for the hour, plus 15
    // for the seconds row.
    EXPECT_EQ(DateTimeCheat::mSeconds(), DateTimeCheat::kSecondsPerDay - 3600 + 15);
    // A move made elsewhere (the QA bot, a title page) reaches the strip too.
    DateTimeCheat::AddDaysStatic(-1, false);
    // Taking the day away leaves -3585. An offset into the past has to keep the strip visible just
    // as one into the future does.
    EXPECT_EQ(DateTimeCheat::mSeconds(), -3600 + 15);
    EXPECT_TRUE(strip->uiobject->activeSelf());

    Press(page, "ResetDate");
    EXPECT_EQ(DateTimeCheat::mSeconds(), 0);
    EXPECT_FALSE(strip->uiobject->activeSelf()) << "hidden at its next refresh";
}

TEST_F(ClockPagesTest, TimeScaleRowsAndTheirInvariantText) {
    auto& page = SROptions_DateTime::Instance();
    struct Case {
        const char* member;
        const char* shown;
    } cases[] = {{"TimeScale.25", "0.25"}, {"TimeScale.5", "0.5"}, {"TimeScale.75", "0.75"},
                 {"TimeScale1.5", "1.5"},  {"TimeScale2", "2"},     {"TimeScale1", "1"}};
    // The shown text is compared as a string, so "2" must not come out as "2.0", nor ".25" without
    // its zero. The last case puts the scale back to 1.
    for (const Case& c : cases) {
        Press(page, c.member);
        EXPECT_EQ(page.Find("CurrentTimeScale")->ValueText(), c.shown) << c.member;
    }
    // 0.2 has no exact binary form; widened to double, the float reads about 0.200000003, which a
    // plain conversion could print.
    engine::Time::SetTimeScale(0.2f);
    EXPECT_EQ(SROptions_DateTime::TimeScaleText(), "0.2") << "no float noise";
}

TEST_F(ClockPagesTest, HoldingSpeedUpRunsFastUntilJustAfterReleaseAndPauseStaysUntilTheNextPress) {
    UIButtonEventSpeedUpTIme& fast = Button("SpeedUp");
    EXPECT_EQ(fast.timeEffect, UIButtonEventSpeedUpTIme::TimeEffect::SpeedUp);
    EXPECT_EQ(Button("SlowDown").timeEffect, UIButtonEventSpeedUpTIme::TimeEffect::SlowDown);
    fast.PointerDown();
    EXPECT_EQ(engine::Time::timeScale(), 8.0f);
    Step(10);
    EXPECT_EQ(engine::Time::timeScale(), 8.0f) << "held";
    fast.Release();
    // Taken in game time, the clock that the reset delay is measured on. Release alone leaves the
    // scale at 8.
    const double released = engine::Time::time();
    EXPECT_EQ(engine::Time::timeScale(), 8.0f);
    ASSERT_TRUE(StepUntil([] { return engine::Time::timeScale() == 1.0f; }));
    const double after = engine::Time::time() - released;
    EXPECT_GE(after, UIButtonEventSpeedUpTIme::kResetDelay - 1e-6);
    // The reset can only be noticed on a frame, and at scale 8 one frame moves game time by eight
    // unscaled deltas. The delay may therefore be overshot by up to that much; 1e-6 absorbs
    // rounding.
    EXPECT_LE(after, UIButtonEventSpeedUpTIme::kResetDelay + 8 * engine::Time::unscaledDeltaTime() + 1e-6);

    Button("SlowDown").PointerDown();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.2f);
    Button("SlowDown").Release();
    // Waits for the normal speed to return, so that the pause below starts from 1 and not from a
    // reset still pending.
    ASSERT_TRUE(StepUntil([] { return engine::Time::timeScale() == 1.0f; }));

    UIButtonEventSpeedUpTIme& pause = Button("Pause");
    pause.PointerDown();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    pause.Release();
    Step(30);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the reset waits on game time, which stands still";
    fast.PointerDown();
    // SpeedUp gives 1 here and not its usual 8, because the scale was 0 when it was pressed.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "a press on a paused game resumes it";
    fast.Release();
    Step(5);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(ClockPagesTest, DailyBonusShiftsStayOnThePageUntilSetValue) {
    auto& bonus = engine::GameObject::Create("Bonus")->AddComponent<KVDailyBonusManager>();
    Step(1);
    ASSERT_EQ(KVDailyBonusManager::Instance(), &bonus);
    const engine::DateTime stored(2026, 3, 10, 8, 30, 0, engine::DateTimeKind::Utc);
    KVDailyBonusManager::SetLastCollectTime(stored);
    auto& page = SROptions_DailyBonus::Instance();
    // Has to come before the ValueText call below, since that read is what fills the page's copy.
    EXPECT_FALSE(page.daily_bonus_last_collect_time.has_value()) << "unset until first read";
    const std::string first = page.Find(SROptions_DailyBonus::kLastCollect)->ValueText();
    // The time is stored in UTC and shown in local time. Converting the expected value the same
    // way keeps the test independent of the machine's time zone.
    EXPECT_EQ(first, stored.ToLocalTime().ToString("yyyy-MM-dd HH:mm:ss", engine::Culture::Invariant()));

    // Five shifts that cancel out except for the day: from 08:30 the day before, to 09:30, 09:20,
    // 08:20 and back to 08:30. A shift that started again from the stored time would lose the
    // earlier ones.
    Press(page, "DayBack");
    Press(page, "HourForward");
    Press(page, "MinutesBack");
    Press(page, "HourBack");
    Press(page, "MinutesForward");
    EXPECT_EQ(KVDailyBonusManager::GetLastCollectTime(), stored) << "the bonus keeps its time until Set Value";
    EXPECT_EQ(page.Find(SROptions_DailyBonus::kLastCollect)->ValueText(),
              stored.AddDays(-1).ToLocalTime().ToString("yyyy-MM-dd HH:mm:ss", engine::Culture::Invariant()));

    Press(page, "SetValue");
    EXPECT_EQ(KVDailyBonusManager::GetLastCollectTime(), stored.AddDays(-1));
}

// The page's first shift reads the bonus's time first.
TEST_F(ClockPagesTest, ADailyBonusShiftBeforeAnyReadStartsFromTheBonusesTime) {
    // Ten minutes before midnight UTC, so the shift of 10 minutes must carry into the next day. No
    // manager is created in this test, yet the static setter and getter still work.
    const engine::DateTime stored(2026, 7, 1, 23, 50, 0, engine::DateTimeKind::Utc);
    KVDailyBonusManager::SetLastCollectTime(stored);
    auto& page = SROptions_DailyBonus::Instance();
    Press(page, "MinutesForward");
    ASSERT_TRUE(page.daily_bonus_last_collect_time.has_value());
    EXPECT_EQ(*page.daily_bonus_last_collect_time, stored.AddMinutes(10));
    Press(page, "SetValue");
    EXPECT_EQ(KVDailyBonusManager::GetLastCollectTime(), stored) << "no bonus running: nothing written";
}

}  // namespace
}  // namespace debug_panel_test
