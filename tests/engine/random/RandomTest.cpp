#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "engine/random/Random.h"

namespace {

using engine::Random;

// Returns a fixed script of raw draws, to pin down how raw values map to ranges.
class ScriptedRandom : public Random {
public:
    explicit ScriptedRandom(std::vector<int> script) : script_(std::move(script)) {}

protected:
    int Sample31() override { return script_[pos_++ % script_.size()]; }

private:
    std::vector<int> script_;
    size_t pos_ = 0;
};

TEST(Random, SameSeedSameSequenceDifferentSeedDifferent) {
    const int seeds[] = {0, 1, 42, -42, INT_MAX, INT_MIN};
    for (int seed : seeds) {
        Random a(seed), b(seed);
        for (int i = 0; i < 200; i++) ASSERT_EQ(a.Next(), b.Next()) << seed;
    }
    Random a(1), b(2);
    int same = 0;
    for (int i = 0; i < 100; i++) same += a.Next() == b.Next();
    EXPECT_LT(same, 3);
    // Reseeding restarts the sequence.
    Random c(7);
    int first = c.Next();
    c.Next();
    c.Reseed(7);
    EXPECT_EQ(c.Next(), first);
}

TEST(Random, DrawsStayInTheirRanges) {
    Random r(12345);
    for (int i = 0; i < 20000; i++) {
        int n = r.Next();
        ASSERT_GE(n, 0);
        ASSERT_LT(n, INT_MAX);
        ASSERT_LT(r.Next(10), 10);
        ASSERT_GE(r.Next(10), 0);
        int m = r.Next(-5, 5);
        ASSERT_GE(m, -5);
        ASSERT_LT(m, 5);
        int wide = r.Next(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
        double d = r.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        float f = r.Range(-2.5f, 2.5f);
        ASSERT_GE(f, -2.5f);
        ASSERT_LE(f, 2.5f);
        float rev = r.Range(3.0f, 1.0f);
        ASSERT_GE(rev, 1.0f);
        ASSERT_LE(rev, 3.0f);
    }
}

TEST(Random, DegenerateRangesGiveTheLowerBound) {
    Random r(3);
    struct Case { int min, max, expected; };
    const Case cases[] = {{0, 0, 0}, {5, 5, 5}, {5, 4, 5}, {-1, -9, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(r.Range(c.min, c.max), c.expected);
        EXPECT_EQ(r.Next(c.min, c.max), c.expected);
    }
    EXPECT_EQ(r.Next(0), 0);
    EXPECT_EQ(r.Next(-3), 0);
    EXPECT_EQ(r.Range(2.0f, 2.0f), 2.0f);
}

TEST(Random, ExtremeRawDrawsMapInsideTheBounds) {
    ScriptedRandom low({0});
    EXPECT_EQ(low.Next(10), 0);
    EXPECT_EQ(low.Range(3, 8), 3);
    EXPECT_EQ(low.Value(), 0.0f);
    EXPECT_EQ(low.Range(1.0f, 2.0f), 1.0f);
    EXPECT_EQ(low.NextDouble(), 0.0);

    ScriptedRandom high({INT_MAX - 1});
    EXPECT_EQ(high.Next(10), 9);
    EXPECT_EQ(high.Range(3, 8), 7);
    EXPECT_EQ(high.Value(), 1.0f);  // the float range includes its maximum
    EXPECT_EQ(high.Range(1.0f, 2.0f), 2.0f);
    EXPECT_LT(high.NextDouble(), 1.0);
}

TEST(Random, IntegerDrawsAreUniform) {
    // Chi-square over 10 buckets for a fixed seed; 27.9 is the 0.1% critical value
    // for 9 degrees of freedom, so a biased mapping (say modulo of a short range)
    // or a broken generator shows up, while the fixed seed keeps it repeatable.
    Random r(2024);
    const int kBuckets = 10, kDraws = 100000;
    int counts[kBuckets] = {};
    for (int i = 0; i < kDraws; i++) counts[r.Range(0, kBuckets)]++;
    double chi = 0;
    const double expected = double(kDraws) / kBuckets;
    for (int c : counts) chi += (c - expected) * (c - expected) / expected;
    EXPECT_LT(chi, 27.9);

    // Top bit of the 31-bit draws is set about half the time.
    int high = 0;
    for (int i = 0; i < 10000; i++) high += r.Next() >= (1 << 30);
    EXPECT_NEAR(high, 5000, 300);
}

TEST(Random, SharedSourceCanBeReseededAndInjected) {
    Random::InitState(99);
    int a = Random::Shared().Range(0, 1000000);
    int b = Random::Shared().Range(0, 1000000);
    Random::InitState(99);
    EXPECT_EQ(Random::Shared().Range(0, 1000000), a);
    EXPECT_EQ(Random::Shared().Range(0, 1000000), b);

    ScriptedRandom fixed({0});
    Random::SetShared(&fixed);
    EXPECT_EQ(&Random::Shared(), &fixed);
    EXPECT_EQ(Random::Shared().Range(4, 9), 4);
    Random::SetShared(nullptr);
    EXPECT_NE(&Random::Shared(), &fixed);

    Random::SetShared(&fixed);
    Random::InitState(1);  // reseeding drops the injected source
    EXPECT_NE(&Random::Shared(), &fixed);
}

}  // namespace
