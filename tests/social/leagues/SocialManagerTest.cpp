// The player's social name, avatar and portrait, and the avatar pictures.
#include <gtest/gtest.h>

#include <climits>
#include <deque>

#include "core/persistence/Player.h"
#include "engine/json/Json.h"
#include "engine/object/GameObject.h"
#include "engine/random/Random.h"
#include "engine/resources/Resources.h"
#include "social/leagues/AvatarConfig.h"
#include "social/leagues/LeaguesManager.h"
#include "social/leagues/SocialManager.h"
#include "tests/framework/FrameworkFixture.h"

namespace {

using MXR::Social::AvatarConfig;
using MXR::Social::Profile;
using MXR::Social::SocialManager;

// Draws the scripted positions: Range(0, n) gives floor(fraction * n).
class ScriptedRandom : public engine::Random {
public:
    // The seed does not shape the scripted draws, because Sample31 below answers from the queue
    // instead.
    ScriptedRandom() : Random(1) {}
    std::deque<double> fractions;

protected:
    // Takes one fraction per draw from the front of the queue and scales it to the range of int.
    // An empty queue gives 0.5, so an unplanned draw lands in the middle of its list: Range(0, 25)
    // would give 12.
    int Sample31() override {
        double f = 0.5;
        if (!fractions.empty()) {
            f = fractions.front();
            fractions.pop_front();
        }
        return static_cast<int>(f * INT_MAX);
    }
};

// Positions of an adjective and a noun, as fractions of their lists.
double At(size_t index, size_t count) { return (static_cast<double>(index) + 0.5) / static_cast<double>(count); }

class SocialManagerTest : public framework_test::FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // The shared generator points at a member of this fixture, so TearDown has to unset it
        // before the fixture is destroyed.
        engine::Random::SetShared(&random);
        App::player = std::make_shared<Player>();
    }
    void TearDown() override {
        engine::Random::SetShared(nullptr);
        App::player.reset();
        FrameworkTest::TearDown();
    }

    // Returns a reference to the live properties, so tests can both set up and inspect the stored
    // profile through it.
    PlayerProperties& Local() { return App::Player()->Properties(); }

    // Feeds a "myself" record into a new manager, which then stands as the leagues' view of the
    // player. The caller destroys the game object when done.
    MXR::Social::Leagues::LeaguesManager& Leagues(const std::string& name, int avatar, const std::string& portrait) {
        auto& manager = engine::GameObject::Create("Leagues")->AddComponent<MXR::Social::Leagues::LeaguesManager>();
        manager.DAO()->DataFilter(
            engine::Json{{"myself", {{"id", 3}, {"name", name}, {"avatar", avatar}, {"portrait_id", portrait}}}});
        return manager;
    }

    ScriptedRandom random;
};

TEST_F(SocialManagerTest, ANewPlayerGetsARandomNameThatIsKept) {
    ASSERT_EQ(Local().profile_name(), "Player");
    // At adds half a step to stay clear of rounding at the edges: 2.5 / 106 times 106 floors back
    // to 2, and 41.5 / 100 picks noun 41.
    random.fractions = {At(2, 106), At(41, 100)};
    const std::string name = SocialManager::ProfileName();
    EXPECT_EQ(name, "Lucky Player");  // the noun list holds "Player"; only the exact text is unnamed
    EXPECT_EQ(Local().profile_name(), name);
    // These draws would produce a different name, so getting the old one back shows that the
    // stored name was used.
    random.fractions = {At(0, 106), At(0, 100)};
    EXPECT_EQ(SocialManager::ProfileName(), name);

    // The last entry of both lists, which checks the upper end of the two ranges.
    random.fractions = {At(105, 106), At(99, 100)};
    EXPECT_EQ(SocialManager::GetRandomProfileName(), "Showy Ladybug");
}

TEST_F(SocialManagerTest, ANewPlayerGetsARandomAvatarThatIsKept) {
    ASSERT_EQ(Local().profile_avatar_id, -1);
    random.fractions = {At(24, 25)};
    EXPECT_EQ(SocialManager::AvatarID(), 24);
    // AvatarID must leave this fraction in the queue. Had it drawn, GetRandomAvatarID would find
    // the queue empty and give 12 instead of 3.
    random.fractions = {At(3, 25)};
    EXPECT_EQ(SocialManager::AvatarID(), 24);
    EXPECT_EQ(SocialManager::GetRandomAvatarID(), 3);
    EXPECT_EQ(SocialManager::PortraitID(), "");
}

TEST_F(SocialManagerTest, OnlyANamedLeaguesProfileAnswersForThePlayer) {
    Local().SetProfileName("Keen Swan");
    Local().profile_avatar_id = 7;
    // "Player" is the default name, so a leagues profile bearing it counts as unnamed: name and
    // avatar then come from the local properties and the portrait is empty. With a real name, all
    // three come from the leagues.
    struct Case {
        const char* leaguesName;
        const char* name;
        int avatar;
        const char* portrait;
    } cases[] = {{"Player", "Keen Swan", 7, ""}, {"Bold Raven", "Bold Raven", 12, "Golden Owl"}};
    for (const auto& c : cases) {
        auto& manager = Leagues(c.leaguesName, 12, "Golden Owl");
        EXPECT_EQ(SocialManager::ProfileName(), c.name) << c.leaguesName;
        EXPECT_EQ(SocialManager::AvatarID(), c.avatar) << c.leaguesName;
        EXPECT_EQ(SocialManager::PortraitID(), c.portrait) << c.leaguesName;
        // Removes the manager at once, so the next row does not run with two of them alive.
        engine::Object::DestroyImmediate(&manager.gameObject());
    }
}

// Real content is needed by the test that loads the shipped lists and looks up their picture
// files.
class AvatarConfigTest : public engine::testing::EngineTest {
protected:
    bool UseRealContent() const override { return true; }
};

TEST_F(AvatarConfigTest, PicturesByIdAndByPortraitName) {
    const AvatarConfig config({"a/m0", "a/m1", "a/m2", "a/m3"}, {"p/Golden Owl", "p/Moon"},
                              {"p/Golden Owl_silhouette"});
    // A known portrait wins over the id, even over -1, and an unknown one falls back to the id. Id
    // 4 is one past the last of the four avatars, so it brings the warning.
    struct Case {
        int id;
        const char* portrait;
        const char* picture;
        bool warned;
    } cases[] = {{3, "", "a/m3", false},
                 {3, "Nothing Like It", "a/m3", false},
                 {1, "Moon", "p/Moon", false},
                 {4, "", "a/m3", true},
                 {-1, "Golden Owl", "p/Golden Owl", false}};
    for (const auto& c : cases) {
        // Clears the warning of the previous row, which would otherwise be able to satisfy this
        // one.
        log().Clear();
        EXPECT_EQ(config.GetAvatarSpriteByID(c.id, c.portrait), c.picture) << c.id << " " << c.portrait;
        EXPECT_EQ(log().Contains(engine::LogLevel::Warning, "Returning random Avatar Sprite for: " + std::to_string(c.id)),
                  c.warned)
            << c.id;
    }
    log().Clear();
    // With neither a valid id nor a portrait, the check accepts any avatar and just rules out a
    // portrait picture.
    const std::string random = config.GetAvatarSpriteByID(-1);
    EXPECT_TRUE(random.rfind("a/m", 0) == 0) << random;
    EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "Returning random Avatar Sprite for: -1"));

    EXPECT_EQ(config.GetAltPortraitSpriteByName("Golden Owl"), "p/Golden Owl_silhouette");
    EXPECT_EQ(config.GetAltPortraitSpriteByName("Moon"), "");
    EXPECT_EQ(config.GetPortraitSpriteByName("Sun"), "");
    EXPECT_EQ(config.GetIDByAvatarSprite("a/m2", false), 2);
    // An unknown picture yields 0, which is also the id of the first avatar, so the result alone
    // does not tell the two apart.
    EXPECT_EQ(config.GetIDByAvatarSprite("a/x", false), 0);
}

// The shipped lists name 25 pictures each, all of them packaged.
TEST_F(AvatarConfigTest, ShippedListsNameTwentyFivePackagedPictures) {
    for (const char* path : {AvatarConfig::kMemberAvatarsPath, AvatarConfig::kClubAvatarsPath}) {
        auto config = AvatarConfig::Load(path);
        ASSERT_EQ(config->AvatarSpritesCount(), SocialManager::MAX_AVATARS) << path;
        for (int id = 0; id < config->AvatarSpritesCount(); ++id) {
            const std::string picture = config->GetAvatarSpriteByID(id);
            EXPECT_TRUE(engine::Resources::FindFile(picture, {".png"})) << picture;
            // Reading the id back also proves the pictures distinct: one listed twice could not
            // return both of its ids.
            EXPECT_EQ(config->GetIDByAvatarSprite(picture, false), id);
        }
        EXPECT_EQ(config->GetPortraitSpriteByName("anything"), "");
    }
}

}  // namespace
