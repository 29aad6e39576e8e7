// The religious edition's special categories on the quiz stage: every won
// promo quiz ends on the promo's window, the proxy event stays out of the
// event lists, the window's texts by levels left and scene, free entry, the
// close that reloads the lobby, the collect that starts a normal quiz, and the
// lobby button's caption.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/app/AppConfigs.h"
#include "core/app/ApplicationConfig.h"
#include "core/persistence/CurrencyController.h"
#include "core/persistence/Player.h"
#include "engine/object/Object.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "events/framework/GameEventV2.h"
#include "events/framework/GameEventsManager.h"
#include "events/framework/KavelinEventsController.h"
#include "services/AmplitudePluginHelper.h"
#include "store/currency/GemsCollectAnimationInstantiator.h"
#include "tests/events/trivia/PromoFixture.h"
#include "titles/editions/HVSPromoCategories.h"
#include "ui/themes/KVResources.h"

namespace promo_test {
namespace {

// Drives one promo category, Psalms, through the edition's handler, popup, lobby button and proxy
// event. SetUp builds the quiz scene, points resource lookup at the edition's folder and registers
// Psalms under id 21. Progress is a count stored under that id, which the tests write directly
// instead of playing quizzes through. Open asks for the window by its base type and hands it the
// promo, while OpenNow finds a window that the code under test raised by itself. Scene changes are
// read back from the load lists kept on meta.
class HVSPromoTest : public PromoTest {
protected:
    void SetUp() override {
        PromoTest::SetUp();
        SetLanguage("en");
        MakeQuizScene();
        // The edition's own windows from here on, as its title folder gives them.
        App::config->appConfig->gamePathName = "Halvesta";
        // The resource path is cached, so changing gamePathName has no effect on later lookups
        // until the cached value is dropped. This must come after the change and before a window
        // is made.
        KVResources::ClearCachedGameResourcesPath();
        handler = &engine::GameObject::Create("HVSPromoCategoriesHandler")->AddComponent<HVSPromoCategoriesHandler>();
        handler->genericIcon = ZBLPromoCategoriesHandler::MakeGenericIcon();
        // One frame passes between adding the handler and registering the promo, so the handler's
        // start-up is over before Psalms goes in.
        Step(1);
        psalms = hbtest::AddPromo(*handler, "Psalms", 21);
    }
    void TearDown() override {
        // The cache outlives the fixture. Left filled, it would send the next test's lookups to
        // this edition's folder.
        KVResources::ClearCachedGameResourcesPath();
        PromoTest::TearDown();
    }
    // The key 21 must match the id given to AddPromo in SetUp, otherwise the count belongs to no
    // promo of these tests.
    static void SetProgress(int count) { ZBLPromoCategoriesHandler::PromoQuizzesCompleted()[21] = count; }
    void StartPromoQuiz() {
        controller->currentGame = handler->LoadQuiz("Psalms", ZBLPromoCategoriesHandler::kPrimaryCategory);
        ASSERT_NE(controller->currentGame, nullptr);
    }
    // Opens the window as the lobby button does (only the third flag set) or as the game scene
    // does (only the first flag set). The twelve frames let it build and fill its texts. The
    // result is null both when no window came up and when it is not the edition's class.
    HVSPromoCategoriesPopup* Open(bool fromLobbyButton) {
        auto* popup = meta->ShowUGUIMonolith<ZBLPromoCategoriesPopup>(false);
        if (!popup) return nullptr;
        if (fromLobbyButton)
            popup->SetupWithPromo(psalms, false, false, true, false);
        else
            popup->SetupWithPromo(psalms, true, false, false, false);
        Step(12);
        return dynamic_cast<HVSPromoCategoriesPopup*>(popup);
    }
    // Returns the first active popup, or null. The tests use null as the sign that the window has
    // closed.
    HVSPromoCategoriesPopup* OpenNow() {
        for (auto* p : engine::Object::FindObjectsOfType<HVSPromoCategoriesPopup>())
            if (p->isActiveAndEnabled()) return p;
        return nullptr;
    }
    // Asks for the state in the hierarchy, so a button that is on inside a hidden group counts as
    // not shown, and so does a missing reference.
    static bool Shown(const engine::Ref<engine::Button>& b) { return b && b->gameObject().activeInHierarchy(); }
    static bool Shown(const engine::Ref<engine::GameObject>& g) { return g && g->activeInHierarchy(); }
    // A missing text yields a marker that fails the comparison with a readable message instead of
    // dereferencing null.
    static std::string TextOf(const engine::Ref<engine::Text>& t) { return t ? t->text() : "<none>"; }
    // Raises the click event directly. No hit test takes part, so a button covered by something
    // else would still respond here.
    static void Click(const engine::Ref<engine::Button>& b) {
        ASSERT_TRUE(b);
        b->onClick().Invoke();
    }
    std::shared_ptr<ZBLPromoCategory> psalms;
};

TEST_F(HVSPromoTest, EveryWonPromoQuizEndsOnThePromoWindow) {
    // Progress 0 of thresholds 2 and 5: this win pays nothing and levels are left.
    StartPromoQuiz();
    ZBLQuizProgress& quiz = *controller->currentGame;
    ZBLQuestionHistory right;
    right.pointsGained = 10;
    // Exactly the required number of scoring answers is recorded, which makes the quiz a won one
    // before the handler is told.
    for (int i = 0; i < quiz.correctAnswerRequirement; ++i) quiz.previousQuestions.push_back(right);
    EXPECT_EQ(handler->GetCurrentQuizReward("Psalms"), 0);
    EXPECT_TRUE(handler->ShouldShowEndOfQuiz("Psalms"));
    handler->OnQuestionComplete(quiz);
    Step(12);
    HVSPromoCategoriesPopup* popup = OpenNow();
    ASSERT_NE(popup, nullptr) << "the edition's window carries the edition's popup";
    EXPECT_TRUE(Shown(popup->entryButton));
    EXPECT_TRUE(Shown(popup->progressBody));
    EXPECT_FALSE(Shown(popup->completeBody));
    // The 2 is the first threshold, 2, less a progress of 0: nothing in this test raises the
    // stored count.
    EXPECT_EQ(TextOf(popup->nextLevelText), "Level complete!\nFinish 2 more levels\nto earn your reward!");
    SaveShot("hvs_promo_progress");
}

TEST_F(HVSPromoTest, TheProxyEventNeverShowsAmongTheEvents) {
    EXPECT_TRUE(handler->CanAddProxyEvent());
    auto* manager = &engine::GameObject::Create("GameEventsManager")->AddComponent<GameEventsManager>();
    manager->Initialize();
    auto* events = &engine::GameObject::Create("KavelinEventsController")->AddComponent<KavelinEventsController>();
    Step(1);
    KavelinEventsController::HandlerList list;
    // The current title decides which proxy handler is added, so it is switched just around this
    // call and set back before the rest runs.
    App::SetGame(Kavelin::GameNames::Halvesta);
    handler->AddProxyEventHandler(list);
    App::SetGame(Kavelin::GameNames::Zorbalee);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_NE(dynamic_cast<HVSPromoCategoriesProxyEventHandler*>(list[0].get()), nullptr);
    EXPECT_TRUE(list[0]->IsEventHidden());
    // The handler is placed straight into the controller's list, so the two checks below have one
    // entry to filter: one goes in, none may come out.
    events->_currentEventHandlers = list;
    EXPECT_TRUE(events->GetOrderedEventHandlers().empty());
    EXPECT_EQ(events->GetCurrentEventsCount(), 0);
}

TEST_F(HVSPromoTest, TheLobbyTextCountsTheLevelsLeftWithTheRightPlural) {
    meta->activeScene = SceneType::Lobby;
    const struct {
        int progress;
        const char* text;
    } rows[] = {{1, "Complete 1\nPsalms level\nto earn 100 Gems!"}, {3, "Complete 2\nPsalms levels\nto earn 100 Gems!"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.progress);
        SetProgress(r.progress);
        HVSPromoCategoriesPopup* popup = Open(true);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(TextOf(popup->nextLevelText), r.text);
        EXPECT_EQ(TextOf(popup->categoryNameText), "PSALMS");
        EXPECT_EQ(TextOf(popup->levelText), "CONTINUE");
        EXPECT_EQ(TextOf(popup->rewardText), "100");
        EXPECT_EQ(TextOf(popup->collectButtonText), "+100");
        EXPECT_EQ(TextOf(popup->giftProgressText), std::to_string(r.progress) + "/5");
        // The bar and the gift text measure against the last threshold, not the next one: progress
        // 1 fills 0.2 and progress 3 fills 0.6.
        EXPECT_FLOAT_EQ(popup->progressFillBar->fillAmount(), r.progress / 5.f);
        EXPECT_TRUE(Shown(popup->closeButton));
        EXPECT_FALSE(Shown(popup->rewardButton));
        // Removed at once, so the next row opens a fresh window and cannot read this one's texts.
        engine::DestroyImmediate(&popup->gameObject());
    }
    // After a failed level, and once the category is done.
    SetProgress(3);
    auto* failed = meta->ShowUGUIMonolith<ZBLPromoCategoriesPopup>(false);
    // Differs from the game scene's call in Open by the last flag alone, and that flag brings up
    // the failure text, although two levels are still left.
    failed->SetupWithPromo(psalms, true, false, false, true);
    Step(12);
    EXPECT_EQ(TextOf(failed->nextLevelText), "INCORRECT ANSWER\nPress Continue to try another\nlevel!");
    engine::DestroyImmediate(&failed->gameObject());
    // Five is the last threshold, so no level is left and the complete body replaces the progress
    // body.
    SetProgress(5);
    HVSPromoCategoriesPopup* done = Open(true);
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(TextOf(done->CategoryCompleteText), "Tap the button below to\ncollect your reward and\nreturn to gameplay!");
    EXPECT_TRUE(Shown(done->rewardButton));
    EXPECT_TRUE(Shown(done->completeBody));
    EXPECT_FALSE(Shown(done->entryButton));
    EXPECT_FALSE(Shown(done->progressBody));
    EXPECT_TRUE(Shown(done->closeButton)) << "no reward due from this quiz";
}

TEST_F(HVSPromoTest, EnteringFromTheWindowTakesNoCoins) {
    meta->activeScene = SceneType::Lobby;
    App::player->credits = 1000;
    SetProgress(1);
    HVSPromoCategoriesPopup* popup = Open(true);
    ASSERT_NE(popup, nullptr);
    // Without a real cost, the unchanged balance below would prove nothing.
    ASSERT_GT(popup->entryCost(), 0) << "the main title would charge this";
    Click(popup->entryButton);
    EXPECT_EQ(CurrencyController::GetBalance(), engine::Decimal(1000));
    EXPECT_EQ(ZBLMainController::entryType, ZBLMainControllerEntry::promoCategory);
    ASSERT_EQ(meta->loads.size(), 1u);
    EXPECT_EQ(meta->loads[0], SceneType::Game);
    EXPECT_FALSE(meta->immediateLoads[0]) << "from the lobby: the normal fade";
    EXPECT_EQ(AmplitudePluginHelper::LastFeatureAccessPoint(),
              AmplitudePluginHelper::FeatureAccessPoints::game_lobby_play_button);
    // From the game scene the next promo level loads at once.
    meta->activeScene = SceneType::Game;
    HVSPromoCategoriesPopup* again = Open(false);
    ASSERT_NE(again, nullptr);
    Click(again->entryButton);
    ASSERT_EQ(meta->loads.size(), 2u);
    // immediateLoads runs parallel to loads, so index 1 is the second entry, the one made from the
    // game scene.
    EXPECT_TRUE(meta->immediateLoads[1]);
    EXPECT_EQ(CurrencyController::GetBalance(), engine::Decimal(1000));
}

TEST_F(HVSPromoTest, ClosingWithoutADueRewardReloadsTheLobby) {
    meta->activeScene = SceneType::Lobby;
    SetProgress(1);
    HVSPromoCategoriesPopup* popup = Open(true);
    ASSERT_NE(popup, nullptr);
    Click(popup->closeButton);
    ASSERT_EQ(meta->loads.size(), 1u);
    EXPECT_EQ(meta->loads[0], SceneType::Lobby);
    // Gives the window time to go away; the load request itself was already checked right after
    // the click.
    Step(30);
    EXPECT_EQ(OpenNow(), nullptr);
}

TEST_F(HVSPromoTest, AfterTheGemsFlyANormalQuizStarts) {
    SetProgress(1);
    StartPromoQuiz();
    // The quiz is loaded at progress 1 and the count goes to 2 afterwards, the order a real win
    // has. A count of 2 meets the first threshold, so the reward is due.
    ++ZBLPromoCategoriesHandler::PromoQuizzesCompleted()[21];  // this win reached the first threshold
    ASSERT_TRUE(handler->IsRewardReadyToCollect("Psalms"));
    const int gems = App::player->gems;
    HVSPromoCategoriesPopup* popup = Open(false);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->shouldReward);
    EXPECT_FALSE(Shown(popup->closeButton)) << "a due reward is collected, not closed";
    EXPECT_TRUE(Shown(popup->rewardButton));
    EXPECT_TRUE(Shown(popup->completeBody));
    SaveShot("hvs_promo_reward");
    // Set to promo by hand, so the check for normal at the end shows a real change.
    ZBLMainController::entryType = ZBLMainControllerEntry::promoCategory;
    // The quiz start's first step clears this flag: it shows the new quiz began.
    controller->ReceivedLevelCompleteReward = true;
    Click(popup->rewardButton);
    // Checked with no frame in between: the gems are credited on the click, and the flight that
    // follows is only for show.
    EXPECT_EQ(App::player->gems, gems + 20) << "the threshold's gems";
    // Bounded at 600 frames, so a flight that never ends fails the next check instead of hanging
    // the run.
    for (int i = 0; i < 600 && OpenNow(); ++i) Step(1);
    EXPECT_EQ(OpenNow(), nullptr) << "the window closes when the gems have flown";
    EXPECT_EQ(ZBLMainController::entryType, ZBLMainControllerEntry::normal);
    EXPECT_FALSE(controller->ReceivedLevelCompleteReward) << "no new quiz started";
}

TEST_F(HVSPromoTest, TheLobbyButtonNamesTheCurrentPromo) {
    meta->activeScene = SceneType::Lobby;
    engine::GameObject* go = engine::Templates::Instantiate(
        std::string("game/Halvesta/Prefabs/LobbyPieces/") + HVSPromoCategoriesLobbyButton::kLobbyPieceName,
        &canvas->transform());
    ASSERT_NE(go, nullptr);
    Step(2);
    auto& button = *go->GetComponent<HVSPromoCategoriesLobbyButton>();
    ASSERT_TRUE(button.playButton);
    EXPECT_TRUE(button.playButton->gameObject().activeSelf());
    EXPECT_EQ(button.promoText->text(), "SPECIAL EVENT\nPSALMS");
    EXPECT_EQ(button.promoImage->sprite(), handler->genericIcon);
    SaveShot("hvs_promo_lobby_button");
    button.playButton->onClick().Invoke();
    Step(12);
    HVSPromoCategoriesPopup* popup = OpenNow();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->paidForEntryAlready);
    EXPECT_TRUE(popup->initNextLevelOnContinue);
    EXPECT_FALSE(popup->returnToCategorySelectOnClose);
    engine::DestroyImmediate(&popup->gameObject());
    // A language the promos do not speak hides it at the next refresh.
    SetLanguage("fr");
    // Called directly rather than waiting for the button's own refresh.
    button.UpdateButton();
    EXPECT_FALSE(button.playButton->gameObject().activeSelf());
    // English comes back first, so the completed progress is the one remaining reason for the
    // button to hide.
    SetLanguage("en");
    SetProgress(5);
    button.UpdateButton();
    EXPECT_FALSE(button.playButton->gameObject().activeSelf()) << "a complete promo";
}

}  // namespace
}  // namespace promo_test
