// The leagues manager is a scene singleton whose data controller holds the
// placeholder profile until the player's own arrives.
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "social/leagues/LeaguesManager.h"
#include "tests/support/EngineFixture.h"

namespace {

using MXR::Social::Leagues::LeaguesManager;

using LeaguesManagerTest = engine::testing::EngineTest;

TEST_F(LeaguesManagerTest, IsAbsentUntilMadeThenHoldsAControllerWithoutProfile) {
    // Asking for the instance does not create one; it stays null until the component has been
    // added to an object.
    EXPECT_EQ(LeaguesManager::Instance(), nullptr);
    auto& manager = engine::GameObject::Create("Leagues")->AddComponent<LeaguesManager>();
    ASSERT_EQ(LeaguesManager::Instance(), &manager);
    ASSERT_NE(manager.DAO(), nullptr);
    EXPECT_FALSE(manager.DAO()->HasMyProfile());
    // An id of -1 marks the placeholder, which has neither a server identity nor a club.
    EXPECT_EQ(manager.DAO()->MyProfile().ServerId, -1);
    EXPECT_EQ(manager.DAO()->MyProfile().GuildServerId, -1);
    EXPECT_EQ(manager.DAO()->MyGuild(), nullptr);

    engine::GameObject::Create("Second")->AddComponent<LeaguesManager>();
    // The second manager gives way to the first. The frame lets its removal take effect before the
    // objects are counted.
    Step();
    EXPECT_EQ(LeaguesManager::Instance(), &manager);
    EXPECT_EQ(engine::Object::FindObjectsOfType<LeaguesManager>().size(), 1u);
}

}  // namespace
