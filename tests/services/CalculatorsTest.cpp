// Running totals and averages kept in the plain preference store.
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/DateTime.h"
#include "engine/text/Decimal.h"
#include "services/AggregateEventCalculator.h"
#include "services/AverageEventCalculator.h"
#include "services/DailyAverageCalculator.h"
#include "services/DailyEventComponent.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::DateTime;
using engine::Decimal;
using engine::PlayerPrefs;
using engine::TimeSpan;

// Starting at 10:00 lets the tests tell 24 elapsed hours from a change of calendar date, since
// 23:59:59 later is already the next date.
const DateTime kTen(2026, 4, 7, 10, 0, 0, engine::DateTimeKind::Utc);

class Calculators : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The calculators load their state by name from this store on construction, so leftovers
        // from another test would change their starting values.
        PlayerPrefs::DeleteAll();
        engine::WallClock::SetFixed(kTen);
    }
    void TearDown() override {
        // The fixed time is shared by the whole process and has to be released, or later tests
        // would keep reading it.
        engine::WallClock::Reset();
        EngineTest::TearDown();
    }
    static engine::Json Stored(const std::string& key) { return engine::ParseJson(PlayerPrefs::GetString(key)); }
};

TEST_F(Calculators, AverageStoresNameAverageAndTotal) {
    AverageEventCalculator avg("gap");
    avg.Calculate(4.0f);
    // The running average is rebuilt from the stored one: (4 * 1 + 8) / 2 = 6.
    avg.Calculate(8.0f);
    EXPECT_FLOAT_EQ(avg.average(), 6.0f);
    EXPECT_EQ(avg.total(), 2);
    const auto doc = Stored("average_event_calculator_gap");
    EXPECT_EQ(doc, engine::Json({{"name", "average_event_calculator_gap"}, {"average", 6.0}, {"total", 2}}));
    // This previews a further sample without keeping it: (6 * 2 + 12) / 3 = 8, while the stored
    // total stays 2.
    EXPECT_FLOAT_EQ(avg.CalculateCurrent(12.0f), 8.0f);
    EXPECT_EQ(AverageEventCalculator("gap").total(), 2) << "CalculateCurrent stores nothing";

    AverageEventCalculator again("gap");
    EXPECT_FLOAT_EQ(again.average(), 6.0f);
}

TEST_F(Calculators, AverageAtTheCountMaximumRestartsFromOneSample) {
    // The total is the largest 32-bit int, so one more sample would overflow it. The old average
    // then counts as a single sample: (10 * 1 + 20) / 2 = 15, with a total of 2.
    PlayerPrefs::SetString("average_event_calculator_full",
                           R"({"name":"average_event_calculator_full","average":10,"total":2147483647})");
    AverageEventCalculator avg("full");
    EXPECT_FLOAT_EQ(avg.CalculateCurrent(20.0f), 15.0f);
    avg.Calculate(20.0f);
    EXPECT_FLOAT_EQ(avg.average(), 15.0f);
    EXPECT_EQ(avg.total(), 2);
}

TEST_F(Calculators, AverageArithmeticIsInSinglePrecision) {
    PlayerPrefs::SetString("average_event_calculator_f",
                           R"({"name":"average_event_calculator_f","average":0.1,"total":3})");
    AverageEventCalculator avg("f");
    const float n = 3.0f;
    // The comparison is exact on purpose: working in double and rounding at the end may differ in
    // the last bit.
    EXPECT_EQ(avg.CalculateCurrent(0.7f), (0.1f * n + 0.7f) / (n + 1.0f));
}

TEST_F(Calculators, AggregateRefusesPastTheMaximumOrRestartsWithAutoFlush) {
    AggregateEventCalculator sum("posts");
    sum.Calculate(Decimal(5));
    sum.Calculate(Decimal::Parse("2.5", engine::NumberStyles::Number, engine::Culture::Invariant()));
    EXPECT_EQ(sum.aggregate().ToInvariantString(), "7.5");
    EXPECT_EQ(AggregateEventCalculator("posts").aggregate().ToInvariantString(), "7.5");
    EXPECT_EQ(Stored("aggregate_event_calculator_posts")["name"], "aggregate_event_calculator_posts");

    AggregateEventCalculator big("big");
    big.Calculate(Decimal::MaxValue - Decimal(1));
    // Reaching the maximum exactly is still accepted; only a sum beyond it is refused, leaving the
    // total unchanged and logging an error.
    big.Calculate(Decimal(1));
    EXPECT_EQ(big.aggregate(), Decimal::MaxValue);
    EXPECT_EQ(AggregateEventCalculator("big").aggregate(), Decimal::MaxValue) << "stored exactly";
    big.Calculate(Decimal(3));
    EXPECT_EQ(big.aggregate(), Decimal::MaxValue);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error,
                               "Won't aggregate aggregate_event_calculator_big any longer since it's reached max "
                               "size. Did you forget to flush?"));
    // With the second argument true, the full total is discarded and this sample starts the new
    // one, giving 3.
    big.Calculate(Decimal(3), true);
    EXPECT_EQ(big.aggregate(), Decimal(3));
    EXPECT_EQ(AggregateEventCalculator("big").aggregate(), Decimal(3));
    // Flush also writes the store, since a newly built calculator reads zero.
    big.Flush();
    EXPECT_EQ(AggregateEventCalculator("big").aggregate(), Decimal::Zero);
}

TEST_F(Calculators, DailyComponentIsTrackedForOneWholeDay) {
    DailyEventComponent fresh("login");
    EXPECT_TRUE(fresh.IsTracked()) << "a new one stamps now";
    EXPECT_TRUE(PlayerPrefs::HasKey("daily_event_component_login"));
    // Offsets are measured from the first stamp, not from the previous case. The 1 hour case
    // follows an expired one and is still tracked, so a mere check must not rewrite the stamp.
    // Exactly 24 hours already counts as expired.
    struct Case {
        TimeSpan after;
        bool tracked;
    } cases[] = {{TimeSpan(23, 59, 59), true}, {TimeSpan(24, 0, 0), false}, {TimeSpan(1, 0, 0), true},
                 {TimeSpan(30, 0, 0), false}};
    for (const auto& c : cases) {
        engine::WallClock::SetFixed(kTen + c.after);
        EXPECT_EQ(DailyEventComponent("login").IsTracked(), c.tracked) << c.after.TotalHours() << " h";
    }
    // The clock still stands 30 hours on from the last case, so only the new stamp from Reset can
    // make this tracked.
    DailyEventComponent again("login");
    again.Reset();
    EXPECT_TRUE(DailyEventComponent("login").IsTracked());
}

TEST_F(Calculators, UnreadableDocumentsGiveTheDefaults) {
    // The three texts cover input that does not parse, a root that is not an object, and an object
    // whose fields have the wrong types.
    for (const char* text : {"not json", "[1,2]", R"({"average":"x","total":"y","aggregate":{},"updatedAt":"soon"})"}) {
        SCOPED_TRACE(text);
        PlayerPrefs::SetString("average_event_calculator_x", text);
        PlayerPrefs::SetString("aggregate_event_calculator_x", text);
        PlayerPrefs::SetString("daily_event_component_x", text);
        AverageEventCalculator avg("x");
        EXPECT_EQ(avg.average(), 0.0f);
        EXPECT_EQ(avg.total(), 0);
        EXPECT_EQ(AggregateEventCalculator("x").aggregate(), Decimal::Zero);
        DailyEventComponent daily("x");
        // An unusable stamp falls back to the current time, which is why the component then
        // reports itself as tracked.
        EXPECT_EQ(daily.updatedAt(), kTen);
        EXPECT_TRUE(daily.IsTracked());
    }
}

TEST_F(Calculators, DailyAverageTakesOneSamplePerDay) {
    // A stamp from two days ago: the first sample of today is taken.
    engine::WallClock::SetFixed(kTen - TimeSpan(48, 0, 0));
    // The daily average uses the stamp stored under its own name, so writing it here ages the
    // calculator built below.
    DailyEventComponent("hours").Reset();
    engine::WallClock::SetFixed(kTen);
    DailyAverageCalculator avg("hours");
    EXPECT_FALSE(avg.IsTracked());
    avg.Calculate(6.0f);
    // The first sample renewed the stamp, so this one falls within the same day and is ignored.
    avg.Calculate(100.0f);
    EXPECT_FLOAT_EQ(avg.Average(), 6.0f);
    EXPECT_TRUE(avg.IsTracked());
    engine::WallClock::SetFixed(kTen + TimeSpan(24, 0, 0));
    // The day has just expired, so the sample is taken: (6 * 1 + 10) / 2 = 8.
    avg.Calculate(10.0f);
    EXPECT_FLOAT_EQ(avg.Average(), 8.0f);
    EXPECT_EQ(AverageEventCalculator("hours").total(), 2);
}

TEST_F(Calculators, DailyAverageAggregateTakesEachDaysTotal) {
    DailyAverageAggregateCalculator daily("spent");
    daily.Calculate(Decimal(30));
    daily.Calculate(Decimal(20));
    EXPECT_EQ(daily.Aggregate(), Decimal(50));
    // No day has been closed yet, so the average consists of today's running total alone: 30 + 20
    // = 50.
    EXPECT_FLOAT_EQ(daily.Average(), 50.0f) << "today's total counts as one more sample";
    engine::WallClock::SetFixed(kTen + TimeSpan(24, 0, 0));
    // The first sample after the day expires moves the old total of 50 into the average as one
    // sample, then starts the new total at 10.
    daily.Calculate(Decimal(10));
    EXPECT_EQ(daily.Aggregate(), Decimal(10));
    EXPECT_EQ(AverageEventCalculator("spent").total(), 1);
    EXPECT_FLOAT_EQ(AverageEventCalculator("spent").average(), 50.0f);
    // The closed day and the running one are combined without storing the latter: (50 * 1 + 10) /
    // 2 = 30.
    EXPECT_FLOAT_EQ(daily.Average(), 30.0f);
}

}  // namespace
