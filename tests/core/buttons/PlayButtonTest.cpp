// The play button's label and click, the scene button, and buttons without a
// UI button.
#include <gtest/gtest.h>

#include "core/app/Localization.h"
#include "core/app/NotificationCenter.h"
#include "core/util/ButtonGotoScene.h"
#include "core/util/ButtonPlayGame.h"
#include "engine/input/TestInput.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "services/AmplitudePluginHelper.h"
#include "tests/core/buttons/ButtonsFixture.h"
#include "trivia/quiz/ZBLMainController.h"

namespace {

using buttons_test::ButtonsTest;
using engine::GameObject;
using Access = AmplitudePluginHelper::FeatureAccessPoints;

// Places the play and scene buttons from their templates and follows a click to its effects. The
// label is built from App::player's level, at start and again when ON_LOCALIZE is posted. A click
// sets the static entry type or access point during the tap itself, while the scene load is seen
// after further steps, so tests check the statics first and then the loaded list. WatchLoads has
// to run before the tap for the load to be recorded.
class PlayButtonTest : public ButtonsTest {
protected:
    ButtonPlayGame& PlacePlay() {
        GameObject* go = Place(ButtonPlayGame::kTemplatePath);
        Step(1);
        return *go->GetComponent<ButtonPlayGame>();
    }
    std::string Label() { return GameObject::Find("Canvas/PlayButton/Label")->GetComponent<engine::Text>()->text(); }
    void PostLocalize() {
        // Refreshes the label the way a language change does. Tests that change the level after
        // placing the button post this before reading the label again.
        NotificationCenter::DefaultCenter()->PostNotification(nullptr, Localization::ON_LOCALIZE);
    }
    std::vector<std::string> loaded;
    void WatchLoads() {
        engine::SceneManager::sceneLoaded().Add(
            [this](engine::Scene& s, engine::LoadSceneMode) { loaded.push_back(s.name()); });
    }
};

TEST_F(PlayButtonTest, LabelFollowsThePlayerLevel) {
    // Level 1 shows no number. 9999 is still written in full, while 12345 shortens to 12K and
    // 1500000 to 1.5M, so shortening starts somewhere above 9999.
    const struct {
        int level;
        const char* label;
    } cases[] = {{1, "PLAY"}, {2, "LEVEL 2"}, {57, "LEVEL 57"}, {9999, "LEVEL 9999"}, {12345, "LEVEL 12K"},
                 {1500000, "LEVEL 1.5M"}};
    PlacePlay();
    for (const auto& c : cases) {
        App::player->SetLevel(c.level);
        PostLocalize();
        EXPECT_EQ(Label(), c.label) << c.level;
    }
}

TEST_F(PlayButtonTest, ShowsTheLevelAtStart) {
    // Set before the button is placed, and no notification is posted, so the label has to come
    // from the button's own start.
    App::player->SetLevel(12345);
    PlacePlay();
    EXPECT_EQ(Label(), "LEVEL 12K");
}

TEST_F(PlayButtonTest, OverriddenTextSurvivesLocalisation) {
    auto& play = PlacePlay();
    play.OverridePlayText("GO");
    EXPECT_EQ(Label(), "GO");
    // The override leaves buttonLabel empty while the text on screen stays. Neither the
    // notification nor a direct SetupPlayText may put LEVEL 40 back.
    EXPECT_FALSE(play.buttonLabel);
    App::player->SetLevel(40);
    PostLocalize();
    EXPECT_EQ(Label(), "GO");
    play.SetupPlayText();
    EXPECT_EQ(Label(), "GO");
}

TEST_F(PlayButtonTest, ClickEntersTheQuizSceneAsANormalEntry) {
    // Both statics start with values other than the expected ones, so the checks cannot pass on
    // what an earlier test left behind.
    ZBLMainController::entryType = ZBLMainControllerEntry::promoCategory;
    AmplitudePluginHelper::lastFeatureAccessPoint = Access::lobby_event_button;
    PlacePlay();
    WatchLoads();
    ASSERT_TRUE(Tapped("Canvas/PlayButton"));
    EXPECT_EQ(ZBLMainController::entryType, ZBLMainControllerEntry::normal);
    EXPECT_EQ(AmplitudePluginHelper::lastFeatureAccessPoint, Access::game_lobby_play_button);
    Step(2);
    EXPECT_EQ(loaded, std::vector<std::string>{"Game"});
}

TEST_F(PlayButtonTest, SceneButtonRecordsItsAccessPointAndLoadsItsScene) {
    GameObject* go = Place(ButtonGotoScene::kTemplatePath);
    auto& button = *go->GetComponent<ButtonGotoScene>();
    // The template instance is configured before its first step, as a scene would have it set up.
    button.sceneIndex = SceneType::Game;
    button.accessPoint = Access::leagues_lobby_theleague_button;
    Step(1);
    WatchLoads();
    ASSERT_TRUE(Tapped("Canvas/SceneButton"));
    EXPECT_EQ(AmplitudePluginHelper::lastFeatureAccessPoint, Access::leagues_lobby_theleague_button);
    Step(2);
    EXPECT_EQ(loaded, std::vector<std::string>{"Game"});
}

TEST_F(PlayButtonTest, AccessPointNumbersAreTheAnalyticsOnes) {
    // Inserting or reordering enumerators that lack explicit values would shift the numbers after
    // them, and these checks would then fail.
    EXPECT_EQ(static_cast<int>(Access::EMPTY), 0);
    EXPECT_EQ(static_cast<int>(Access::game_lobby_play_button), 4);
    EXPECT_EQ(static_cast<int>(Access::leagues_lobby_theleague_button), 13);
    EXPECT_EQ(static_cast<int>(Access::leagues_dc_league_button), 15);
    EXPECT_EQ(static_cast<int>(Access::lobby_event_button), 47);
    EXPECT_EQ(static_cast<int>(Access::letter_bank_event_leagues_entry), 101);
    EXPECT_EQ(static_cast<int>(Access::bal_gameplay_event_button), 103);
}

TEST_F(PlayButtonTest, AnObjectWithoutAUiButtonGetsNoHandler) {
    GameObject* go = GameObject::Create<engine::RectTransform>("Bare", canvas);
    auto& play = go->AddComponent<ButtonPlayGame>();
    Step(1);
    EXPECT_FALSE(play.button);
    // A button added later was never wired.
    auto& late = go->AddComponent<engine::Button>();
    WatchLoads();
    // Press goes straight to the button without a tap, so the silence is due to the missing
    // listener and not to a missed hit.
    late.Press();
    Step(2);
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(late.onClick().listenerCount(), 0);
}

TEST_F(PlayButtonTest, ClickPlaysTheDefaultClipOnceUnlessTheButtonHasItsOwnSound) {
    AddAudio();
    auto& play = PlacePlay();
    play.OnButtonClick();
    EXPECT_EQ(ClicksHeard(), 1);
    // The count stays at 1 instead of reaching 2, because a button with its own sound skips the
    // default clip.
    play.useCustomSound = true;
    play.OnButtonClick();
    EXPECT_EQ(ClicksHeard(), 1);
}

}  // namespace
