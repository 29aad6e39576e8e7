// Objects switched by level, hidden while a scene is loaded over the lobby,
// and the right column's choice between remove-ads and pets.
#include "tests/ui/lobby/LobbyFixture.h"

#include "core/app/NotificationCenter.h"
#include "core/app/SceneDictator.h"
#include "services/AdsManager.h"
#include "services/AdsUIController.h"
#include "ui/widgets/lobby/KVLobbyRightColUIController.h"
#include "ui/widgets/lobby/ToggleEnabledByPlayerLevel.h"
#include "ui/widgets/lobby/ToggleOnAsyncSceneLoad.h"

namespace lobby_test {
namespace {

TEST_F(LobbyTest, ToggleByLevelShowsOrHidesItsTargetFromTheLevelOn) {
    struct Case {
        bool enableAtLevel;
        int level;
        bool active;
    };
    // Both directions are tried below, at and above the requirement of 5: with enableAtLevel the
    // target shows from level 5 on, without it the target hides from level 5 on.
    const Case cases[] = {{false, 4, true}, {false, 5, false}, {false, 9, false},
                          {true, 4, false}, {true, 5, true},   {true, 9, true}};
    Load(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.enableAtLevel << " at " << c.level);
        App::player->SetLevel(c.level);
        // Each case gets a new holder, and the toggle's fields are filled in before the Step that
        // gives it its first frame, so the result comes from start-up and not from a refresh.
        engine::GameObject* holder = engine::GameObject::Create<engine::RectTransform>("Holder", canvas);
        engine::GameObject* target = engine::GameObject::Create<engine::RectTransform>("Target", holder);
        auto& toggle = holder->AddComponent<ToggleEnabledByPlayerLevel>();
        toggle.unlockLevel = 5;
        toggle.enableAtLevel = c.enableAtLevel;
        toggle.target = target;
        Step(1);
        EXPECT_EQ(target->activeSelf(), c.active);
        engine::DestroyImmediate(holder);
    }
}

TEST_F(LobbyTest, ToggleByLevelRequirementAndRefreshMessage) {
    Load(3);
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("Self", canvas);
    engine::GameObject::Create<engine::RectTransform>("Child", go)->AddComponent<engine::Button>();
    auto& toggle = go->AddComponent<ToggleEnabledByPlayerLevel>();
    Step(1);
    EXPECT_EQ(toggle.target.get(), go) << "its own object by default";
    EXPECT_TRUE(go->activeSelf());
    // The player is at level 3, so a requirement of 8 is unmet. The setter stores it without
    // switching the object off; the posted message is what makes the toggle apply it.
    toggle.SetLevelRequirement(8);
    EXPECT_TRUE(go->activeSelf()) << "a requirement above the level applies nothing yet";
    EXPECT_EQ(toggle.getLevelReq(), 8);
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, ToggleEnabledByPlayerLevel::kRefreshMessage);
    EXPECT_FALSE(go->activeSelf());
    // The object has just been switched off, so the call has to reach buttons under an inactive
    // parent too.
    toggle.MakeChildButtonsInteractable(false);
    EXPECT_FALSE(go->transform().Find("Child")->GetComponent<engine::Button>()->interactable());
}

TEST_F(LobbyTest, SceneOverTheLobbyHidesObjectsAndRestoresTheirStatesEachTime) {
    Load(1);
    engine::GameObject* a = engine::GameObject::Create<engine::RectTransform>("A", canvas);
    engine::GameObject* b = engine::GameObject::Create<engine::RectTransform>("B", canvas);
    auto& toggle = canvas->AddComponent<ToggleOnAsyncSceneLoad>();
    toggle.sceneToWatch = SceneType::Store;
    toggle.GoToToggle = {a, b};
    Step(1);
    SceneDictator* dictator = SceneDictator::Instance();
    ASSERT_NE(dictator, nullptr);
    struct Round {
        bool a, b;
    };
    // Two rounds with opposite states: the second would fail if the toggle kept the states saved
    // in the first, or simply switched everything back on.
    for (const Round& r : {Round{true, false}, Round{false, true}}) {
        a->SetActive(r.a);
        b->SetActive(r.b);
        dictator->OnSceneLoaded.Invoke(SceneType::Game);
        EXPECT_EQ(a->activeSelf(), r.a) << "another scene leaves them alone";
        dictator->OnSceneLoaded.Invoke(SceneType::Store);
        EXPECT_FALSE(a->activeSelf());
        EXPECT_FALSE(b->activeSelf());
        dictator->OnSceneUnloaded.Invoke(SceneType::Store);
        EXPECT_EQ(a->activeSelf(), r.a);
        EXPECT_EQ(b->activeSelf(), r.b);
    }
}

TEST_F(LobbyTest, RightColumnShowsRemoveAdsOrPetsAsTheAdsManagerSays) {
    struct Case {
        int level;
        bool removeAds;
    };
    Load(1);
    engine::GameObject::Create("AdsUI")->AddComponent<AdsUIController>();
    // The controls open at the lower of the two unlock levels, so the cases are that level itself
    // and the one below: with 8 and 12, levels 8 and 7.
    const int unlock = std::min(AdsManager::Instance()->interstitialConfig.UnlockLevel, AdsManager::Instance()->bannerConfig.UnlockLevel);
    for (const Case& c : {Case{unlock, true}, Case{unlock - 1, false}}) {
        SCOPED_TRACE(c.level);
        App::player->SetLevel(c.level);
        // The manager's answer is asserted first, so that a failure below points to the column
        // controller and not to the ads rules.
        ASSERT_EQ(AdsManager::Instance()->ShowAdsControlButtons(false), c.removeAds);
        engine::GameObject* column = engine::GameObject::Create<engine::RectTransform>("Column", canvas);
        // The column stays inactive while the controller's fields are filled in; activating it
        // then runs the start-up code with both buttons known. On an active column that code could
        // run inside AddComponent, before the buttons are set.
        column->SetActive(false);
        engine::GameObject* removeAds = engine::GameObject::Create<engine::RectTransform>("RemoveAds", column);
        engine::GameObject* pets = engine::GameObject::Create<engine::RectTransform>("Pets", column);
        auto& controller = column->AddComponent<KVLobbyRightColUIController>();
        controller.isLevelComplete = true;
        controller.removeAdsButton = removeAds;
        controller.petsButton = pets;
        column->SetActive(true);
        EXPECT_EQ(removeAds->activeSelf(), c.removeAds);
        EXPECT_EQ(pets->activeSelf(), !c.removeAds);
        // With isLevelComplete set, the controller ends up in the level-complete slot of
        // AdsUIController.
        EXPECT_EQ(AdsUIController::Instance()->levelCompleteRightColUIController.get(), &controller);
        engine::DestroyImmediate(column);
    }
}

}  // namespace
}  // namespace lobby_test
