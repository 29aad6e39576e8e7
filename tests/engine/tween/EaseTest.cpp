// Easing curves: known points per family, exact ends, parameters, names.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/json/Json.h"
#include "engine/json/JsonHelpers.h"
#include "engine/tween/Ease.h"

namespace engine {
namespace {

// Checks the easing functions by calling them directly, with no tweens or frames involved.
// Evaluate is compared with a table of expected values, then tested at and beyond the ends of the
// 0 to 1 range and with its optional parameters. Loops up to kEaseCount cast an index to Ease, so
// they rely on the enumerators being numbered from 0 without gaps. The last two tests turn text
// and JSON into an Ease and back.
struct Point {
    Ease ease;
    float t;
    float expected;
};

TEST(Ease, KnownPointsOfEachFamily) {
    // In and Out mirror each other, so their values at 0.5 add up to 1: InQuad 0.25 and OutQuad
    // 0.75. An InOut curve at 0.25 is half its In curve at 0.5: InBounce 0.234375 gives
    // InOutBounce 0.1171875.
    const Point points[] = {
        {Ease::Linear, 0.5f, 0.5f},
        {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.75f, 0.96875f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.25f, 0.015625f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 1 - std::sqrt(0.75f)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::InOutCirc, 0.25f, 0.5f * (1 - std::sqrt(0.75f))},
        {Ease::InBack, 0.5f, -0.0876975f},   // dips below the start
        {Ease::OutBack, 0.5f, 1.0876975f},   // overshoots the end
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InOutElastic, 0.5f, 0.5f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},  // the first landing
        {Ease::InOutBounce, 0.25f, 0.1171875f},
        {Ease::InOutBounce, 0.5f, 0.5f},
    };
    for (const Point& p : points)
        EXPECT_NEAR(Evaluate(p.ease, p.t), p.expected, 1e-5f) << EaseName(p.ease) << " at " << p.t;
}

TEST(Ease, EveryCurveStartsAndEndsExactlyAndClampsOutsideTheRange) {
    for (int i = 0; i < kEaseCount; ++i) {
        auto e = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(EaseName(e)));
        // Exact equality is deliberate here, unlike the tolerance of the table above: a tween can
        // only land on its end value if the curve returns exactly 1.
        EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
        EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.5f), 1.0f);
        // NaN compares false with everything, so a plain pair of range checks would let it
        // through; it has to count as the start.
        EXPECT_EQ(Evaluate(e, std::nanf("")), 0.0f);
        // Continuous near both ends (no jump of the curve just inside the range).
        EXPECT_NEAR(Evaluate(e, 0.999f), 1.0f, 0.05f);
    }
}

TEST(Ease, MonotonicFamiliesStayInsideZeroToOne) {
    const Ease monotonic[] = {Ease::InSine, Ease::OutQuad, Ease::InOutCubic, Ease::OutQuart, Ease::InQuint,
                              Ease::InOutExpo, Ease::OutCirc, Ease::OutBounce, Ease::InOutBounce};
    for (Ease e : monotonic) {
        float last = 0;
        for (int k = 0; k <= 100; ++k) {
            float v = Evaluate(e, k / 100.0f);
            EXPECT_GE(v, 0.0f) << EaseName(e);
            EXPECT_LE(v, 1.0f) << EaseName(e);
            // Bounce curves stay in range but fall back between landings: OutBounce is 1 at t =
            // 1/2.75 and 0.765625 at 0.5. Only the range checks apply to them.
            if (e != Ease::OutBounce && e != Ease::InOutBounce) {
                EXPECT_GE(v, last - 1e-6f) << EaseName(e);
            }
            last = v;
        }
    }
}

TEST(Ease, ParametersChangeOvershootAmplitudeAndBlinks) {
    // No overshoot turns Back into a plain cubic.
    EXPECT_NEAR(Evaluate(Ease::InBack, 0.5f, 0.0f), Evaluate(Ease::InCubic, 0.5f), 1e-6f);
    // A bigger overshoot dips further.
    EXPECT_LT(Evaluate(Ease::InBack, 0.3f, 3.0f), Evaluate(Ease::InBack, 0.3f));
    // Elastic amplitudes below 1 count as 1; a larger one swings further.
    EXPECT_NEAR(Evaluate(Ease::OutElastic, 0.3f, 0.2f), Evaluate(Ease::OutElastic, 0.3f), 1e-6f);
    // Measured as a distance from 1, because a swing may lie on either side of the end value.
    EXPECT_GT(std::fabs(Evaluate(Ease::OutElastic, 0.5f, 2.0f, 0.3f) - 1),
              std::fabs(Evaluate(Ease::OutElastic, 0.5f) - 1));
    // Flash: one blink is a ramp; two go up and back down; three end up.
    EXPECT_NEAR(Evaluate(Ease::Flash, 0.4f), 0.4f, 1e-6f);
    EXPECT_NEAR(Evaluate(Ease::Flash, 0.5f, 2), 1.0f, 1e-6f);
    // With an even blink count the curve ends at 0, so code using Flash can't assume that t = 1
    // means the end value.
    EXPECT_EQ(Evaluate(Ease::Flash, 1.0f, 2), 0.0f);
    EXPECT_EQ(Evaluate(Ease::Flash, 1.0f, 3), 1.0f);
    EXPECT_NEAR(Evaluate(Ease::InFlash, 0.25f, 2), 0.25f, 1e-6f);  // half way up the first run, eased in
}

TEST(Ease, NamesRoundTripAndCommonSpellingsParse) {
    for (int i = 0; i < kEaseCount; ++i) {
        auto e = static_cast<Ease>(i);
        Ease back = Ease::Linear;
        // The assertion also covers Linear, where back already holds the expected value and the
        // comparison below proves nothing.
        ASSERT_TRUE(TryParseEase(EaseName(e), back)) << EaseName(e);
        EXPECT_EQ(back, e);
    }
    struct Spelling {
        const char* text;
        bool ok;
        Ease ease;
    };
    const Spelling spellings[] = {
        {"out-back", true, Ease::OutBack},     {"in-cubic", true, Ease::InCubic},
        {"out-elastic", true, Ease::OutElastic}, {"in out sine", true, Ease::InOutSine},
        {"easeInOutBounce", true, Ease::InOutBounce}, {"OUT_QUAD", true, Ease::OutQuad},
        {"linear", true, Ease::Linear},        {"", false, Ease::Linear},
        {"wobble", false, Ease::Linear},       {"ease", false, Ease::Linear},
    };
    for (const Spelling& s : spellings) {
        // Flash appears in no row, so a parse that reports success without writing its result is
        // caught.
        Ease out = Ease::Flash;
        EXPECT_EQ(TryParseEase(s.text, out), s.ok) << s.text;
        // After a failed parse only the return value is checked, not what is left in out.
        if (s.ok) {
            EXPECT_EQ(out, s.ease) << s.text;
        }
    }
    EXPECT_EQ(ParseEase("nonsense", Ease::InOutSine), Ease::InOutSine);
}

TEST(Ease, ReadFromConfigurationRecords) {
    Json rec = ParseJson(R"({"a":"OutBack","b":"in-cubic","c":26,"d":"nope","e":999,"f":1.5,"g":true})");
    EXPECT_EQ(GetEase(rec, "a", Ease::Linear), Ease::OutBack);
    EXPECT_EQ(GetEase(rec, "b", Ease::Linear), Ease::InCubic);
    // Records may hold the number itself, so inserting an enumerator before OutBack would change
    // what 26 means in them.
    EXPECT_EQ(GetEase(rec, "c", Ease::Linear), Ease::OutBack);  // by number
    // Unknown name, number out of range, fraction, boolean and absent key all give the caller's
    // fallback. InQuad differs from the Linear fallback above, so a fixed default would be
    // noticed.
    for (const char* bad : {"d", "e", "f", "g", "missing"}) EXPECT_EQ(GetEase(rec, bad, Ease::InQuad), Ease::InQuad);
    EXPECT_EQ(Dump(EaseToJson(Ease::InOutSine)), "\"InOutSine\"");
}

}  // namespace
}  // namespace engine
