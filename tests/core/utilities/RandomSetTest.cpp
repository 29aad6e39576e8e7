// Weighted draws without replacement, the fallback pick, and the range helper.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <stdexcept>

#include "core/util/RandomSet.h"
#include "engine/random/Random.h"

namespace {

class Scripted : public engine::Random {
public:
    int value = 0;

protected:
    int Sample31() override { return value; }
};

class RandomSetTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Random::SetShared(nullptr); }
};

TEST_F(RandomSetTest, IntRangeRolledToExhaustion) {
    engine::Random::InitState(11);
    RandomSet set;
    set.addIntRange(0, 2);
    EXPECT_FLOAT_EQ(set.totalItemWeight, 3.0f);
    std::multiset<int> drawn;
    for (int i = 0; i < 3; ++i) drawn.insert(set.roll());
    EXPECT_EQ(drawn, (std::multiset<int>{0, 1, 2}));
    EXPECT_TRUE(set.items.empty());
    EXPECT_EQ(set.used.size(), 3u);
    EXPECT_FLOAT_EQ(set.totalUsedWeight, 3.0f);

    // A fourth roll gives 0 and changes nothing.
    EXPECT_EQ(set.roll(), 0);
    EXPECT_EQ(set.used.size(), 3u);
    EXPECT_FLOAT_EQ(set.totalItemWeight, 0.0f);
}

TEST_F(RandomSetTest, SeededDrawsFollowTheWeights) {
    struct Case {
        const char* name;
        bool unweighted;
        std::map<int, double> expectedShare;
    };
    const Case table[] = {
        {"weighted", false, {{10, 0.1}, {20, 0.3}, {30, 0.6}}},
        {"unweighted", true, {{10, 1.0 / 3}, {20, 1.0 / 3}, {30, 1.0 / 3}}},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.name);
        engine::Random::InitState(1234);
        RandomSet set;
        set.replacement = true;
        set.add(10, 1);
        set.add(20, 3);
        set.add(30, 6);
        std::map<int, int> counts;
        const int rolls = 20000;
        for (int i = 0; i < rolls; ++i) ++counts[set.roll(c.unweighted)];
        EXPECT_EQ(counts.size(), 3u);
        for (const auto& [item, share] : c.expectedShare)
            EXPECT_NEAR(counts[item] / static_cast<double>(rolls), share, 0.015) << item;
        EXPECT_EQ(set.items.size(), 3u);  // with replacement nothing leaves
    }
}

TEST_F(RandomSetTest, ScanPicksByCumulativeWeight) {
    Scripted source;
    engine::Random::SetShared(&source);
    struct Case {
        double fraction;  // of the 31-bit range
        int expected;
    };
    // Weights 1, 3, 6 (total 10): the draw lands at fraction * 10.
    const Case table[] = {{0.0, 10}, {0.05, 10}, {0.15, 20}, {0.35, 20}, {0.45, 30}, {0.95, 30}, {1.0, 30}};
    for (const auto& c : table) {
        SCOPED_TRACE(c.fraction);
        RandomSet set;
        set.add(10, 1);
        set.add(20, 3);
        set.add(30, 6);
        source.value = c.fraction >= 1.0 ? 2147483646 : static_cast<int>(c.fraction * 2147483648.0);
        EXPECT_EQ(set.roll(), c.expected);
        EXPECT_EQ(set.items.size(), 2u);
        EXPECT_FLOAT_EQ(set.totalItemWeight + set.totalUsedWeight, 10.0f);
    }
    // Fractional weights are honoured too: a total of 1 is not always the first item.
    RandomSet halves;
    halves.replacement = true;
    halves.add(1, 0.5f);
    halves.add(2, 0.5f);
    source.value = 1500000000;  // about 0.7 of the range
    EXPECT_EQ(halves.roll(), 2);
}

TEST_F(RandomSetTest, ScanWithoutAPickTakesTheLastItemStillInTheSet) {
    // Zero weights leave the scan without a pick; the old fallback returned the
    // number 0, which is not in this set at all.
    RandomSet set;
    set.add(5, 0);
    set.add(7, 0);
    set.add(9, 0);
    EXPECT_EQ(set.roll(), 9);
    EXPECT_EQ(set.roll(), 7);
    EXPECT_EQ(set.roll(), 5);
    EXPECT_EQ(set.roll(), 0);  // empty
    EXPECT_EQ(set.used.size(), 3u);
}

TEST_F(RandomSetTest, AddUseAndRange) {
    RandomSet set;
    set.add(4, 2.5f);
    EXPECT_THROW(set.add(4, 1), std::invalid_argument);
    EXPECT_FLOAT_EQ(set.totalItemWeight, 2.5f);
    set.addIntRange(3, 2);  // empty range
    EXPECT_EQ(set.items.size(), 1u);
    set.use(8);  // not in the set
    EXPECT_TRUE(set.used.empty());
    set.use(4);
    EXPECT_TRUE(set.items.empty());
    EXPECT_FLOAT_EQ(set.totalUsedWeight, 2.5f);
    EXPECT_FLOAT_EQ(set.totalItemWeight, 0.0f);

    Scripted source;
    engine::Random::SetShared(&source);
    source.value = 7;
    EXPECT_EQ(RandomSet::singleInRange(10, 12), 11);  // 10 + 7 mod 3
    EXPECT_EQ(RandomSet::singleInRange(-5, -5), -5);
    source.value = 5;
    EXPECT_EQ(RandomSet::singleInRange(INT32_MIN, INT32_MAX), INT32_MIN + 5);  // 2^32 values, no overflow
}

}  // namespace
