// The least leagues manager: a scene singleton whose data controller knows no
// profile until leagues exist.
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "social/leagues/LeaguesManager.h"
#include "tests/support/EngineFixture.h"

namespace {

using MXR::Social::Leagues::LeaguesManager;

using LeaguesManagerTest = engine::testing::EngineTest;

TEST_F(LeaguesManagerTest, IsAbsentUntilMadeThenHoldsAControllerWithoutProfile) {
    EXPECT_EQ(LeaguesManager::Instance(), nullptr);
    auto& manager = engine::GameObject::Create("Leagues")->AddComponent<LeaguesManager>();
    ASSERT_EQ(LeaguesManager::Instance(), &manager);
    ASSERT_NE(manager.DAO(), nullptr);
    EXPECT_EQ(manager.DAO()->MyProfile(), nullptr);

    engine::GameObject::Create("Second")->AddComponent<LeaguesManager>();
    Step();
    EXPECT_EQ(LeaguesManager::Instance(), &manager);
    EXPECT_EQ(engine::Object::FindObjectsOfType<LeaguesManager>().size(), 1u);
}

}  // namespace
