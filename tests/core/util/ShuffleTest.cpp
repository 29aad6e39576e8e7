// The seeded list shuffle and the transform helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <vector>

#include "core/util/PluginExtension.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/Image.h"
#include "tests/support/EngineFixture.h"

namespace {

// Checks the seeded list shuffle, the index draw behind it, and the helpers that turn, move, scale
// and fade scene objects. Most shuffle tests start from an ascending list, 0 to n - 1, so a result
// can be compared with a known order and with its own elements. The frequency checks use fixed
// seeds, so their counts repeat from run to run. The transform tests run on the engine fixture,
// because they create game objects and read the results back through the objects' own getters.
std::vector<int> Range(int n) {
    std::vector<int> v(n);
    std::iota(v.begin(), v.end(), 0);
    return v;
}

TEST(ShuffleTest, SameSeedGivesTheSameOrderOnEveryBuild) {
    std::vector<int> a = Range(10), b = Range(10);
    PluginExtension::Shuffle(a, 42u);
    PluginExtension::Shuffle(b, 42u);
    EXPECT_EQ(a, b);
    EXPECT_TRUE(std::is_permutation(a.begin(), a.end(), Range(10).begin()));
    // Fixed for seed 42: the generator and the draw are ours and standard, so any
    // change in the order here is a change in every seeded shuffle.
    EXPECT_EQ(a, (std::vector<int>{1, 3, 9, 7, 6, 0, 8, 4, 5, 2}));

    // A neighbouring seed must give another order, which would fail if the seed were ignored.
    std::vector<int> c = Range(10);
    PluginExtension::Shuffle(c, 43u);
    EXPECT_NE(a, c);
}

TEST(ShuffleTest, ShortListsStayUnchanged) {
    std::vector<int> one{7};
    PluginExtension::Shuffle(one, 1u);
    EXPECT_EQ(one, std::vector<int>{7});
    // The call without a seed has no order to predict, so only lists with a single possible order
    // are used.
    PluginExtension::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});
    std::vector<int> none;
    PluginExtension::Shuffle(none);
    EXPECT_TRUE(none.empty());
}

TEST(ShuffleTest, EveryOrderIsEquallyLikely) {
    // 6000 seeded shuffles of three elements: each of the six orders about 1000 times.
    std::map<std::vector<int>, int> counts;
    for (std::uint32_t seed = 1; seed <= 6000; ++seed) {
        // A fresh ascending list for each seed; shuffling the previous result again would mix the
        // effects of several seeds.
        std::vector<int> v = Range(3);
        PluginExtension::Shuffle(v, seed);
        ++counts[v];
    }
    // An order that never came up has no entry in the map, so the loop below could not notice it.
    ASSERT_EQ(counts.size(), 6u);
    // The standard deviation is sqrt(6000 * 1/6 * 5/6), about 29, so 120 allows roughly four of
    // them.
    for (const auto& [order, n] : counts) EXPECT_NEAR(n, 1000, 120);
}

TEST(ShuffleTest, DrawCoversTheWholeRangeWithoutBias) {
    std::mt19937 generator(7);
    std::vector<int> hits(5);
    for (int i = 0; i < 50000; ++i) {
        size_t k = PluginExtension::NextIndex(generator, 5);
        // Stops the test before an index outside the five counters is used on the vector.
        ASSERT_LT(k, 5u);
        ++hits[k];
    }
    // 50000 draws over 5 slots give 10000 each, with a standard deviation of about 89.
    for (int h : hits) EXPECT_NEAR(h, 10000, 400);
    EXPECT_EQ(PluginExtension::NextIndex(generator, 1), 0u);
}

class TransformHelpersTest : public engine::testing::EngineTest {};

TEST_F(TransformHelpersTest, LookAt2DTurnsUpTowardsTheTarget) {
    struct Row {
        engine::Vector3 target;
        float angle;
        float expectedZ;  // degrees
    };
    const Row rows[] = {
        {{5, 0, 0}, 0, -90},   // straight to the right
        {{0, 5, 0}, 0, 0},     // straight up
        {{-5, 0, 0}, 0, 90},   // to the left
        {{5, 0, 0}, 90, 0},    // the angle is added
    };
    engine::GameObject* go = engine::GameObject::Create("Arrow");
    // The same object is turned in every row, so a helper that added to the old rotation instead
    // of replacing it would fail from the second row on.
    for (const Row& row : rows) {
        PluginExtension::LookAt2D(go->transform(), row.target);
        if (row.angle != 0) PluginExtension::LookAt2D(go->transform(), row.target, row.angle);
        // Compares the turned up vectors, not the angles, since 270 and -90 degrees are the same
        // turn. For -90, up (0, 1) becomes (1, 0).
        const engine::Vector3 up = go->transform().rotation() * engine::Vector3::up();
        const engine::Quaternion expected = engine::Quaternion::Euler(0, 0, row.expectedZ);
        const engine::Vector3 expectedUp = expected * engine::Vector3::up();
        EXPECT_NEAR(up.x, expectedUp.x, 1e-5);
        EXPECT_NEAR(up.y, expectedUp.y, 1e-5);
    }
    PluginExtension::LookAt2D(go->transform(), engine::Vector3{5, 0, 0});
    EXPECT_NEAR(go->transform().eulerAngles().z, 270, 1e-3);  // -90 as an angle in [0, 360)

    // Towards another object: from its world position.
    engine::GameObject* target = engine::GameObject::Create("Target");
    target->transform().SetPosition({3, 3, 0});
    // From (3, 0) the target at (3, 3) is straight up, so z is 0. Taking the target's position as
    // the direction would give -45.
    go->transform().SetPosition({3, 0, 0});
    PluginExtension::LookAt2D(go->transform(), target->transform());
    EXPECT_NEAR(go->transform().eulerAngles().z, 0, 1e-3);
}

TEST_F(TransformHelpersTest, PositionScaleAndAlphaHelpers) {
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    // The parent's offset of 10 separates world from local values: world x 4 must read as local x
    // -6.
    parent->transform().SetPosition({10, 0, 0});
    engine::GameObject* go = engine::GameObject::Create("Child", parent);
    engine::Transform& t = go->transform();
    PluginExtension::SetX(t, 4);
    PluginExtension::SetY(t, 5);
    PluginExtension::SetZ(t, 6);
    EXPECT_FLOAT_EQ(t.position().x, 4);
    EXPECT_FLOAT_EQ(t.localPosition().x, -6);
    PluginExtension::SetPosition2D(t, {1, 2});
    EXPECT_FLOAT_EQ(t.position().y, 2);
    // The 2D setter leaves the depth of 6 alone.
    EXPECT_FLOAT_EQ(t.position().z, 6);
    // Local x goes from -6 to 0 and then to 1. Local y goes 2, 3, 5 and local z goes 6, 7.
    PluginExtension::SetLocalX(t, 0);
    PluginExtension::MoveLocalXYZ(t, 1, 1, 1);
    PluginExtension::MoveLocalY(t, 2);
    EXPECT_FLOAT_EQ(t.localPosition().x, 1);
    EXPECT_FLOAT_EQ(t.localPosition().y, 5);
    EXPECT_FLOAT_EQ(t.localPosition().z, 7);
    PluginExtension::SetLocalScaleY(t, 3);
    EXPECT_FLOAT_EQ(t.localScale().x, 1);
    EXPECT_FLOAT_EQ(t.localScale().y, 3);

    auto& image = engine::GameObject::Create("Picture")->AddComponent<engine::Image>();
    image.SetColor({0.2f, 0.4f, 0.6f, 1});
    PluginExtension::SetColorAlpha(image, 0);
    EXPECT_FLOAT_EQ(image.color().a, 0);
    EXPECT_FLOAT_EQ(image.color().g, 0.4f);

    int n = 0;
    PluginExtension::Times(3, [&] { ++n; });
    // A negative count runs nothing, so n stays at 3.
    PluginExtension::Times(-1, [&] { ++n; });
    EXPECT_EQ(n, 3);
    // 10 with a share of 0.1 must land in 9 to 11; repeating the call gives a stray value more
    // chances to show.
    for (int i = 0; i < 100; ++i) {
        float d = PluginExtension::DeltaPercent(10, 0.1f);
        EXPECT_GE(d, 9.0f);
        EXPECT_LE(d, 11.0f);
    }
}

}  // namespace
